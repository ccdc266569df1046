#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

std::optional<std::string> FileKindFault(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  if (S_ISDIR(mode)) return std::string("a folder, not a file");
  if (S_ISFIFO(mode)) return std::string("a named pipe, not a file");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return std::string("a device, not a file");
  return std::string("not a regular file");
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                           const char* what, std::string& bytes) {
  bytes.clear();
  // O_NONBLOCK: opening a named pipe does not wait for its writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::string(std::strerror(errno));
  struct stat info {};
  std::optional<std::string> fault;
  if (::fstat(fd, &info) != 0) {
    fault = std::strerror(errno);
  } else if (auto kind = FileKindFault(info.st_mode)) {
    fault = std::move(kind);
  } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    fault = std::to_string(info.st_size) + " bytes, more than " + what + " may hold (at most " +
            std::to_string(maxBytes) + ")";
  } else {
    // The size read at fstat is the most read: a file that grows meanwhile
    // cannot take more memory than was checked.
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        fault = std::strerror(errno);
        break;
      }
      if (got == 0) break;  // shrunk meanwhile: what is there is checked as it is
      done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
  }
  ::close(fd);
  if (fault) bytes.clear();
  return fault;
}
