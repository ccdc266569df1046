/*
 * Carries a run's output from a stream through a fixed buffer to a file descriptor, and checks
 * output names before the run. An OutputFile goes through Open, Begin, any number of writes and
 * flushes, then Close; Abandon replaces the later steps when the start is refused. The first
 * failed write is remembered in the object, and from then on further bytes are dropped, so the
 * output has no gap in the middle. The stream itself does not show the failure; Flush, Check and
 * Close do.
 */
#include "app/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/message_text.h"
#include "platform/output_target.h"

namespace {

// Zero can arrive here from FlushStandardOutput, and strerror would describe it as success.
std::string ErrnoText(int error) {
  return error != 0 ? std::string(std::strerror(error)) : std::string("write failed");
}

// A named pipe nobody reads would block the opening for ever; one with a
// reader (such as a shell's >(...)) is a fine output. Opens it without
// waiting: the descriptor, or -1 with `error` set.
int OpenPipeWithReader(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno == ENXIO ? "a named pipe that nobody reads" : std::strerror(errno);
    return -1;
  }
  // Writes wait for the reader like those of any pipe.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool IsPipe(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Why a descriptor named as an output cannot take it, or nothing.
std::optional<std::string> DescriptorFault(int descriptor) {
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0) return std::string(std::strerror(errno));
  // O_RDONLY is 0 on the usual systems and cannot be tested as a bit, so the access mode is masked
  // out and compared.
  if ((flags & O_ACCMODE) == O_RDONLY) return std::string("it is open for reading only");
  return std::nullopt;
}

}  // namespace

OutputFile::Buffer::Buffer(OutputFile& file) : file_(file) {
  setp(bytes_, bytes_ + sizeof bytes_);
}

// Runs when the buffer is full. sync always leaves it empty, so there is room for c, and not_eof
// keeps the stream from turning bad.
OutputFile::Buffer::int_type OutputFile::Buffer::overflow(int_type c) {
  sync();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

// Returns success even after a failed write, since the failure is kept in lost_. The buffer is
// emptied either way.
int OutputFile::Buffer::sync() {
  file_.WriteOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(bytes_, bytes_ + sizeof bytes_);
  return 0;
}

// The stream takes the buffer's address, so buffer_ has to stay declared before stream_.
OutputFile::OutputFile() : buffer_(*this), stream_(&buffer_) {}

// Does not write what is still buffered; Close has to come first for that.
OutputFile::~OutputFile() {
  if (ownsDescriptor_) ::close(descriptor_);
}

bool OutputFile::Open(const std::string& path, const std::string& what, std::string& error) {
  what_ = what;
  shownPath_ = EscapeControlBytes(path);
  const OutputTarget target = ResolveOutputName(path);
  auto fail = [&](const std::string& why) {
    error = "cannot write " + what + " " + shownPath_ + ": " + why;
    return false;
  };
  // A descriptor named by the caller is borrowed: ownsDescriptor_ stays false, so it is never
  // emptied or closed here.
  if (target.descriptor >= 0) {
    if (const auto fault = DescriptorFault(target.descriptor)) return fail(*fault);
    descriptor_ = target.descriptor;
    return true;
  }
  path_ = target.path;
  int fd = -1;
  if (IsPipe(path_)) {
    std::string why;
    fd = OpenPipeWithReader(path_, why);
    if (fd < 0) return fail(why);
  } else {
    // Not emptied yet: that waits for Begin.
    fd = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      // O_EXCL makes success mean that this call made the file, so Abandon can remove it without
      // deleting one that was there before.
      fd = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_CREAT | O_EXCL, 0666);
      created_ = fd >= 0;
    }
    if (fd < 0) return fail(std::strerror(errno));
  }
  descriptor_ = fd;
  ownsDescriptor_ = true;
  return true;
}

void OutputFile::Begin() {
  // WriteOut calls this before each write, so it may act only once: a second truncation would
  // discard what the run has already written.
  if (begun_ || descriptor_ < 0) return;
  begun_ = true;
  struct stat info {};
  if (!ownsDescriptor_ || ::fstat(descriptor_, &info) != 0 || !S_ISREG(info.st_mode)) return;
  if (::ftruncate(descriptor_, 0) != 0 && !lost_) {
    lost_ = true;
    lostErrno_ = errno;
  }
}

void OutputFile::Abandon() {
  if (ownsDescriptor_) ::close(descriptor_);
  if (created_) ::unlink(path_.c_str());
  descriptor_ = -1;
  ownsDescriptor_ = false;
  created_ = false;
}

bool OutputFile::IsStandardOutput() const {
  // The ownership test matters when the program starts with standard output closed: open may then
  // hand out number 1 for an ordinary file.
  return descriptor_ == STDOUT_FILENO && !ownsDescriptor_;
}

void OutputFile::WriteOut(const char* data, std::size_t size) {
  if (descriptor_ < 0 || lost_ || size == 0) return;
  Begin();
  while (size > 0 && !lost_) {
    // write may take only part: if 60 of 100 bytes go out, data moves on by 60 and the loop
    // retries with 40. An interrupted call is repeated with nothing changed.
    const ssize_t written = ::write(descriptor_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      lost_ = true;
      // A write of 0 bytes sets no errno, so a full disk is reported in its place.
      lostErrno_ = written < 0 ? errno : ENOSPC;
      break;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

bool OutputFile::Flush() {
  stream_.flush();
  return Check();
}

bool OutputFile::Check() {
  if (!lost_) return true;
  if (!reported_) {
    reported_ = true;
    std::fprintf(stderr, "chroma-canon: cannot write %s %s: %s\n", what_.c_str(),
                 shownPath_.c_str(), ErrnoText(lostErrno_).c_str());
  }
  return false;
}

bool OutputFile::Close() {
  if (descriptor_ < 0) return Check();
  // Needed even when nothing was written: WriteOut returns early on size 0, and the file would
  // keep its old contents.
  Begin();
  stream_.flush();
  // close is called before lost_ is tested, so the descriptor is released after a failure too,
  // while the first error is kept.
  if (ownsDescriptor_ && ::close(descriptor_) != 0 && !lost_) {
    lost_ = true;  // the last bytes may still fail here (a full network disk)
    lostErrno_ = errno;
  }
  descriptor_ = -1;
  ownsDescriptor_ = false;
  return Check();
}

std::optional<std::string> OutputPathFault(const std::string& name) {
  namespace fs = std::filesystem;
  const OutputTarget target = ResolveOutputName(name);
  if (target.descriptor >= 0) return DescriptorFault(target.descriptor);
  const std::string& path = target.path;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return std::string("is a folder");
  if (fs::exists(status)) {
    if (::access(path.c_str(), W_OK) != 0) return std::string(std::strerror(errno));
    if (IsPipe(path)) {
      std::string why;
      const int fd = OpenPipeWithReader(path, why);
      if (fd < 0) return why;
      ::close(fd);
    }
    return std::nullopt;
  }
  fs::path folder = fs::path(path).parent_path();
  // A bare name such as run.txt has no parent path and goes into the current folder.
  if (folder.empty()) folder = ".";
  const std::string shownFolder = EscapeControlBytes(folder.string());
  if (!fs::is_directory(folder, ec)) return "the folder " + shownFolder + " does not exist";
  // Making a new file needs both write and search permission on its folder.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "the folder " + shownFolder + ": " + std::strerror(errno);
  }
  return std::nullopt;
}

bool FlushStandardOutput() {
  // An earlier print may have failed while this fflush succeeds; clearing errno keeps an unrelated
  // old error out of the message.
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  std::fprintf(stderr, "chroma-canon: cannot write to standard output: %s\n",
               ErrnoText(errno).c_str());
  return false;
}

std::optional<std::string> SharedFileFault(
    const std::vector<std::pair<std::string, std::string>>& optionAndPath) {
  std::vector<std::vector<std::string>> keys;
  for (const auto& [option, path] : optionAndPath) keys.push_back(SameFileKeys(path));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Compares each entry with the ones before it, so the message names the options in list order.
    // One common key is enough for a match.
    for (std::size_t j = 0; j < i; ++j) {
      const bool shared = std::any_of(keys[i].begin(), keys[i].end(), [&](const std::string& key) {
        return std::find(keys[j].begin(), keys[j].end(), key) != keys[j].end();
      });
      if (!shared) continue;
      return optionAndPath[j].first + " and " + optionAndPath[i].first + " name the same file " +
             EscapeControlBytes(optionAndPath[i].second);
    }
  }
  return std::nullopt;
}
