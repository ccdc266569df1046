// The whole program against hostile files and failing outputs: each case must
// end with its status and a message that says what went wrong, within a
// memory bound where the input could ask for much, and never hang, crash or
// succeed silently.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "assets/catalog.h"
#include "platform/media_path.h"
#include "support/fixture_media.h"
#include "support/game_runner.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTitleLogo = "media\\Images\\TITLE\\TitleRogo.png";
constexpr const char* kEffectSound = "media\\Sounds\\Effect\\teki_down.mp3";
constexpr const char* kMusic = "media\\Sounds\\BGM\\bgm_krmm2.mp3";

// A fixture run stays far below this; the hostile inputs asked for gigabytes.
constexpr long kRunMemoryKilobytes = 400 * 1024;

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string BigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string PngChunk(const std::string& type, const std::string& data) {
  return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data +
         BigEndian(Crc32(type + data));
}

// A well-formed PNG that claims width x height pixels of one-bit grey and
// holds the first rows of zeros (a stored deflate block): small on disk, huge
// once decoded.
void WriteHugePng(const std::string& path, std::uint32_t width, std::uint32_t height) {
  const std::string ihdr = BigEndian(width) + BigEndian(height) + std::string{1, 0, 0, 0, 0};
  const std::uint16_t rowsBytes = 60000;
  std::string idat = {0x78,
                      0x01,
                      0x01,
                      static_cast<char>(rowsBytes & 0xFF),
                      static_cast<char>(rowsBytes >> 8),
                      static_cast<char>(~rowsBytes & 0xFF),
                      static_cast<char>((~rowsBytes >> 8) & 0xFF)};
  idat += std::string(rowsBytes, '\0');
  std::uint32_t a = 1, b = 0;  // Adler-32 of the zeros
  for (int i = 0; i < rowsBytes; ++i) b = (b + a) % 65521;
  idat += BigEndian((b << 16) | a);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "\x89PNG\r\n\x1A\n"
      << PngChunk("IHDR", ihdr) << PngChunk("IDAT", idat) << PngChunk("IEND", "");
}

// Replaces one media file of a fresh fixture folder; returns the folder.
std::string MediaWith(const char* gamePath, const std::function<void(const std::string&)>& make) {
  const std::string root = MakeFixtureMedia(ScratchDir("hostile-media"));
  const std::string host = HostMediaPath(root, gamePath);
  fs::remove(host);
  make(host);
  return root;
}

// The first 33 bytes of a real picture (its signature and header chunk), then
// a chunk that claims `length` bytes and holds three.
void WriteCutPng(const std::string& path, std::uint32_t length) {
  std::ifstream real(HostMediaPath(FixtureMediaRoot(), catalog::kOpeningImages[0]),
                     std::ios::binary);
  std::string head(33, '\0');
  real.read(head.data(), 33);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << head << BigEndian(length) << "tEXtabc";
}

void MakeFifo(const std::string& path) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

struct HostileCase {
  const char* what;
  std::function<GameRunSetup()> setup;
  int status;
  const char* message;  // a part of the expected message on standard error
  bool checkMemory = false;
  double maxSeconds = 0.0;  // a bound on the run's wall time where it used to hang; 0: none
};

GameRunSetup Args(std::vector<std::string> args) {
  GameRunSetup setup;
  setup.args = std::move(args);
  return setup;
}

GameRunSetup Media(std::string root, std::vector<std::string> args = {"--frames", "40"}) {
  GameRunSetup setup = Args(std::move(args));
  setup.mediaRoot = std::move(root);
  return setup;
}

GameRunSetup Untraced(std::vector<std::string> args) {
  GameRunSetup setup = Args(std::move(args));
  setup.trace = false;
  return setup;
}

std::string Scratch() {
  static const std::string dir = ScratchDir("hostile");
  return dir;
}

std::string ScriptFile(const std::string& name, const std::string& bytes) {
  const std::string path = Scratch() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

void RunCases(const std::vector<HostileCase>& cases) {
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    const GameRun run = RunGame(c.setup());
    EXPECT_EQ(run.status, c.status) << run.stderrText;
    EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << run.stderrText;
    if (c.checkMemory && run.peakKilobytes >= 0) {
      EXPECT_LT(run.peakKilobytes, kRunMemoryKilobytes);
    }
    if (c.maxSeconds > 0.0) {
      EXPECT_LT(run.seconds, c.maxSeconds);
    }
    // A refusal with status 2 comes before the first frame.
    if (c.status == 2) {
      EXPECT_TRUE(run.trace.empty());
    }
  }
}

}  // namespace

TEST(HostileRun, MediaFilesThatAreHugeOrNotFilesTakeTheLoadErrorPath) {
  const std::vector<HostileCase> cases = {
      {"a half-megabyte PNG claiming 65535 x 65535 pixels",
       [] {
         return Media(
             MediaWith(kTitleLogo, [](const std::string& p) { WriteHugePng(p, 65535, 65535); }));
       },
       1, "65535 x 65535 pixels, far larger than any picture", true},
      {"a PNG claiming 20000 x 20000 pixels",
       [] {
         return Media(
             MediaWith(kTitleLogo, [](const std::string& p) { WriteHugePng(p, 20000, 20000); }));
       },
       1, "media/Images/TITLE/TitleRogo.png: 20000 x 20000 pixels", true},
      {"a PNG of one row 5000 pixels wide",
       [] {
         return Media(
             MediaWith(kTitleLogo, [](const std::string& p) { WriteHugePng(p, 5000, 1); }));
       },
       1, "5000 x 1 pixels", true},
      {"a PNG of 2048 x 2049 pixels, within the side but over the pixel count",
       [] {
         return Media(
             MediaWith(kTitleLogo, [](const std::string& p) { WriteHugePng(p, 2048, 2049); }));
       },
       1, "2048 x 2049 pixels", true},
      {"a huge loading picture",
       [] {
         return Media(MediaWith(catalog::kLoadingPicture,
                                [](const std::string& p) { WriteHugePng(p, 30000, 30000); }));
       },
       1, "media/Images/loading.png: 30000 x 30000 pixels", true},
      {"a 44-byte picture whose text chunk claims 100,000,000 bytes (the decoder looped)",
       [] {
         return Media(MediaWith(catalog::kOpeningImages[0],
                                [](const std::string& p) { WriteCutPng(p, 100000000); }));
       },
       1,
       "media/Images/OP/OP_1.png: a damaged PNG picture: its tEXt chunk at byte 33 claims "
       "100000000 bytes, past the end of the file (44 bytes",
       true, 30.0},
      {"a picture whose chunk claims 0x7fffffff bytes",
       [] {
         return Media(MediaWith(catalog::kOpeningImages[0],
                                [](const std::string& p) { WriteCutPng(p, 0x7FFFFFFF); }));
       },
       1, "OP_1.png: a damaged PNG picture", true, 30.0},
      {"the loading picture damaged the same way",
       [] {
         return Media(MediaWith(catalog::kLoadingPicture,
                                [](const std::string& p) { WriteCutPng(p, 100000000); }));
       },
       1, "media/Images/loading.png: a damaged PNG picture", true, 30.0},
      {"a picture that is a sparse gigabyte",
       [] {
         return Media(MediaWith(kTitleLogo, [](const std::string& p) {
           std::ofstream(p, std::ios::binary) << "\x89PNG";
           fs::resize_file(p, 1ull << 30);
         }));
       },
       1, "TitleRogo.png: 1073741824 bytes, more than a picture may hold", true, 30.0},
      {"a sound effect an hour long",
       [] {
         return Media(
             MediaWith(kEffectSound, [](const std::string& p) { WriteLongMp3(p, 3600.0); }));
       },
       1, "teki_down.mp3: 3600 s long, longer than any sound of the game may be", true, 60.0},
      {"a picture that is not a PNG",
       [] {
         return Media(MediaWith(kTitleLogo, [](const std::string& p) {
           std::ofstream(p, std::ios::binary) << "BM" << std::string(200, '\x7F');
         }));
       },
       1, "TitleRogo.png: not a PNG picture"},
      {"a named pipe in place of a picture", [] { return Media(MediaWith(kTitleLogo, MakeFifo)); },
       1, "TitleRogo.png: a named pipe, not a file"},
      {"a folder in place of a picture",
       [] {
         return Media(MediaWith(kTitleLogo, [](const std::string& p) { fs::create_directory(p); }));
       },
       1, "TitleRogo.png: a folder, not a file"},
      {"a device in place of a picture",
       [] {
         return Media(MediaWith(kTitleLogo,
                                [](const std::string& p) { fs::create_symlink("/dev/zero", p); }));
       },
       1, "TitleRogo.png: a device, not a file"},
      {"a named pipe in place of a sound effect",
       [] { return Media(MediaWith(kEffectSound, MakeFifo)); }, 1,
       "teki_down.mp3: a named pipe, not a file"},
      {"a named pipe in place of a tune", [] { return Media(MediaWith(kMusic, MakeFifo)); }, 1,
       "bgm_krmm2.mp3: a named pipe, not a file"},
      {"a device in place of a tune",
       [] {
         return Media(
             MediaWith(kMusic, [](const std::string& p) { fs::create_symlink("/dev/zero", p); }));
       },
       1, "bgm_krmm2.mp3: a device, not a file"},
      {"a folder in place of a sound effect",
       [] {
         return Media(
             MediaWith(kEffectSound, [](const std::string& p) { fs::create_directory(p); }));
       },
       1, "teki_down.mp3: a folder, not a file"},
  };
  RunCases(cases);
  // Every refusal above takes the load-error path with its message box text.
  const GameRun run = RunGame(cases[0].setup());
  EXPECT_NE(run.stderrText.find("ファイルの読み込みエラー"), std::string::npos) << run.stderrText;
}

TEST(HostileRun, OutputsAreCheckedBeforeTheRunAndEveryLostWriteFailsTheRun) {
  const std::string folder = Scratch();
  const std::vector<HostileCase> cases = {
      {"--trace onto a full disk",
       [] {
         return Untraced({"--frames", "400", "--trace", "/dev/full"});
       },
       1, "cannot write the trace /dev/full: No space left on device"},
      {"--record onto a full disk",
       [] {
         return Args({"--frames", "60", "--record", "/dev/full"});
       },
       1, "cannot write the recording /dev/full: No space left on device"},
      {"--screenshot onto a full disk",
       [] {
         return Args({"--frames", "40", "--screenshot", "31:/dev/full"});
       },
       1, "cannot write the screenshot /dev/full: No space left on device"},
      {"--trace into a missing folder",
       [] {
         return Untraced({"--frames", "40", "--trace", "/nonexistent/t.jsonl"});
       },
       2, "cannot write the trace /nonexistent/t.jsonl"},
      {"--trace onto a folder",
       [folder] {
         return Untraced({"--frames", "40", "--trace", folder});
       },
       2, "cannot write the trace"},
      {"--record into a missing folder, found before the game is played",
       [] {
         return Args({"--frames", "40", "--record", "/nonexistent/run.txt"});
       },
       2, "cannot write the recording /nonexistent/run.txt"},
      {"--screenshot into a missing folder",
       [] {
         return Args({"--frames", "40", "--screenshot", "35:/nonexistent/s.png"});
       },
       2, "cannot write the screenshot /nonexistent/s.png: the folder /nonexistent does not exist"},
      {"--screenshot onto a folder",
       [folder] {
         return Args({"--frames", "40", "--screenshot", "35:" + folder});
       },
       2, "is a folder"},
      {"--screenshot of a frame the run never reaches",
       [folder] {
         return Args({"--frames", "40", "--screenshot", "500:" + folder + "/late.png"});
       },
       1, "the run ended after 40 frames, before the screenshot"},
      {"--help onto a full standard output",
       [] {
         GameRunSetup setup = Untraced({"--help"});
         setup.standardOutput = "/dev/full";
         return setup;
       },
       1, "cannot write to standard output"},
      {"--version onto a full standard output",
       [] {
         GameRunSetup setup = Untraced({"--version"});
         setup.standardOutput = "/dev/full";
         return setup;
       },
       1, "cannot write to standard output"},
      {"--trace and --record onto one file",
       [folder] {
         return Untraced({"--frames", "40", "--trace", folder + "/both.txt", "--record",
                          folder + "/./both.txt"});
       },
       2, "--trace and --record name the same file"},
      {"--trace over the input script it replays",
       [] {
         const std::string script = ScriptFile("replayed.txt", "10 Z\n");
         return Untraced({"--frames", "40", "--input", script, "--trace", script});
       },
       2, "--input and --trace name the same file"},
      {"two screenshots of one frame",
       [folder] {
         return Args({"--frames", "40", "--screenshot", "35:" + folder + "/a.png", "--screenshot",
                      "35:" + folder + "/b.png"});
       },
       2, "--screenshot 35 is asked for twice"},
      {"--record whose seed line cannot be written to standard output",
       [folder] {
         GameRunSetup setup = Args({"--frames", "40", "--record", folder + "/seeded.txt"});
         setup.standardOutput = "/dev/full";
         return setup;
       },
       1, "cannot write to standard output"},
      {"--trace into a named pipe nobody reads",
       [folder] {
         const std::string pipe = folder + "/trace-pipe";
         ::mkfifo(pipe.c_str(), 0600);
         return Untraced({"--frames", "40", "--trace", pipe});
       },
       2, "trace-pipe: a named pipe that nobody reads"},
      {"--screenshot into a named pipe nobody reads",
       [folder] {
         const std::string pipe = folder + "/shot-pipe";
         ::mkfifo(pipe.c_str(), 0600);
         return Args({"--frames", "40", "--screenshot", "35:" + pipe});
       },
       2, "shot-pipe: a named pipe that nobody reads"},
      {"--trace with an empty name",
       [] {
         return Untraced({"--frames", "40", "--trace", ""});
       },
       2, "--trace needs a file name, not an empty one"},
      {"--record with an empty name",
       [] {
         return Args({"--frames", "40", "--record", ""});
       },
       2, "--record needs a file name, not an empty one"},
      {"--input with an empty name",
       [] {
         return Args({"--frames", "40", "--input", ""});
       },
       2, "--input needs a file name, not an empty one"},
      {"--media with an empty name",
       [] {
         GameRunSetup setup = Args({"--frames", "40", "--media", ""});
         setup.mediaRoot = "";
         return setup;
       },
       2, "--media needs a folder name, not an empty one"},
  };
  RunCases(cases);
}

TEST(HostileRun, HostileInputScriptsAreRefusedWithTheLineAndAVisibleQuote) {
  const std::vector<HostileCase> cases = {
      {"a script without line ends (/dev/zero)",
       [] {
         return Args({"--frames", "40", "--input", "/dev/zero"});
       },
       2, "/dev/zero:1: the line is longer than 4096 bytes; it starts with '\\x00\\x00", true},
      {"a megabyte-long unknown key on one line",
       [] {
         return Args({"--frames", "40", "--input",
                      ScriptFile("long-key.txt", "10 -\n5 " + std::string(1 << 20, 'K') + "\n")});
       },
       2, "long-key.txt:2: the line is longer than 4096 bytes", true},
      {"an unknown key of a thousand bytes is quoted in part",
       [] {
         return Args({"--frames", "40", "--input",
                      ScriptFile("kilo-key.txt", "5 " + std::string(1000, 'K') + "\n")});
       },
       2,
       "kilo-key.txt:1: unknown key 'KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK' (1000 bytes in "
       "all)"},
      {"a NUL byte after a key",
       [] {
         return Args({"--frames", "40", "--input",
                      ScriptFile("nul.txt", std::string("10 -\n5 Z\0\n", 10))});
       },
       2, "nul.txt:2: unknown key 'Z\\x00'"},
      {"an escape sequence in a key",
       [] {
         return Args({"--frames", "40", "--input", ScriptFile("escape.txt", "5 \x1b[31mZ\n")});
       },
       2, "escape.txt:1: unknown key '\\x1b[31mZ'"},
      {"a folder as the input script",
       [] {
         return Args({"--frames", "40", "--input", Scratch()});
       },
       2, "it is a folder"},
      {"a named pipe nobody writes to as the input script",
       [] {
         const std::string pipe = Scratch() + "/input-pipe";
         ::mkfifo(pipe.c_str(), 0600);
         return Args({"--frames", "40", "--input", pipe});
       },
       2, "input-pipe: cannot open the input script: it is a named pipe, not a file", false, 30.0},
      {"a byte-order mark anywhere but the start",
       [] {
         return Args({"--frames", "40", "--input",
                      ScriptFile("late-bom.txt",
                                 "5 Z\n\xEF\xBB\xBF"
                                 "5 Z\n")});
       },
       2,
       "late-bom.txt:2: the frame count '\xEF\xBB\xBF"
       "5'"},
  };
  RunCases(cases);
}

TEST(HostileRun, AByteOrderMarkAtTheStartOfAScriptIsSkipped) {
  const std::string plain = "170 -\n5 Z\n100 RIGHT+Z\n";
  const GameRun withMark =
      RunGame({"--frames", "300", "--input", ScriptFile("bom.txt", "\xEF\xBB\xBF" + plain)});
  const GameRun without = RunGame({"--frames", "300", "--input", ScriptFile("no-bom.txt", plain)});
  ASSERT_EQ(withMark.status, 0) << withMark.stderrText;
  ASSERT_EQ(without.status, 0) << without.stderrText;
  ASSERT_EQ(withMark.trace.size(), without.trace.size());
  for (std::size_t i = 0; i < without.trace.size(); ++i) {
    ASSERT_EQ(withMark.trace[i].text, without.trace[i].text) << i;
  }
}

TEST(HostileRun, TheWindowBuildWithoutADisplaySaysSoAndStops) {
  struct Case {
    const char* display;  // nullptr: unset
    const char* message;
  };
  const Case cases[] = {
      {nullptr, "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
      {":97", "no display to open the window on: cannot open the display ':97' (DISPLAY)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display ? c.display : "no DISPLAY");
    GameRunSetup setup;
    setup.args = {"--frames", "40", "--mute"};
    setup.headless = false;
    setup.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    if (c.display) setup.environment = {{"DISPLAY", c.display}};
    setup.timeoutSeconds = 30;
    const GameRun run = RunGame(setup);
    EXPECT_EQ(run.status, 1) << run.stderrText;
    EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << run.stderrText;
    EXPECT_TRUE(run.trace.empty());
  }
}

// The window build on SDL's dummy drivers reads the player's controller
// mapping file (only the window has controllers): whatever that file holds,
// the game starts at once and says what it skipped.
TEST(HostileRun, ControllerMappingFilesNeitherHoldUpTheStartNorGoUnsaid) {
  const std::string config = Scratch() + "/pad-config";
  fs::create_directories(config + "/chroma-canon");
  auto windowRun = [](std::vector<std::pair<std::string, std::string>> environment) {
    GameRunSetup setup = Args({"--frames", "40", "--mute"});
    setup.headless = false;
    setup.environment = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
    setup.environment.insert(setup.environment.end(), environment.begin(), environment.end());
    setup.unsetEnvironment = {"SDL_GAMECONTROLLERCONFIG_FILE", "XDG_CONFIG_HOME"};
    setup.timeoutSeconds = 60;
    return setup;
  };
  const std::vector<HostileCase> cases = {
      {"a named pipe nobody writes to, named in SDL_GAMECONTROLLERCONFIG_FILE",
       [windowRun] {
         const std::string pipe = Scratch() + "/pad-pipe";
         ::mkfifo(pipe.c_str(), 0600);
         return windowRun({{"SDL_GAMECONTROLLERCONFIG_FILE", pipe}});
       },
       0, "pad-pipe: a named pipe, not a file; its controller mappings are not used", false, 30.0},
      {"a sparse gigabyte in the player's config folder",
       [windowRun, config] {
         const std::string db = config + "/chroma-canon/gamecontrollerdb.txt";
         std::ofstream(db) << "# mappings\n";
         fs::resize_file(db, 1ull << 30);
         return windowRun({{"XDG_CONFIG_HOME", config}});
       },
       0, "gamecontrollerdb.txt: 1073741824 bytes, more than a controller mapping file may hold",
       true, 30.0},
      {"50,000 mappings of distinct pads (2.6 MB) took 39 s",
       [windowRun] {
         const std::string db = Scratch() + "/many-pads.txt";
         std::ofstream out(db);
         for (int i = 0; i < 50000; ++i) {
           char guid[33];
           std::snprintf(guid, sizeof guid, "%032x", i);
           out << guid << ",Pad " << i << ",a:b0,b:b1,platform:Linux,\n";
         }
         return windowRun({{"SDL_GAMECONTROLLERCONFIG_FILE", db}});
       },
       0, "many-pads.txt: skipped 47000 pads beyond the first 3000", true, 30.0},
      {"a missing file named in SDL_GAMECONTROLLERCONFIG_FILE",
       [windowRun] {
         return windowRun({{"SDL_GAMECONTROLLERCONFIG_FILE", Scratch() + "/no-such-db.txt"}});
       },
       0, "no-such-db.txt: No such file or directory", false, 30.0},
      {"a folder as the player's mapping file",
       [windowRun] {
         const std::string other = Scratch() + "/pad-config-folder";
         fs::create_directories(other + "/chroma-canon/gamecontrollerdb.txt");
         return windowRun({{"XDG_CONFIG_HOME", other}});
       },
       0, "gamecontrollerdb.txt: a folder, not a file", false, 30.0},
  };
  RunCases(cases);
}

// The window's fit to the screen at --scale 8 is tested under a virtual X
// server by tests/window/window_scale.sh.
TEST(HostileRun, TheScaleIsAcceptedWithinTheReadmesBoundsOnly) {
  const std::vector<HostileCase> cases = {
      {"--scale 1",
       [] {
         return Args({"--frames", "31", "--scale", "1"});
       },
       0, ""},
      {"--scale 8",
       [] {
         return Args({"--frames", "31", "--scale", "8"});
       },
       0, ""},
      {"--scale 0.25",
       [] {
         return Args({"--frames", "31", "--scale", "0.25"});
       },
       0, ""},
      {"--scale 0.2",
       [] {
         return Args({"--frames", "31", "--scale", "0.2"});
       },
       2, "--scale needs"},
      {"--scale 9",
       [] {
         return Args({"--frames", "31", "--scale", "9"});
       },
       2, "--scale needs"},
      {"--scale 0",
       [] {
         return Args({"--frames", "31", "--scale", "0"});
       },
       2, "--scale needs"},
      {"--scale -1",
       [] {
         return Args({"--frames", "31", "--scale", "-1"});
       },
       2, "--scale needs"},
      {"--scale nan",
       [] {
         return Args({"--frames", "31", "--scale", "nan"});
       },
       2, "--scale needs"},
      {"--scale without a value",
       [] {
         return Args({"--frames", "31", "--scale"});
       },
       2, "--scale needs a value"},
  };
  RunCases(cases);
}
