// The files a run writes (trace, recording, screenshots). Their paths are
// checked before the run starts, so that a typing error costs no play, and
// every write that fails is reported, so that no output is lost silently.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class OutputFile {
 public:
  // Opens `path` for writing (emptied); on a fault returns false and sets
  // `error`. `what` names the output in messages ("the trace").
  bool Open(const std::string& path, const std::string& what, std::string& error);
  bool IsOpen() const { return out_.is_open(); }
  std::ostream& Stream() { return out_; }
  // Reports the first failed write on standard error; false once any failed.
  bool Check();
  // Flushes and closes; false, reported, when anything was lost.
  bool Close();

 private:
  std::ofstream out_;
  std::string path_;
  std::string what_;
  bool lost_ = false;
};

// Why a file could not be written at `path` later in the run (its folder is
// missing or read-only, or the path names a folder), or nothing. Creates
// nothing.
std::optional<std::string> OutputPathFault(const std::string& path);

// Flushes standard output; false, reported on standard error, when what was
// printed there was lost (a full disk, a closed pipe).
bool FlushStandardOutput();

// The files of a run, each with the option that names it ("--trace"). A
// message when two name the same regular file (or the same new path), which
// would write one output over another or over the input script. Devices such
// as /dev/null may be shared.
std::optional<std::string> SharedFileFault(
    const std::vector<std::pair<std::string, std::string>>& optionAndPath);
