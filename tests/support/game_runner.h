// Runs the real game executable headless and reads its trace, for
// whole-program tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

// One line of the trace: a flat JSON object.
struct TraceLine {
  std::string text;
  // The value of a key as a number (NaN when missing or null).
  double Num(const std::string& key) const;
  bool IsNull(const std::string& key) const;
  bool Has(const std::string& key) const;
  // The raw JSON text of a value, such as "[255,255,255]" or "null".
  std::string Text(const std::string& key) const;
  // The sound slots started since the previous line, in order.
  std::vector<int> Sounds() const;
  // How often a slot started since the previous line.
  int TimesPlayed(int slot) const;
};

struct GameRun {
  int status = -1;
  std::string stderrText;
  std::vector<TraceLine> trace;
  long peakKilobytes = -1;  // the game's peak resident memory (-1: not measured)
  double seconds = 0.0;     // wall time of the run
};

// A complete fixture media folder, made once per test process.
std::string FixtureMediaRoot();

// Runs `chroma-canon --headless --media MEDIA --trace FILE ARGS...`. An empty
// media root leaves out --media.
GameRun RunGame(const std::vector<std::string>& args,
                const std::string& mediaRoot = FixtureMediaRoot());

// A run set up in every detail, for the hostile cases: a missing display, a
// full standard output, a game that must neither hang nor run out of memory.
struct GameRunSetup {
  std::vector<std::string> args;
  std::string mediaRoot = FixtureMediaRoot();  // "" leaves out --media
  bool headless = true;                        // adds --headless
  bool trace = true;                           // adds --trace to a scratch file
  std::string standardOutput = "/dev/null";
  bool appendToStandardOutput = false;  // >> instead of >
  // Standard output is a pipe whose reader has already left.
  bool standardOutputReaderGone = false;
  std::string shellPrefix;  // shell commands before the game's, such as "ulimit -f 20; "
  std::vector<std::string> unsetEnvironment;                     // variables the game must not see
  std::vector<std::pair<std::string, std::string>> environment;  // variables set for it
  int timeoutSeconds = 120;  // then the game is killed: status 124
  // Address space the game may use (ulimit -v), so that a regression fails
  // quickly instead of eating the machine's memory; not under AddressSanitizer,
  // whose shadow memory needs far more.
  long addressSpaceKilobytes = 2L * 1024 * 1024;
};
GameRun RunGame(const GameRunSetup& setup);

// A headless game on the fixture media started in the background, with its
// trace in `tracePath`, for tests that send it signals.
struct RunningGame {
  int pid = -1;
  std::string tracePath;
  std::string errPath;
};
RunningGame StartGame(const std::vector<std::string>& args);
// Lines of the trace written so far.
std::size_t TraceLinesSoFar(const RunningGame& game);
// Waits for the game to end (killing it after `timeoutSeconds`: status 124).
// `status` is the exit status; a game killed by a signal gives -1 and sets
// `killedBy`.
struct EndedGame {
  int status = -1;
  int killedBy = 0;
  std::string stderrText;
  std::string traceText;
};
EndedGame WaitForGame(const RunningGame& game, int timeoutSeconds);

// Writes an input script into the scratch folder and returns its path.
std::string WriteScript(const std::string& name, const std::string& text);
