/*
 * Checks that a file is a complete PNG of bounded size before its bytes are handed on.
 * ReadPictureFile and PictureFileFault both read through ReadRegularFile and leave the verdict to
 * PngBytesFault, which tests the start of the file and the dimensions and then walks the chunks
 * for length, checksum and order. The first fault found is returned as text, and no value means
 * the picture passed. The compressed pixels are not unpacked here.
 */
#include "platform/picture_file.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/message_text.h"
#include "platform/regular_file.h"

namespace {

// A PNG starts with its signature and then the IHDR chunk, whose first eight
// bytes are the width and the height, big-endian. Every chunk is its length,
// its four-letter type, its data and the CRC-32 of type and data.
constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature 8, chunk length 4, type 4, width 4 and height 4: as far as SizeFault reads.
constexpr std::size_t kHeaderBytes = 24;
constexpr std::size_t kChunkFrameBytes = 12;  // length, type, CRC
constexpr std::uint32_t kIhdrDataBytes = 13;
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;

std::uint32_t BigEndian32(const unsigned char* bytes) {
  // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not
  // fit an int. The bytes 00 00 02 80 give 640.
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// Works out the CRC step for each byte value bit by bit, at compile time, so that Crc32 needs one
// lookup for each byte of data.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
  static constexpr std::array<std::uint32_t, 256> kTable = MakeCrcTable();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = kTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

bool IsChunkType(const unsigned char* type) {
  for (int i = 0; i < 4; ++i) {
    const unsigned char c = type[i];
    // isalpha() would depend on the locale. Letters alone also mean that the type can stand in a
    // message without escaping.
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

std::string Damaged(const std::string& why) {
  return "a damaged PNG picture: " + why;
}

// Needs at least kHeaderBytes bytes with IHDR as the first chunk, which PngBytesFault makes sure
// of.
std::optional<std::string> SizeFault(const unsigned char* header) {
  const std::uint32_t width = BigEndian32(header + 16);
  const std::uint32_t height = BigEndian32(header + 20);
  if (width == 0 || height == 0) return std::string("a picture of no pixels");
  // The product is taken in 64 bits: in 32 bits, 65536 x 65536 would wrap to 0 and pass the pixel
  // limit.
  if (width > kMaxPictureSide || height > kMaxPictureSide ||
      std::uint64_t{width} * height > kMaxPicturePixels) {
    return std::to_string(width) + " x " + std::to_string(height) +
           " pixels, far larger than any picture of the game (at most " +
           std::to_string(kMaxPictureSide) + " a side and " + std::to_string(kMaxPicturePixels) +
           " pixels)";
  }
  return std::nullopt;
}

// Walks every chunk after the signature.
std::optional<std::string> ChunksFault(const unsigned char* bytes, std::size_t size) {
  std::size_t at = kPngSignature.size();
  bool pixelsSeen = false;   // an IDAT chunk
  bool pixelsEnded = false;  // another chunk after the IDAT run
  for (bool first = true;; first = false) {
    // `at` never passes `size`, so this unsigned subtraction cannot wrap; the length test further
    // down keeps it so for the next chunk.
    if (size - at < 8) {
      return Damaged("it ends at byte " + std::to_string(size) +
                     " without its IEND chunk (truncated)");
    }
    const std::uint32_t length = BigEndian32(bytes + at);
    const unsigned char* type = bytes + at + 4;
    if (!IsChunkType(type)) {
      return Damaged("no chunk type at byte " + std::to_string(at + 4));
    }
    const std::string name(reinterpret_cast<const char*>(type), 4);
    const std::string where = "its " + name + " chunk at byte " + std::to_string(at);
    // Compares with what is left instead of adding to `at`, which could wrap where size_t has 32
    // bits. The order matters, as the last subtraction holds only once the length is known to fit.
    // With 20 bytes left, a length of 8 leaves 4 for the CRC and passes; 9 leaves 3 and fails.
    if (length > kMaxChunkLength || length > size - at - 8 || size - at - 8 - length < 4) {
      return Damaged(where + " claims " + std::to_string(length) +
                     " bytes, past the end of the file (" + std::to_string(size) +
                     " bytes; truncated)");
    }
    const unsigned char* crcAt = type + 4 + length;
    if (Crc32(type, 4 + std::size_t{length}) != BigEndian32(crcAt)) {
      return Damaged(where + " fails its CRC");
    }
    const bool ihdr = name == "IHDR";
    // One comparison finds both faults: a first chunk that is not IHDR, and an IHDR that is not
    // first.
    if (first != ihdr) {
      return Damaged(first ? "it does not start with its IHDR chunk" : where + " is a second IHDR");
    }
    if (ihdr && length != kIhdrDataBytes) {
      return Damaged(where + " holds " + std::to_string(length) + " bytes, not 13");
    }
    if (name == "IDAT") {
      // The IDAT chunks must form one unbroken run: in IDAT, tEXt, IDAT the second chunk sets
      // pixelsEnded and the third is refused.
      if (pixelsEnded) return Damaged(where + " is apart from the other IDAT chunks");
      pixelsSeen = true;
    } else if (pixelsSeen) {
      pixelsEnded = true;
    }
    at += kChunkFrameBytes + length;
    // The only way out without a fault: pixels were seen, IEND is empty, and it ends exactly where
    // the file does.
    if (name == "IEND") {
      if (!pixelsSeen) return Damaged("no IDAT chunk: it holds no pixels");
      if (length != 0) return Damaged(where + " is not empty");
      if (at != size) {
        return Damaged(std::to_string(size - at) + " bytes after its IEND chunk");
      }
      return std::nullopt;
    }
  }
}

}  // namespace

std::optional<std::string> PngBytesFault(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  if (size < kHeaderBytes) return std::string("too short for a PNG picture");
  if (std::memcmp(bytes, kPngSignature.data(), kPngSignature.size()) != 0 ||
      std::memcmp(bytes + 12, "IHDR", 4) != 0) {
    return std::string("not a PNG picture");
  }
  // Tested before the walk, so a picture of excessive size is turned down without computing a CRC
  // over its data.
  if (auto fault = SizeFault(bytes)) return fault;
  return ChunksFault(bytes, size);
}

// Gives only the verdict: it prints nothing, and the bytes it read are dropped.
std::optional<std::string> PictureFileFault(const std::string& path) {
  std::string bytes;
  if (auto fault = ReadRegularFile(path, kMaxPictureFileBytes, "a picture", bytes)) return fault;
  return PngBytesFault(bytes);
}

bool ReadPictureFile(const std::string& path, std::string& bytes) {
  auto fault = ReadRegularFile(path, kMaxPictureFileBytes, "a picture", bytes);
  if (!fault) fault = PngBytesFault(bytes);
  if (fault) {
    std::fprintf(stderr, "chroma-canon: %s: %s\n", EscapeControlBytes(path).c_str(),
                 fault->c_str());
    // The caller gets either the whole checked picture or an empty string, never the bytes of a
    // refused file.
    bytes.clear();
  }
  return !fault;
}
