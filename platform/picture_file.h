// A picture is read once into memory and checked whole before it is decoded:
// its PNG header, so that a small file that claims a huge picture is refused
// before the decoder reserves memory for it, and every chunk (its length
// within the file, its CRC, IHDR first, the pixel data present, IEND last), so
// that a damaged or truncated file never reaches the decoder, which can loop
// for ever on a chunk that runs past the end of the file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The largest picture the game accepts: several times its largest real one,
// the 1024 x 768 screen.
constexpr unsigned kMaxPictureSide = 4096;
constexpr unsigned long kMaxPicturePixels = 4096ul * 1024ul;
// The most bytes a picture file may hold: more than the largest accepted
// picture stored without any compression, at 16 bits a channel.
constexpr std::size_t kMaxPictureFileBytes = 64u * 1024u * 1024u;

// Why these bytes are not one of the game's pictures (not a PNG, far larger
// than any picture of the game, damaged or truncated), or nothing.
std::optional<std::string> PngBytesFault(std::string_view bytes);

// Why the file at `path` cannot be one of the game's pictures, or nothing.
std::optional<std::string> PictureFileFault(const std::string& path);

// Reads and checks the picture at `path` into `bytes`; otherwise says why on
// standard error, with the file's name, and returns false.
bool ReadPictureFile(const std::string& path, std::string& bytes);
