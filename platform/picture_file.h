// A picture's size is read from its PNG header before it is decoded, so that
// a small file that claims a huge picture is refused before the decoder
// reserves memory for it.
#pragma once

#include <optional>
#include <string>

// The largest picture the game accepts: several times its largest real one,
// the 1024 x 768 screen.
constexpr unsigned kMaxPictureSide = 4096;
constexpr unsigned long kMaxPicturePixels = 4096ul * 1024ul;

// Why the file at `path` cannot be one of the game's pictures (not a regular
// file, not a PNG, or far larger than any picture of the game), or nothing.
std::optional<std::string> PictureFileFault(const std::string& path);

// True when the picture may be decoded; otherwise says why on standard error.
bool AcceptPictureFile(const std::string& path);
