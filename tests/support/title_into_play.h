// The start of every whole-game script that plays: from start-up through the
// title and the opening to the frame the ship can be steered.
#pragma once

#include <string>

enum class Lives { kNormal, kEndless };

// Z on the title once its menu is ready (Space first for endless lives),
// Shift to skip the opening, then nothing until the ship has slid in, as
// tests/support/title_into_play.txt has it. The text is an input script to
// which the caller appends the play.
std::string TitleIntoPlay(Lives lives = Lives::kNormal);

// Played after TitleIntoPlay(Lives::kEndless): sweeping the screen up and down
// with Z held wins the whole game.
std::string WinningSweep();
