/*
 * Holds the caption's letters as a fixed table of bitmaps, with the width of a line and some
 * ready-made caption texts. LetterRowsOf finds a letter's rows, and LetterLineWidth gives the
 * space a text takes, counting every character alike whether or not it has a glyph. Everything
 * returned by pointer lives as long as the program, so callers keep it freely and never release
 * it.
 */
#include "platform/pixel_letters.h"

namespace {

// Each entry needs all seven rows, five characters wide: a missing row still compiles but leaves a
// null pointer at the end of the array.
struct Glyph {
  char c;
  LetterRows rows;
};

// Only the letters the caption needs, plus a few for later captions.
constexpr Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {',', {"     ", "     ", "     ", "     ", "     ", "  #  ", " #   "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", "     ", "  #  "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {':', {"     ", "  #  ", "     ", "     ", "     ", "  #  ", "     "}},
};

constexpr const char* kTitle = "PAUSED";
constexpr const char* kResumeLine = "ESC, P OR START: RESUME";
constexpr const char* kQuitLine = "Q OR BACK: QUIT";

}  // namespace

// Compares exactly, so a small letter finds nothing. The space has no entry either and gives
// nullptr, which is how words come apart.
const LetterRows* LetterRowsOf(char c) {
  for (const Glyph& g : kGlyphs) {
    if (g.c == c) return &g.rows;
  }
  return nullptr;
}

// Each character takes its five columns and a blank one, and the blank after the last is taken off
// again. "PAUSED" at size 8 is 6 * 6 * 8 - 8 = 280 pixels. Empty text is handled apart because the
// formula would give -size.
int LetterLineWidth(int size, std::string_view text) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * (kLetterWidth + 1) * size - size;
}

// The title comes first, then the resume and quit lines; a further line means changing the array's
// length here and wherever it is declared.
std::array<const char*, 3> PauseCaptionLines() {
  return {kTitle, kResumeLine, kQuitLine};
}

// Names the state passed in, so it has to be asked again after the setting changes.
const char* PauseFlashingLine(bool reduced) {
  return reduced ? "F: REDUCED FLASHING ON" : "F: REDUCED FLASHING OFF";
}
