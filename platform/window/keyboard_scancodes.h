// The window's keyboard: the SDL scancodes that hold each logical key.
#pragma once

#include "platform/key_map.h"

// The SDL scancodes (as ints, SDL_Scancode values) that hold a logical key.
// Fills up to two codes and returns how many.
int SdlScancodesFor(LogicalKey key, int out[2]);
