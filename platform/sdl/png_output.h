// Writes a picture as a PNG file and reports a write that failed, which
// SDL_image alone does not: its file is closed without looking at the result,
// so a full disk went unnoticed. A file is written under a temporary name in
// its folder and renamed into place once complete, so that a failed write
// leaves no partial picture behind and an older file of that name unharmed.
#pragma once

#include <SDL2/SDL.h>

#include <string>

// False, with `error` set, when the file could not be written completely.
bool SavePngChecked(SDL_Surface* surface, const std::string& path, std::string& error);
