#include "platform/sdl/png_output.h"

#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/output_target.h"

namespace {

// Writes the picture to `file` and closes it; false with `error` set when
// anything was not written.
bool WritePng(SDL_Surface* surface, std::FILE* file, std::string& error) {
  SDL_RWops* stream = SDL_RWFromFP(file, SDL_FALSE);
  bool ok = stream && IMG_SavePNG_RW(surface, stream, 0) == 0;
  if (!ok) error = SDL_GetError();
  if (stream) SDL_RWclose(stream);  // leaves the file open: its result is read below
  errno = 0;
  const bool written = std::fflush(file) == 0 && !std::ferror(file);
  const int savedErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (ok && (!written || !closed)) {
    const int cause = savedErrno != 0 ? savedErrno : errno;
    error = cause != 0 ? std::strerror(cause) : "write failed";
    ok = false;
  }
  return ok;
}

bool WriteToDescriptor(SDL_Surface* surface, int descriptor, std::string& error) {
  const int copy = ::dup(descriptor);
  std::FILE* file = copy >= 0 ? ::fdopen(copy, "wb") : nullptr;
  if (!file) {
    error = std::strerror(errno);
    if (copy >= 0) ::close(copy);
    return false;
  }
  return WritePng(surface, file, error);
}

bool WriteInPlace(SDL_Surface* surface, const std::string& path, std::string& error) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  return WritePng(surface, file, error);
}

// A new file beside `path` that no other writer uses; -1 when the folder
// does not allow one.
int MakeTemporaryBeside(const std::string& path, std::string& temporary) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path target(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name(1, '.');
    name += target.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter++);
    name += ".part";
    temporary = (target.parent_path() / name).string();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool SavePngChecked(SDL_Surface* surface, const std::string& path, std::string& error) {
  const OutputTarget target = ResolveOutputName(path);
  if (target.descriptor >= 0) return WriteToDescriptor(surface, target.descriptor, error);
  struct stat info {};
  const bool exists = ::stat(target.path.c_str(), &info) == 0;
  // Devices and named pipes take the bytes as they come.
  if (exists && !S_ISREG(info.st_mode)) return WriteInPlace(surface, target.path, error);
  std::string temporary;
  const int fd = MakeTemporaryBeside(target.path, temporary);
  // A folder that takes no new file may still hold a writable file.
  if (fd < 0) return WriteInPlace(surface, target.path, error);
  if (exists) ::fchmod(fd, info.st_mode & 07777);  // the replaced file's permissions
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    error = std::strerror(errno);
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  if (!WritePng(surface, file, error)) {
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), target.path.c_str()) != 0) {
    error = std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}
