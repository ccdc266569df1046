/*
 * Follows an output name link by link until it reaches a descriptor, something that is no link, or
 * the hop limit, and derives keys by which two names can be compared. ResolveOutputName looks for
 * a descriptor name before it follows each link, because /dev/stdout is itself a link on Linux and
 * would otherwise be traced past the descriptor. SameFileKeys builds on that result.
 */
#include "platform/output_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Links followed at most, as the system itself allows.
constexpr int kMaxLinkHops = 40;

std::optional<int> DescriptorNumber(std::string_view digits) {
  // Nine digits stay below 1,000,000,000, so the int cannot overflow. "12" gives 12; "" and "1x"
  // give nothing.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

// The descriptor an absolute, normalised path names, if it names one.
std::optional<int> DescriptorNamedBy(const std::string& path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  const std::string prefixes[] = {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/",
                                  "/proc/" + std::to_string(::getpid()) + "/fd/"};
  for (const std::string& prefix : prefixes) {
    if (path.rfind(prefix, 0) == 0) {
      return DescriptorNumber(std::string_view(path).substr(prefix.size()));
    }
  }
  return std::nullopt;
}

// The path with its folder's links resolved and made absolute.
fs::path FullPath(const fs::path& path) {
  std::error_code ec;
  const fs::path name = path.filename();
  if (name.empty() || name == "." || name == "..") {
    const fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return full.lexically_normal();
  }
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  fs::path absolute = fs::absolute(folder, ec);
  // Only the folder is resolved; the last name keeps its link, so that ResolveOutputName sees it
  // and tests it for a descriptor first.
  const fs::path canonical = fs::weakly_canonical(absolute, ec);
  if (!ec) absolute = canonical;
  return (absolute / name).lexically_normal();
}

}  // namespace

OutputTarget ResolveOutputName(const std::string& name) {
  if (name == "-") return {1, ""};
  fs::path path(name);
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    const fs::path full = FullPath(path);
    if (const auto descriptor = DescriptorNamedBy(full.string())) return {*descriptor, ""};
    struct stat info {};
    // lstat() looks at the link itself. A file not made yet ends the walk here too, with its full
    // path.
    if (::lstat(full.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {-1, full.string()};
    std::error_code ec;
    const fs::path target = fs::read_symlink(full, ec);
    if (ec) return {-1, full.string()};
    // A relative target counts from the link's own folder: /tmp/out pointing to logs/a leads to
    // /tmp/logs/a.
    path = target.is_absolute() ? target : full.parent_path() / target;
  }
  return {-1, name};  // a loop of links: opening it reports the loop
}

std::vector<std::string> SameFileKeys(const std::string& name) {
  const OutputTarget target = ResolveOutputName(name);
  std::vector<std::string> keys;
  struct stat info {};
  if (target.descriptor >= 0) {
    keys.push_back("fd:" + std::to_string(target.descriptor));
    if (::fstat(target.descriptor, &info) != 0) return keys;
  } else if (::stat(target.path.c_str(), &info) != 0) {
    keys.push_back("path:" + target.path);
    return keys;
  }
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return keys;
  // A redirected standard output gets this key beside its "fd:1", and so matches the plain path of
  // the same file.
  keys.push_back("file:" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino));
  return keys;
}
