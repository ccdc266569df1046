// PNG chunks built byte by byte for tests that hand the game damaged or
// hostile pictures. The checksum is written out here on purpose, apart from
// the game's own, so that a fault there cannot hide in both.
#pragma once

#include <cstdint>
#include <string>

// The PNG file signature.
inline constexpr char kPngSignature[] = "\x89PNG\r\n\x1A\n";

// Four bytes, most significant first, as PNG stores lengths and sizes.
std::string BigEndian(std::uint32_t value);

// One chunk: length, type, data and the CRC-32 of type and data.
std::string PngChunk(const std::string& type, const std::string& data);
