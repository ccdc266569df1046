// Reads a PNG the game saved (a screenshot) as plain RGBA bytes, so tests can
// compare pictures pixel by pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel, no padding
};

// The pixels of the file, or an empty picture when it cannot be read.
PngPixels ReadPngPixels(const std::string& path);
