#include "platform/picture_file.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/media_file.h"
#include "platform/message_text.h"

namespace {

// A PNG starts with its signature and then the IHDR chunk, whose first eight
// bytes are the width and the height, big-endian.
constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kHeaderBytes = 24;

std::uint32_t BigEndian32(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

}  // namespace

std::optional<std::string> PictureFileFault(const std::string& path) {
  if (auto fault = MediaFileFault(path)) return fault;
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, kHeaderBytes> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  if (!in) return std::string("too short for a PNG picture");
  if (std::memcmp(header.data(), kPngSignature.data(), kPngSignature.size()) != 0 ||
      std::memcmp(header.data() + 12, "IHDR", 4) != 0) {
    return std::string("not a PNG picture");
  }
  const std::uint32_t width = BigEndian32(header.data() + 16);
  const std::uint32_t height = BigEndian32(header.data() + 20);
  if (width == 0 || height == 0) return std::string("a picture of no pixels");
  if (width > kMaxPictureSide || height > kMaxPictureSide ||
      std::uint64_t{width} * height > kMaxPicturePixels) {
    return std::to_string(width) + " x " + std::to_string(height) +
           " pixels, far larger than any picture of the game (at most " +
           std::to_string(kMaxPictureSide) + " a side and " + std::to_string(kMaxPicturePixels) +
           " pixels)";
  }
  return std::nullopt;
}

bool AcceptPictureFile(const std::string& path) {
  const auto fault = PictureFileFault(path);
  if (fault) {
    std::fprintf(stderr, "chroma-canon: %s: %s\n", EscapeControlBytes(path).c_str(),
                 fault->c_str());
  }
  return !fault;
}
