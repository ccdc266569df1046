// An SDL surface that frees itself.
#pragma once

#include <SDL.h>

#include <memory>

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
