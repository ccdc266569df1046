/*
 * Writes a surface as a PNG straight to the named path, keeping the C file in its own hands so
 * that flush and close can be checked after SDL_image has finished.
 */
#include "platform/png_output.h"

#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool SavePngChecked(SDL_Surface* surface, const std::string& path, std::string& error) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  SDL_RWops* stream = SDL_RWFromFP(file, SDL_FALSE);
  bool ok = stream && IMG_SavePNG_RW(surface, stream, 0) == 0;
  if (!ok) error = SDL_GetError();
  if (stream) SDL_RWclose(stream);  // leaves the file open: its result is read below
  errno = 0;
  const bool written = std::fflush(file) == 0 && !std::ferror(file);
  // Kept because fclose may change errno; the flush's cause is reported before the close's.
  const int savedErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (ok && (!written || !closed)) {
    const int cause = savedErrno != 0 ? savedErrno : errno;
    error = cause != 0 ? std::strerror(cause) : "write failed";
    ok = false;
  }
  return ok;
}
