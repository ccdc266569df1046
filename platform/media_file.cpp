/*
 * Judges a path by what stat() says of it, before anything opens it, and puts a refusal into
 * words.
 */
#include "platform/media_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/message_text.h"

std::optional<std::string> MediaFileFault(const std::string& path) {
  // stat(), unlike open(), does not wait for the writer of a named pipe.
  struct stat info {};
  // A missing file or a folder that may not be entered is refused here in the system's own words.
  // stat() follows links, so a link to a regular file passes.
  if (::stat(path.c_str(), &info) != 0) return std::string(std::strerror(errno));
  if (S_ISREG(info.st_mode)) return std::nullopt;
  if (S_ISDIR(info.st_mode)) return std::string("a folder, not a file");
  if (S_ISFIFO(info.st_mode)) return std::string("a named pipe, not a file");
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return std::string("a device, not a file");
  return std::string("not a regular file");
}

bool AcceptMediaFile(const std::string& path) {
  const auto fault = MediaFileFault(path);
  if (fault) {
    std::fprintf(stderr, "chroma-canon: %s: %s\n", EscapeControlBytes(path).c_str(),
                 fault->c_str());
  }
  return !fault;
}
