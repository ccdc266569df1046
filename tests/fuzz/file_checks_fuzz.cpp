// libFuzzer target for the checks that stand between a hostile file and a
// decoder: the PNG chunk check and the controller mapping line reader. The
// first byte chooses: 'P' checks the rest as a picture as it is, 'C' first
// mends every chunk's CRC (so that the search gets past the CRC into the
// structure) and decodes what the check accepts, anything else reads the rest
// as a controller mapping file.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/pad_mapping_file.h"
#include "platform/picture_file.h"

namespace {

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  return (std::uint32_t{static_cast<unsigned char>(bytes[at])} << 24) |
         (std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16) |
         (std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8) |
         std::uint32_t{static_cast<unsigned char>(bytes[at + 3])};
}

std::uint32_t Crc32(const char* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= static_cast<unsigned char>(data[i]);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void MendCrcs(std::string& png) {
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = BigEndian32(png, at);
    if (length > png.size() - at - 12) return;
    const std::uint32_t crc = Crc32(png.data() + at + 4, 4 + std::size_t{length});
    for (int i = 0; i < 4; ++i) {
      png[at + 8 + length + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (24 - 8 * i));
    }
    at += 12 + std::size_t{length};
  }
}

void CheckMessage(const std::string& message) {
  // A fault names chunk types, numbers and fixed words only: short, printable.
  if (message.empty() || message.size() > 200) std::abort();
  for (const char c : message) {
    if (!std::isprint(static_cast<unsigned char>(c))) std::abort();
  }
}

void CheckPicture(std::string png, bool mend) {
  if (mend) MendCrcs(png);
  const auto fault = PngBytesFault(png);
  if (fault) {
    CheckMessage(*fault);
    return;
  }
  // What is accepted ends with the empty IEND chunk and nothing after it.
  if (png.size() < 45 || png.compare(png.size() - 12, 8, std::string("\0\0\0\0IEND", 8)) != 0) {
    std::abort();
  }
  if (!mend) return;
  // And the decoder finishes on it, within the size the header allows.
  static const bool started = (SDL_Init(0), IMG_Init(IMG_INIT_PNG), true);
  (void)started;
  SDL_RWops* source = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  if (SDL_Surface* picture = IMG_LoadPNG_RW(source)) {
    if (static_cast<unsigned long>(picture->w) * static_cast<unsigned long>(picture->h) >
        kMaxPicturePixels) {
      std::abort();
    }
    SDL_FreeSurface(picture);
  }
  SDL_RWclose(source);
}

void CheckMappingLines(std::string_view text) {
  const PadMappingLines lines = ReadPadMappingLines(text, "Linux");
  if (lines.mappings.size() > kMaxPadMappings) std::abort();
  std::unordered_set<std::string> pads;
  for (const std::string& mapping : lines.mappings) {
    if (mapping.empty() || mapping.size() > kMaxPadMappingLineBytes) std::abort();
    if (mapping.find('\n') != std::string::npos || mapping.front() == '#') std::abort();
    const auto comma = mapping.find(',');
    if (comma == 0 || comma == std::string::npos) std::abort();
    if (mapping.find(',', comma + 1) == std::string::npos) std::abort();
    std::string pad = mapping.substr(0, comma);
    for (char& c : pad) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!pads.insert(pad).second) std::abort();  // once a pad
  }
  const std::string skipped = DescribeSkippedPadMappings(lines);
  if (!skipped.empty()) CheckMessage(skipped);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] == 'P' || data[0] == 'C') {
    CheckPicture(rest, data[0] == 'C');
  } else {
    CheckMappingLines(rest);
  }
  return 0;
}
