/*
 * Starts the game as a child process and turns the files it leaves behind into values a test can
 * check. RunGame blocks: it builds one shell command, runs it and reads back the trace, error text
 * and memory figure. StartGame forks instead and returns at once; the caller can then poll with
 * TraceLinesSoFar and collect the result through WaitForGame. Both write into one scratch folder
 * per test process, with a counter in the file names, so that runs do not overwrite one another.
 */
#include "support/game_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <thread>

#include "support/fixture_media.h"

namespace {

// Single quotes stop the shell from expanding what is inside, but cannot hold a quote themselves.
// Such a character closes the quoting, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Kept in a static because ScratchDir empties the folder it returns: a second call would delete
// the files of earlier runs.
std::string ProcessScratch() {
  static const std::string dir = ScratchDir("run");
  return dir;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string TraceLine::Text(const std::string& key) const {
  const std::string pattern = "\"" + key + "\":";
  const auto start = text.find(pattern);
  if (start == std::string::npos) return "";
  std::size_t pos = start + pattern.size();
  int depth = 0;
  std::size_t end = pos;
  // A comma or brace ends the value only outside square brackets. In {"bright":[1,1,1],"scene":3}
  // the commas inside the list are at depth 1, so bright yields [1,1,1] and scene ends at the
  // brace.
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if ((c == ',' || c == '}') && depth == 0) break;
  }
  return text.substr(pos, end - pos);
}

bool TraceLine::Has(const std::string& key) const {
  return !Text(key).empty();
}

bool TraceLine::IsNull(const std::string& key) const {
  return Text(key) == "null";
}

std::vector<int> TraceLine::Sounds() const {
  std::string list = Text("sounds");
  std::replace_if(
      list.begin(), list.end(), [](char c) { return c == '[' || c == ']' || c == ','; }, ' ');
  // With brackets and commas blanked, [3,7] reads as 3 and 7. Reading stops at the first thing
  // that is no number, so a missing key or null gives an empty list.
  std::istringstream in(list);
  std::vector<int> slots;
  for (int slot = 0; in >> slot;) slots.push_back(slot);
  return slots;
}

int TraceLine::TimesPlayed(int slot) const {
  const std::vector<int> slots = Sounds();
  return static_cast<int>(std::count(slots.begin(), slots.end(), slot));
}

double TraceLine::Num(const std::string& key) const {
  const std::string value = Text(key);
  if (value.empty() || value == "null") return std::nan("");
  return std::strtod(value.c_str(), nullptr);
}

std::string FixtureMediaRoot() {
  static const std::string root = MakeFixtureMedia(ProcessScratch() + "/fixture");
  return root;
}

GameRun RunGame(const std::vector<std::string>& args, const std::string& mediaRoot) {
  GameRunSetup setup;
  setup.args = args;
  setup.mediaRoot = mediaRoot;
  // Zero leaves out the timeout and ulimit parts of the command, so this short form runs without
  // the limits GameRunSetup has by default.
  setup.timeoutSeconds = 0;
  setup.addressSpaceKilobytes = 0;
  return RunGame(setup);
}

GameRun RunGame(const GameRunSetup& setup) {
  static int runNumber = 0;
  const std::string base = ProcessScratch() + "/game" + std::to_string(++runNumber);
  const std::string tracePath = base + ".jsonl";
  const std::string errPath = base + ".err";
  const std::string memoryPath = base + ".mem";
  // Built piece by piece: GCC 12 at -O3 misreads "literal" + temporary string
  // as an overlapping copy.
  std::string command;
  auto add = [&command](std::initializer_list<std::string> parts) {
    for (const std::string& part : parts) command += part;
  };
  // These statements come before the game's command and end in semicolons, so they change the
  // shell itself and the game inherits the result.
  for (const std::string& name : setup.unsetEnvironment) add({"unset ", name, "; "});
  for (const auto& [name, value] : setup.environment) {
    add({"export ", name, "=", ShellQuote(value), "; "});
  }
  add({setup.shellPrefix});
#if !defined(__SANITIZE_ADDRESS__)
  if (setup.addressSpaceKilobytes > 0) {
    add({"ulimit -v ", std::to_string(setup.addressSpaceKilobytes), "; "});
  }
#endif
  // GNU time measures the game alone (a fork of this test process would count
  // the test's own memory too).
  const bool measure = ::access("/usr/bin/time", X_OK) == 0;
  if (measure) add({"/usr/bin/time -f %M -o ", ShellQuote(memoryPath), " "});
  if (setup.timeoutSeconds > 0) add({"timeout -k 5 ", std::to_string(setup.timeoutSeconds), " "});
  add({ShellQuote(SHOOT_GAME_EXE)});
  if (setup.headless) add({" --headless"});
  if (setup.trace) add({" --trace ", ShellQuote(tracePath)});
  if (!setup.mediaRoot.empty()) add({" --media ", ShellQuote(setup.mediaRoot)});
  for (const std::string& arg : setup.args) add({" ", ShellQuote(arg)});
  // A pipe with its reading end closed: the first write to it fails.
  int pipeEnds[2] = {-1, -1};
  // Closing the reading end before the shell starts means no process holds it, while the writing
  // end is inherited and named by number in the redirection.
  if (setup.standardOutputReaderGone && ::pipe(pipeEnds) == 0) {
    ::close(pipeEnds[0]);
    add({" >&", std::to_string(pipeEnds[1])});
  } else {
    add({setup.appendToStandardOutput ? " >>" : " >", ShellQuote(setup.standardOutput)});
  }
  add({" 2>", ShellQuote(errPath)});

  GameRun run;
  std::filesystem::remove(tracePath);
  const auto started = std::chrono::steady_clock::now();
  const int raw = std::system(command.c_str());
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.stderrText = ReadFile(errPath);
  if (measure) run.peakKilobytes = std::strtol(ReadFile(memoryPath).c_str(), nullptr, 10);
  std::istringstream lines(ReadFile(tracePath));
  for (std::string line; std::getline(lines, line);) run.trace.push_back(TraceLine{line});
  return run;
}

RunningGame StartGame(const std::vector<std::string>& args) {
  static int gameNumber = 0;
  RunningGame game;
  const std::string base = ProcessScratch() + "/started" + std::to_string(++gameNumber);
  game.tracePath = base + ".jsonl";
  game.errPath = base + ".err";
  std::filesystem::remove(game.tracePath);
  std::vector<std::string> argv = {SHOOT_GAME_EXE,     "--headless", "--media",
                                   FixtureMediaRoot(), "--trace",    game.tracePath};
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open("/dev/null", O_WRONLY);
    const int err = ::open(game.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // The game starts with the default signal actions, as from a shell.
    for (const int signal : {SIGPIPE, SIGXFSZ, SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
      ::signal(signal, SIG_DFL);
    }
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    ::execv(pointers[0], pointers.data());
    ::_exit(127);
  }
  game.pid = pid;
  return game;
}

std::size_t TraceLinesSoFar(const RunningGame& game) {
  const std::string text = ReadFile(game.tracePath);
  // Counts newlines, so a line the game is still writing is left out.
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

EndedGame WaitForGame(const RunningGame& game, int timeoutSeconds) {
  EndedGame ended;
  int raw = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  // WNOHANG makes this a poll every 10 ms. waitpid also reaps the child, so a game can be waited
  // for once.
  while (::waitpid(game.pid, &raw, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(game.pid, SIGKILL);
      ::waitpid(game.pid, &raw, 0);
      ended.status = 124;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A timed-out game keeps 124 and a killedBy of 0, although SIGKILL ended it; otherwise one of
  // the two fields is filled from the wait status.
  if (ended.status != 124) {
    if (WIFEXITED(raw)) ended.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) ended.killedBy = WTERMSIG(raw);
  }
  ended.stderrText = ReadFile(game.errPath);
  ended.traceText = ReadFile(game.tracePath);
  return ended;
}

std::string WriteScript(const std::string& name, const std::string& text) {
  const std::string path = ProcessScratch() + "/" + name;
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the path is handed out.
  std::ofstream(path) << text;
  return path;
}
