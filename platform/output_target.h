// Where a file name given on the command line really leads. A symbolic link
// is followed to its target, even one not made yet, so that two names of one
// file are found out before either is written. "-", /dev/stdout, /dev/fd/N
// and /proc/self/fd/N name a descriptor the program already holds: it is
// written through, never opened again (which would start a redirected
// standard output over from its first byte).
#pragma once

#include <string>
#include <vector>

struct OutputTarget {
  int descriptor = -1;  // an open descriptor of this program, or -1
  std::string path;     // otherwise the file, links followed, as an absolute path
};

OutputTarget ResolveOutputName(const std::string& name);

// What two names of one file have in common: "fd:N" for a descriptor, the
// device and inode of an existing file, the full path of a file not made
// yet. Character and block devices (/dev/null, a terminal) add no key of
// their own, so several outputs may share them.
std::vector<std::string> SameFileKeys(const std::string& name);
