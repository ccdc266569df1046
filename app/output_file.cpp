#include "app/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

std::string ErrnoText() {
  return errno != 0 ? std::string(std::strerror(errno)) : std::string("write failed");
}

// What makes a file the same file: its device and inode when it exists, else
// its full path. "" for what is not a regular file.
std::string FileIdentity(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return "";
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
  }
  std::error_code ec;
  const auto full = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : full.string();
}

// A named pipe nobody reads would block the opening for ever; one with a
// reader (such as a shell's >(...)) is a fine output.
std::optional<std::string> PipeWithoutReader(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) return std::nullopt;
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd >= 0) {
    ::close(fd);
    return std::nullopt;
  }
  return std::string(errno == ENXIO ? "a named pipe that nobody reads" : std::strerror(errno));
}

}  // namespace

bool OutputFile::Open(const std::string& path, const std::string& what, std::string& error) {
  path_ = path;
  what_ = what;
  if (const auto fault = PipeWithoutReader(path)) {
    error = "cannot write " + what + " " + path + ": " + *fault;
    return false;
  }
  errno = 0;
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write " + what + " " + path + ": " + ErrnoText();
    return false;
  }
  return true;
}

bool OutputFile::Check() {
  if (lost_) return false;
  if (out_) return true;
  lost_ = true;
  std::fprintf(stderr, "chroma-canon: cannot write %s %s: %s\n", what_.c_str(), path_.c_str(),
               ErrnoText().c_str());
  return false;
}

bool OutputFile::Close() {
  if (!out_.is_open()) return !lost_;
  errno = 0;
  out_.flush();
  if (!Check()) {
    out_.close();
    return false;
  }
  out_.close();  // the last buffered bytes may still fail here
  return Check();
}

std::optional<std::string> OutputPathFault(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return std::string("is a folder");
  if (fs::exists(status)) {
    if (::access(path.c_str(), W_OK) != 0) return std::string(std::strerror(errno));
    if (auto fault = PipeWithoutReader(path)) return fault;
    return std::nullopt;
  }
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "the folder " + folder.string() + ": " + std::strerror(errno);
  }
  return std::nullopt;
}

bool FlushStandardOutput() {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  std::fprintf(stderr, "chroma-canon: cannot write to standard output: %s\n", ErrnoText().c_str());
  return false;
}

std::optional<std::string> SharedFileFault(
    const std::vector<std::pair<std::string, std::string>>& optionAndPath) {
  std::vector<std::string> identities;
  for (const auto& [option, path] : optionAndPath) identities.push_back(FileIdentity(path));
  for (std::size_t i = 0; i < identities.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (identities[i].empty() || identities[i] != identities[j]) continue;
      return optionAndPath[j].first + " and " + optionAndPath[i].first + " name the same file " +
             optionAndPath[i].second;
    }
  }
  return std::nullopt;
}
