// The small pixel letters of the pause caption, shared by the window and the
// browser so that both show the same picture.
#pragma once

#include <array>
#include <string_view>

constexpr int kLetterWidth = 5;
constexpr int kLetterHeight = 7;

using LetterRows = std::array<const char*, kLetterHeight>;  // '#' is a lit pixel

// The rows of a capital letter, digit or one of the signs in the keys' names
// (ASCII's signs); nullptr for others, which leave a gap.
const LetterRows* LetterRowsOf(char c);

// Width in pixels of a line of letters, each pixel a `size` square, with one
// blank column between letters.
int LetterLineWidth(int size, std::string_view text);
