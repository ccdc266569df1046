// The headless trace: one JSON object per main-loop frame.
#pragma once

#include <ostream>

class ShootGame;

// Writes the line for the frame just presented. Sound slots started since the
// previous line are taken from the kit's log.
void WriteTraceLine(std::ostream& out, const ShootGame& game);
