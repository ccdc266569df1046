// The files a run writes as it goes (trace, recording). Their paths are
// checked and opened before the run starts, so that a typing error costs no
// play, and emptied only once every output of the run could be opened, so
// that a refused start changes no file. What is written reaches the file at
// every Flush (once a frame), so that however the run ends it holds every
// whole frame written; every write that fails is reported, so that no output
// is lost silently.
#pragma once

#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

class OutputFile {
 public:
  OutputFile();
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens `path` for writing without changing it (a missing file is made);
  // on a fault returns false and sets `error`. `what` names the output in
  // messages ("the trace"). "-" and /dev/stdout are the standard output.
  bool Open(const std::string& path, const std::string& what, std::string& error);
  // Empties a file opened above, before the first write; Flush and Close do
  // it if it was not done.
  void Begin();
  // Undoes Open for a start that was refused: removes the file it made.
  void Abandon();
  bool IsOpen() const { return descriptor_ >= 0; }
  // Whether the output is the program's standard output.
  bool IsStandardOutput() const;
  // Buffered; the bytes reach the file at Flush, or sooner when the buffer fills.
  std::ostream& Stream() { return stream_; }
  // Writes everything buffered; false, reported once, when any write failed.
  bool Flush();
  // Reports the first failed write on standard error; false once any failed.
  bool Check();
  // Flushes and closes; false, reported, when anything was lost.
  bool Close();

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(OutputFile& file);

   protected:
    int_type overflow(int_type c) override;
    int sync() override;

   private:
    OutputFile& file_;
    char bytes_[1 << 16];
  };

  void WriteOut(const char* data, std::size_t size);

  int descriptor_ = -1;
  bool ownsDescriptor_ = false;
  bool created_ = false;  // Open made the file
  bool begun_ = false;
  std::string path_;
  std::string shownPath_;
  std::string what_;
  int lostErrno_ = 0;
  bool lost_ = false;
  bool reported_ = false;
  Buffer buffer_;
  std::ostream stream_;
};

// Why a file could not be written at `path` later in the run (its folder is
// missing or read-only, or the path names a folder), or nothing. Creates
// nothing. Links are followed to the file they name.
std::optional<std::string> OutputPathFault(const std::string& path);

// Flushes standard output; false, reported on standard error, when what was
// printed there was lost (a full disk, a closed pipe).
bool FlushStandardOutput();

// The files of a run, each with the option that names it ("--trace"). A
// message when two name the same file (through a link, a second path, or
// a descriptor such as /dev/stdout), which would write one output over
// another or over the input script. Devices such as /dev/null may be shared.
std::optional<std::string> SharedFileFault(
    const std::vector<std::pair<std::string, std::string>>& optionAndPath);
