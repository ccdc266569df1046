// The whole program against hostile files and failing outputs: each case must
// end with its status and a message that says what went wrong, within a
// memory bound where the input could ask for much, and never hang, crash or
// succeed silently.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

#include "assets/catalog.h"
#include "platform/media_path.h"
#include "platform/stop_signals.h"
#include "support/fixture_media.h"
#include "support/game_runner.h"
#include "support/png_chunks.h"

namespace fs = std::filesystem;

namespace {

// These are the game's own spellings, with backslashes. HostMediaPath turns them into paths on
// disk, and the messages expected below use that slashed form.
constexpr const char* kTitleLogo = "media\\Images\\TITLE\\TitleRogo.png";
constexpr const char* kEffectSound = "media\\Sounds\\Effect\\teki_down.mp3";
constexpr const char* kMusic = "media\\Sounds\\BGM\\bgm_krmm2.mp3";

// A fixture run stays far below this; the hostile inputs asked for gigabytes.
constexpr long kRunMemoryKilobytes = 400 * 1024;

// A well-formed PNG that claims width x height pixels of one-bit grey and
// holds the first rows of zeros (a stored deflate block): small on disk, huge
// once decoded.
void WriteHugePng(const std::string& path, std::uint32_t width, std::uint32_t height) {
  // The five bytes after the sizes are depth 1, colour type 0 (grey) and three zeros. The braced
  // list keeps the zero bytes, which a plain literal would lose.
  const std::string ihdr = BigEndian(width) + BigEndian(height) + std::string{1, 0, 0, 0, 0};
  const std::uint16_t rowsBytes = 60000;
  // A two-byte zlib header, then a byte marking a final stored block, then its length and the
  // complement of that length, low byte first. 60000 is 0xEA60, so the four bytes are 60 EA 9F 15;
  // a decoder rejects the block if they disagree.
  std::string idat = {0x78,
                      0x01,
                      0x01,
                      static_cast<char>(rowsBytes & 0xFF),
                      static_cast<char>(rowsBytes >> 8),
                      static_cast<char>(~rowsBytes & 0xFF),
                      static_cast<char>((~rowsBytes >> 8) & 0xFF)};
  idat += std::string(rowsBytes, '\0');
  // Zeros never change a, which stays 1, while b grows by 1 for each byte to 60000, below the
  // modulus 65521. The checksum appended is therefore 0xEA600001.
  std::uint32_t a = 1, b = 0;  // Adler-32 of the zeros
  for (int i = 0; i < rowsBytes; ++i) b = (b + a) % 65521;
  idat += BigEndian((b << 16) | a);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << kPngSignature << PngChunk("IHDR", ihdr) << PngChunk("IDAT", idat) << PngChunk("IEND", "");
}

// Replaces one media file of a fresh fixture folder; returns the folder.
std::string MediaWith(const char* gamePath, const std::function<void(const std::string&)>& make) {
  const std::string root = MakeFixtureMedia(ScratchDir("hostile-media"));
  const std::string host = HostMediaPath(root, gamePath);
  // The fixture's own file has to go first: mkfifo and create_symlink fail on a name that exists,
  // and a folder could not be made there.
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
  // 33 bytes of head, 4 of length and the 7 of "tEXtabc" make 44, the file size quoted by the
  // expected message. There is no CRC and no end chunk.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << head << BigEndian(length) << "tEXtabc";
}

// Returns void because ASSERT_EQ leaves the function with a plain return. It fits MediaWith's
// second parameter, so the tables pass it by name.
void MakeFifo(const std::string& path) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// One row of a table for RunCases. The setup is a function, not a ready value, so that its files
// are made just before its own run; rows that reuse a folder would otherwise overwrite each other
// while the table is built. Rows are filled by position, so a time bound needs the empty lists
// before it written out.
struct HostileCase {
  const char* what;
  std::function<GameRunSetup()> setup;
  int status;
  const char* message;  // a part of the expected message on standard error
  bool checkMemory = false;
  // Files that exist before the run (made by `setup`) and must come out of it
  // byte for byte the same, and files that must not exist after it.
  std::vector<std::string> unchanged = {};
  std::vector<std::string> notMade = {};
  double maxSeconds = 0.0;  // a bound on the run's wall time where it used to hang; 0: none
};

// A file that cannot be opened reads as an empty string, so this alone cannot tell missing from
// empty; RunCases checks for existence separately.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

GameRunSetup Args(std::vector<std::string> args) {
  GameRunSetup setup;
  setup.args = std::move(args);
  return setup;
}

// The default of 40 frames goes past the 30 start-up presents, so a run that wrongly accepted its
// media would leave trace lines behind.
GameRunSetup Media(std::string root, std::vector<std::string> args = {"--frames", "40"}) {
  GameRunSetup setup = Args(std::move(args));
  setup.mediaRoot = std::move(root);
  return setup;
}

// Turns off the runner's own trace, for cases that pass a --trace of their own or must have none.
GameRunSetup Untraced(std::vector<std::string> args) {
  GameRunSetup setup = Args(std::move(args));
  setup.trace = false;
  return setup;
}

// The static makes ScratchDir run once, so every call gives the same folder and what one case puts
// there stays visible to the next. Cases that need a clean start take a subfolder from CaseFolder.
std::string Scratch() {
  static const std::string dir = ScratchDir("hostile");
  return dir;
}

// Binary mode and a std::string with its own length let scripts hold NUL bytes and odd line ends
// unchanged.
std::string ScriptFile(const std::string& name, const std::string& bytes) {
  const std::string path = Scratch() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

// Runs the rows in order and checks each against its expectations. The checks are EXPECTs, so one
// failing row does not hide the rest, and SCOPED_TRACE puts the row's description on each failure.
void RunCases(const std::vector<HostileCase>& cases) {
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to come before the snapshot below, because the setup creates the files that must stay
    // unchanged.
    const GameRunSetup setup = c.setup();
    std::vector<std::string> before;
    for (const std::string& path : c.unchanged) {
      // Without this, a file the setup failed to make would read as empty before and after the run
      // and pass as unchanged.
      EXPECT_TRUE(fs::exists(path)) << path;
      before.push_back(FileBytes(path));
    }
    const GameRun run = RunGame(setup);
    for (std::size_t i = 0; i < c.unchanged.size(); ++i) {
      EXPECT_EQ(FileBytes(c.unchanged[i]), before[i]) << c.unchanged[i] << " was changed";
    }
    for (const std::string& path : c.notMade) {
      // symlink_status looks at the name itself, so even a link that leads nowhere counts as made;
      // plain exists would follow it and report nothing there.
      EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path << " was made";
    }
    EXPECT_EQ(run.status, c.status) << run.stderrText;
    // An empty message matches any text, so rows that expect success can leave it empty.
    EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << run.stderrText;
    // Names and values from outside are shown with their control bytes escaped.
    EXPECT_TRUE(std::none_of(run.stderrText.begin(), run.stderrText.end(), [](char byte) {
      // The cast matters where char is signed: the bytes of the Japanese message are 0x80 and
      // above, would compare as negative and be taken for control bytes.
      return byte != '\n' && static_cast<unsigned char>(byte) < 0x20;
    })) << run.stderrText;
    // A negative peak skips the bound instead of passing or failing it on a meaningless figure.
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
         // Decoded to four bytes a pixel this would take 65535 * 65535 * 4 = 17179344900 bytes, so
         // the size has to be judged from the header before memory is asked for.
         return Media(
             MediaWith(kTitleLogo, [](const std::string& p) { WriteHugePng(p, 65535, 65535); }));
       },
       1, "65535 x 65535 pixels, far larger than any picture", true},
      {"a PNG claiming 20000 x 20000 pixels",
       [] {
         // 400 million pixels, 1.6 GB at four bytes each, is four times the memory bound, so
         // decoding it would fail the row even if the message were right.
         return Media(
             MediaWith(kTitleLogo, [](const std::string& p) { WriteHugePng(p, 20000, 20000); }));
       },
       1, "media/Images/TITLE/TitleRogo.png: 20000 x 20000 pixels", true},
      {"a PNG of one row 5000 pixels wide",
       [] {
         // Only 5000 pixels in all, so the pixel count cannot catch it; the limit of 4096 along a
         // side must.
         return Media(
             MediaWith(kTitleLogo, [](const std::string& p) { WriteHugePng(p, 5000, 1); }));
       },
       1, "5000 x 1 pixels", true},
      {"a PNG of 2048 x 2049 pixels, within the side but over the pixel count",
       [] {
         // 2048 * 2049 = 4196352 is 2048 pixels over the limit of 4194304, while both sides are
         // well within 4096.
         return Media(
             MediaWith(kTitleLogo, [](const std::string& p) { WriteHugePng(p, 2048, 2049); }));
       },
       1, "2048 x 2049 pixels", true},
      {"a huge loading picture",
       [] {
         // The loading picture is on screen during start-up, before the trace begins, and has to
         // pass the same check as the other pictures.
         return Media(MediaWith(catalog::kLoadingPicture,
                                [](const std::string& p) { WriteHugePng(p, 30000, 30000); }));
       },
       1, "media/Images/loading.png: 30000 x 30000 pixels", true},
      {"a 44-byte picture whose text chunk claims 100,000,000 bytes (the decoder looped)",
       [] {
         // The size in the header is a normal one, so the file gets past the size check and must
         // be caught by its chunk structure. The time bound of 30 seconds turns a decoder that
         // never finishes into a failure.
         return Media(MediaWith(catalog::kOpeningImages[0],
                                [](const std::string& p) { WriteCutPng(p, 100000000); }));
       },
       1,
       "media/Images/OP/OP_1.png: a damaged PNG picture: its tEXt chunk at byte 33 claims "
       "100000000 bytes, past the end of the file (44 bytes",
       true,
       {},
       {},
       30.0},
      {"a picture whose chunk claims 0x7fffffff bytes",
       [] {
         // This is the largest length the PNG format permits, so it has to be refused for running
         // past the end of the file. Adding even one to it overflows a signed 32-bit integer.
         return Media(MediaWith(catalog::kOpeningImages[0],
                                [](const std::string& p) { WriteCutPng(p, 0x7FFFFFFF); }));
       },
       1,
       "OP_1.png: a damaged PNG picture",
       true,
       {},
       {},
       30.0},
      {"the loading picture damaged the same way",
       [] {
         return Media(MediaWith(catalog::kLoadingPicture,
                                [](const std::string& p) { WriteCutPng(p, 100000000); }));
       },
       1,
       "media/Images/loading.png: a damaged PNG picture",
       true,
       {},
       {},
       30.0},
      {"a picture that is a sparse gigabyte",
       [] {
         return Media(MediaWith(kTitleLogo, [](const std::string& p) {
           // The stream is closed at the end of this statement, so the resize that follows works
           // on a finished file. It extends the file to 1073741824 bytes without storing them,
           // which makes the case quick to set up; the memory bound then shows that the file was
           // not read in.
           std::ofstream(p, std::ios::binary) << "\x89PNG";
           fs::resize_file(p, 1ull << 30);
         }));
       },
       1,
       "TitleRogo.png: 1073741824 bytes, more than a picture may hold",
       true,
       {},
       {},
       30.0},
      {"a sound effect an hour long",
       [] {
         // An hour at 44100 samples a second and four bytes a sample is 635040000 bytes, above the
         // memory bound, so the length must be found without keeping the decoded sound.
         return Media(
             MediaWith(kEffectSound, [](const std::string& p) { WriteLongMp3(p, 3600.0); }));
       },
       1,
       "teki_down.mp3: 3600 s long, longer than any sound of the game may be",
       true,
       {},
       {},
       60.0},
      {"a picture that is not a PNG",
       [] {
         return Media(MediaWith(kTitleLogo, [](const std::string& p) {
           // 202 bytes leave plenty for the length check, so the refusal has to come from the
           // signature.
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
         // The link has to be followed to what it leads to. Reading /dev/zero never reaches an
         // end, so it must be refused by kind, not by size after reading.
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
         // Tunes are checked for kind during loading too, so a bad one stops the start and not the
         // moment it would first be played.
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
  // A row holds one expected message, and the rows above use theirs for the detail. The heading is
  // checked on one more run of the first row, whose setup builds its media folder afresh.
  EXPECT_NE(run.stderrText.find("ファイルの読み込みエラー"), std::string::npos) << run.stderrText;
}

TEST(HostileRun, OutputsAreCheckedBeforeTheRunAndEveryLostWriteFailsTheRun) {
  // The status tells the two kinds of failure apart: 2 when the output could be refused before the
  // first frame, 1 when the failure showed only while running or writing. /dev/full opens normally
  // and fails on writing, so its rows end with 1.
  const std::string folder = Scratch();
  const std::vector<HostileCase> cases = {
      {"--trace onto a full disk",
       [] {
         // Untraced, so that the only --trace on the command line is the one under test. 400
         // presents give 370 lines after the 30 of start-up.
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
         // Frame 31 is the first present after start-up, well before the run's end at 40.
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
         // The folder is captured by value, so the lambda keeps its own copy for the later call
         // from RunCases.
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
         // The name is fine, so nothing can be refused at the start. The miss is known only once
         // the run has ended, which is why the status is 1 and not 2.
         return Args({"--frames", "40", "--screenshot", "500:" + folder + "/late.png"});
       },
       1, "the run ended after 40 frames, before the screenshot"},
      {"--help onto a full standard output",
       [] {
         // Output that is the whole purpose of the call must not be lost quietly: printing the
         // help to a full device has to end in failure.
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
         // The second name has an extra "./", so comparing the two as text would miss that they
         // are one file.
         return Untraced({"--frames", "40", "--trace", folder + "/both.txt", "--record",
                          folder + "/./both.txt"});
       },
       2, "--trace and --record name the same file"},
      {"--trace over the input script it replays",
       [] {
         // Writing the trace would empty the script the run is about to read, so the clash has to
         // be found before either is used.
         const std::string script = ScriptFile("replayed.txt", "10 Z\n");
         return Untraced({"--frames", "40", "--input", script, "--trace", script});
       },
       2, "--input and --trace name the same file"},
      {"two screenshots of one frame",
       [folder] {
         // Here the files differ and the frame is the same, so this is a check on the frame
         // numbers, separate from the one on file names.
         return Args({"--frames", "40", "--screenshot", "35:" + folder + "/a.png", "--screenshot",
                      "35:" + folder + "/b.png"});
       },
       2, "--screenshot 35 is asked for twice"},
      {"--record whose seed line cannot be written to standard output",
       [folder] {
         // The recording itself goes to a good file. What fails is the line that tells the player
         // the seed, which goes to standard output when no trace is written there.
         GameRunSetup setup = Args({"--frames", "40", "--record", folder + "/seeded.txt"});
         setup.standardOutput = "/dev/full";
         return setup;
       },
       1, "cannot write to standard output"},
      {"--trace into a named pipe nobody reads",
       [folder] {
         // Opening a pipe for writing normally waits for a reader. With none, the game has to say
         // so and stop instead of waiting.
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
         // The empty name is refused while the options are read, with its own message, not passed
         // on to fail as a file that cannot be opened.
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
         // The device may be opened as a script, but it never yields a line end, so the limit of
         // 4096 bytes is what stops the reading. The quoted start shows the NUL bytes in escaped
         // form.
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
         // At about 1000 bytes the line is under the limit, so it reaches the key check. The
         // message then quotes only the beginning and gives the full length.
         return Args({"--frames", "40", "--input",
                      ScriptFile("kilo-key.txt", "5 " + std::string(1000, 'K') + "\n")});
       },
       2,
       "kilo-key.txt:1: unknown key 'KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK' (1000 bytes in "
       "all)"},
      {"a NUL byte after a key",
       [] {
         // The length 10 covers "10 -", a line end, "5 Z", a NUL and a line end. Without it the
         // string would stop at the NUL and the script would be valid.
         return Args({"--frames", "40", "--input",
                      ScriptFile("nul.txt", std::string("10 -\n5 Z\0\n", 10))});
       },
       2, "nul.txt:2: unknown key 'Z\\x00'"},
      {"an escape sequence in a key",
       [] {
         // Printed raw, these bytes would switch the player's terminal to red. The escape in the
         // source ends at the bracket, which is no hex digit.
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
         // A plain open for reading would wait for a writer for ever, hence the limit of 30
         // seconds on this row.
         const std::string pipe = Scratch() + "/input-pipe";
         ::mkfifo(pipe.c_str(), 0600);
         return Args({"--frames", "40", "--input", pipe});
       },
       2,
       "input-pipe: cannot open the input script: it is a named pipe, not a file",
       false,
       {},
       {},
       30.0},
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
  // 170 + 5 + 100 = 275 frames of input, all used within the 300 of the run. The first line is the
  // one the mark would spoil: taken as part of the count 170, it would end the run with status 2.
  const std::string plain = "170 -\n5 Z\n100 RIGHT+Z\n";
  const GameRun withMark =
      RunGame({"--frames", "300", "--input", ScriptFile("bom.txt", "\xEF\xBB\xBF" + plain)});
  const GameRun without = RunGame({"--frames", "300", "--input", ScriptFile("no-bom.txt", plain)});
  ASSERT_EQ(withMark.status, 0) << withMark.stderrText;
  ASSERT_EQ(without.status, 0) << without.stderrText;
  // The loop below indexes both traces by one length, so the lengths must agree first.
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
    // SDL_VIDEODRIVER goes as well: a driver the player chose counts as wanted even if it shows
    // nothing, and would silence the message. With the display names gone, the machine's own
    // desktop cannot change the outcome.
    setup.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    // DISPLAY is also on the list of names to unset, so the second case needs the runner to apply
    // this value after the removal.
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
  // The folder is made once here; the row with the sparse file only adds the mapping file to it.
  fs::create_directories(config + "/chroma-canon");
  // Builds a run of the window version that needs no display or sound device, with the caller's
  // variables added after the two dummy drivers. Rows capture it by value, since their setups are
  // called later from RunCases.
  auto windowRun = [](std::vector<std::pair<std::string, std::string>> environment) {
    GameRunSetup setup = Args({"--frames", "40", "--mute"});
    setup.headless = false;
    setup.environment = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
    setup.environment.insert(setup.environment.end(), environment.begin(), environment.end());
    // Keeps a mapping file of whoever runs the tests from being read; each row then names its own
    // through one of these two variables.
    setup.unsetEnvironment = {"SDL_GAMECONTROLLERCONFIG_FILE", "XDG_CONFIG_HOME"};
    setup.timeoutSeconds = 60;
    return setup;
  };
  // Every row expects status 0: a mapping file that cannot be used costs the player its mappings
  // and a message, never the start of the game.
  const std::vector<HostileCase> cases = {
      {"a named pipe nobody writes to, named in SDL_GAMECONTROLLERCONFIG_FILE",
       [windowRun] {
         const std::string pipe = Scratch() + "/pad-pipe";
         ::mkfifo(pipe.c_str(), 0600);
         return windowRun({{"SDL_GAMECONTROLLERCONFIG_FILE", pipe}});
       },
       0,
       "pad-pipe: a named pipe, not a file; its controller mappings are not used",
       false,
       {},
       {},
       30.0},
      {"a sparse gigabyte in the player's config folder",
       [windowRun, config] {
         const std::string db = config + "/chroma-canon/gamecontrollerdb.txt";
         std::ofstream(db) << "# mappings\n";
         // Grows the file to 1073741824 bytes without storing them. Its first line is a valid
         // comment, so nothing but the size can be the reason, and the memory bound shows that it
         // was not read whole.
         fs::resize_file(db, 1ull << 30);
         return windowRun({{"XDG_CONFIG_HOME", config}});
       },
       0,
       "gamecontrollerdb.txt: 1073741824 bytes, more than a controller mapping file may hold",
       true,
       {},
       {},
       30.0},
      {"50,000 mappings of distinct pads (2.6 MB) took 39 s",
       [windowRun] {
         const std::string db = Scratch() + "/many-pads.txt";
         // The stream is closed when the setup returns, which is before RunCases starts the game,
         // so the game sees the complete file.
         std::ofstream out(db);
         for (int i = 0; i < 50000; ++i) {
           char guid[33];
           // The counter as 32 hex digits makes every GUID distinct, so no line replaces another:
           // 50000 pads less the 3000 kept leaves the 47000 in the message.
           std::snprintf(guid, sizeof guid, "%032x", i);
           out << guid << ",Pad " << i << ",a:b0,b:b1,platform:Linux,\n";
         }
         return windowRun({{"SDL_GAMECONTROLLERCONFIG_FILE", db}});
       },
       0,
       "many-pads.txt: skipped 47000 pads beyond the first 3000",
       true,
       {},
       {},
       30.0},
      {"a missing file named in SDL_GAMECONTROLLERCONFIG_FILE",
       [windowRun] {
         // A file the player named explicitly is reported when it is missing.
         return windowRun({{"SDL_GAMECONTROLLERCONFIG_FILE", Scratch() + "/no-such-db.txt"}});
       },
       0,
       "no-such-db.txt: No such file or directory",
       false,
       {},
       {},
       30.0},
      {"a folder as the player's mapping file",
       [windowRun] {
         const std::string other = Scratch() + "/pad-config-folder";
         // create_directories makes the last part of the path a folder too, so the mapping file's
         // own name belongs to a folder.
         fs::create_directories(other + "/chroma-canon/gamecontrollerdb.txt");
         return windowRun({{"XDG_CONFIG_HOME", other}});
       },
       0,
       "gamecontrollerdb.txt: a folder, not a file",
       false,
       {},
       {},
       30.0},
  };
  RunCases(cases);
}

// The window's fit to the screen at --scale 8 is tested under a virtual X
// server by tests/window/window_scale.sh.
TEST(HostileRun, TheScaleIsAcceptedWithinTheReadmesBoundsOnly) {
  // 0.25 and 8 are themselves accepted, while 0.2 and 9 lie just outside. 31 presents are one more
  // than start-up, so an accepted scale is carried into the first frame of the main loop.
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
         // nan deserves its own row because every comparison with it is false: a test for "too
         // small or too large" would let it through.
         return Args({"--frames", "31", "--scale", "nan"});
       },
       2, "--scale needs"},
      {"--scale without a value",
       [] {
         // The option is last on the line, so there is nothing after it to take as its value, and
         // the message differs from that for a bad value.
         return Args({"--frames", "31", "--scale"});
       },
       2, "--scale needs a value"},
  };
  RunCases(cases);
}

namespace {

// A scratch folder of its own for each case that makes files, so that a case
// cannot see another's leftovers.
std::string CaseFolder(const std::string& name) {
  const std::string folder = Scratch() + "/" + name;
  // Clears what an earlier case or an earlier run of the tests left, then makes the folder again.
  // Anything a test wants to look at afterwards has to be read before the next call with the same
  // name.
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Stands in for an output of an earlier run. It returns the path so that a setup can create the
// file and hand over its name in one expression.
std::string OldFile(const std::string& path, const std::string& bytes = "{\"old\":1}\n") {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives entries in no fixed order, so the names are sorted to be comparable
  // with a written list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(HostileRun, ARefusedStartChangesNoFile) {
  // Only the name is built here. Each setup calls CaseFolder to make the folder anew, so a file
  // expected to stay missing cannot be a leftover of the row before.
  const std::string f = Scratch() + "/refused";
  const std::vector<HostileCase> cases = {
      {"--record into a missing folder after an existing trace",
       [f] {
         CaseFolder("refused");
         OldFile(f + "/keep.json");
         // The trace is named first and is fine by itself. It must survive because the later
         // recording is refused, so no output may be emptied until all of them have been accepted.
         return Untraced(
             {"--frames", "40", "--trace", f + "/keep.json", "--record", "/nonexistent/r.txt"});
       },
       2,
       "cannot write the recording /nonexistent/r.txt",
       false,
       {f + "/keep.json"}},
      {"a bad --screenshot folder after an existing trace and recording",
       [f] {
         CaseFolder("refused");
         OldFile(f + "/keep.json");
         OldFile(f + "/keep.txt", "30 -\n5 Z\n");
         // Two good outputs come before the bad one, so both have to be given up untouched.
         return Untraced({"--frames", "40", "--trace", f + "/keep.json", "--record",
                          f + "/keep.txt", "--screenshot", "35:/nonexistent/s.png"});
       },
       2,
       "cannot write the screenshot /nonexistent/s.png",
       false,
       {f + "/keep.json", f + "/keep.txt"}},
      {"--trace onto a folder after an existing recording",
       [f] {
         CaseFolder("refused");
         OldFile(f + "/keep.txt", "30 -\n");
         // The folder of the kept file serves as the bad trace name, and the options come in the
         // other order, so the protection cannot depend on the trace being opened first.
         return Untraced({"--frames", "40", "--record", f + "/keep.txt", "--trace", f});
       },
       2,
       "is a folder",
       false,
       {f + "/keep.txt"}},
      {"a new trace beside a refused recording is not made",
       [f] {
         CaseFolder("refused");
         // No file exists beforehand here. If opening the trace created it, it has to be removed
         // again when the recording is refused.
         return Untraced(
             {"--frames", "40", "--trace", f + "/new.json", "--record", "/nonexistent/r.txt"});
       },
       2,
       "/nonexistent",
       false,
       {},
       {f + "/new.json"}},
      {"a malformed option after existing outputs",
       [f] {
         CaseFolder("refused");
         OldFile(f + "/keep.json");
         // The fault comes after a valid --trace, so the whole command line has to be read before
         // any file is touched.
         return Untraced({"--trace", f + "/keep.json", "--frames", "x"});
       },
       2,
       "--frames needs",
       false,
       {f + "/keep.json"}},
  };
  RunCases(cases);
}

TEST(HostileRun, OneFileUnderTwoNamesIsRefused) {
  const std::string f = Scratch() + "/two-names";
  const std::vector<HostileCase> cases = {
      {"--record through a dangling link to the trace",
       [f] {
         CaseFolder("two-names");
         // Neither the link's target nor the trace exists yet, so there is no file to compare. The
         // clash shows only if the link is followed to the name it would create.
         fs::create_symlink("tgt.json", f + "/lnk.json");
         return Untraced(
             {"--frames", "40", "--trace", f + "/tgt.json", "--record", f + "/lnk.json"});
       },
       2,
       "--trace and --record name the same file",
       false,
       {},
       {f + "/tgt.json"}},
      {"a screenshot through a chain of dangling links to the trace",
       [f] {
         CaseFolder("two-names");
         fs::create_symlink("tgt.json", f + "/lnk.json");
         // The second link is absolute and the first relative, so both forms have to be followed,
         // one after the other. Stopping after one step would end at lnk.json and miss the clash.
         fs::create_symlink(f + "/lnk.json", f + "/lnk2.json");
         return Untraced({"--frames", "60", "--trace", f + "/tgt.json", "--screenshot",
                          "50:" + f + "/lnk2.json"});
       },
       2,
       "--trace and --screenshot 50 name the same file",
       false,
       {},
       {f + "/tgt.json"}},
      {"--record through a link to an existing trace",
       [f] {
         CaseFolder("two-names");
         OldFile(f + "/tgt.json");
         fs::create_symlink(f + "/tgt.json", f + "/lnk.json");
         // With an existing target, opening either name for writing could empty the same file, so
         // its old content must still be there after the refusal.
         return Untraced(
             {"--frames", "40", "--trace", f + "/tgt.json", "--record", f + "/lnk.json"});
       },
       2,
       "name the same file",
       false,
       {f + "/tgt.json"}},
      {"--trace and --record both on /dev/stdout",
       [] {
         return Untraced({"--frames", "40", "--trace", "/dev/stdout", "--record", "/dev/stdout"});
       },
       2, "--trace and --record name the same file /dev/stdout"},
      {"--trace - and --record /proc/self/fd/1",
       [] {
         // Two different spellings of descriptor 1. The message quotes the second name as it was
         // typed.
         return Untraced({"--frames", "40", "--trace", "-", "--record", "/proc/self/fd/1"});
       },
       2, "--trace and --record name the same file /proc/self/fd/1"},
      {"--trace /dev/stdout and --record naming the file standard output goes to",
       [f] {
         CaseFolder("two-names");
         // The names have nothing in common: the clash exists only because descriptor 1 happens to
         // lead to out.log. It is found by asking what standard output has open.
         GameRunSetup setup =
             Untraced({"--frames", "40", "--trace", "/dev/stdout", "--record", f + "/out.log"});
         setup.standardOutput = OldFile(f + "/out.log", "old log\n");
         // Appending keeps "old log" in place when standard output is connected. Truncating it
         // there would change the file before the game could refuse, and the check for unchanged
         // files would fail.
         setup.appendToStandardOutput = true;
         return setup;
       },
       2,
       "--trace and --record name the same file",
       false,
       {f + "/out.log"}},
      {"--input read from the file named as standard output's trace",
       [f] {
         CaseFolder("two-names");
         // Here the script would be both read and added to: the trace written to standard output
         // would land at the end of the input.
         GameRunSetup setup =
             Untraced({"--frames", "40", "--trace", "-", "--input", f + "/script.txt"});
         setup.standardOutput = OldFile(f + "/script.txt", "30 -\n");
         setup.appendToStandardOutput = true;
         return setup;
       },
       2,
       "--input and --trace name the same file",
       false,
       {f + "/script.txt"}},
  };
  RunCases(cases);
}

// Standard output is written through the descriptor the game was given, so a
// trace there joins what the file already holds and the game's own lines go
// to standard error, leaving the trace whole.
TEST(HostileRun, ATraceOnStandardOutputIsWrittenThroughIt) {
  // Four spellings of standard output, which all have to behave the same.
  for (const char* name : {"-", "/dev/stdout", "/proc/self/fd/1", "/dev/fd/1"}) {
    SCOPED_TRACE(name);
    const std::string f = CaseFolder("stdout-trace");
    GameRunSetup setup = Untraced(
        {"--frames", "40", "--trace", name, "--record", f + "/run.txt", "--seed", "5", "--stats"});
    setup.standardOutput = OldFile(f + "/old.log", "an older line\n");
    setup.appendToStandardOutput = true;
    const GameRun run = RunGame(setup);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    std::istringstream lines(FileBytes(f + "/old.log"));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    // The older line is still first, so the trace was added behind it and the file was not
    // reopened and emptied under its name.
    EXPECT_EQ(line, "an older line");
    int traceLines = 0;
    while (std::getline(lines, line)) {
      // Every line after the first must be a trace line. The seed line or the statistics turning
      // up on standard output would fail here, since they do not begin like one.
      EXPECT_EQ(line.rfind("{\"frame\":", 0), 0u) << line;
      EXPECT_EQ(line.back(), '}') << line;
      ++traceLines;
    }
    // 40 presents less the 30 of start-up, which write no trace line.
    EXPECT_EQ(traceLines, 40 - 30);
    // The two lines meant for the player still appear, only on standard error.
    EXPECT_NE(run.stderrText.find("recording with --seed 5"), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("frames shown 40"), std::string::npos) << run.stderrText;
  }
}

TEST(HostileRun, WritesThatFailAsSignalsAreReportedAndFailTheRun) {
  // By default SIGPIPE and SIGXFSZ kill a process on the spot, with no message. The expected
  // status 1 and the reason in words show that the failed write came back to the game as an error
  // instead.
  const std::string f = Scratch() + "/write-signals";
  const std::vector<HostileCase> cases = {
      {"--help into a pipe whose reader left",
       [] {
         GameRunSetup setup = Untraced({"--help"});
         setup.standardOutputReaderGone = true;
         return setup;
       },
       1, "cannot write to standard output: Broken pipe"},
      {"--version into a pipe whose reader left",
       [] {
         GameRunSetup setup = Untraced({"--version"});
         setup.standardOutputReaderGone = true;
         return setup;
       },
       1, "cannot write to standard output: Broken pipe"},
      {"a trace into a pipe whose reader left ends a long run",
       [] {
         // So many frames cannot finish within the 60 seconds allowed, so a prompt end shows that
         // the lost trace stopped the run.
         GameRunSetup setup = Untraced({"--frames", "100000000", "--trace", "-"});
         setup.standardOutputReaderGone = true;
         setup.timeoutSeconds = 60;
         return setup;
       },
       1, "cannot write the trace -: Broken pipe"},
      {"a trace beyond the file size limit ends a long run",
       [f] {
         CaseFolder("write-signals");
         GameRunSetup setup = Untraced({"--frames", "100000000", "--trace", f + "/big.json"});
         setup.shellPrefix = "ulimit -f 40; ";  // 20 KB in the shell's 512-byte blocks
         setup.timeoutSeconds = 60;
         return setup;
       },
       1, "big.json: File too large"},
      {"a recording beyond the file size limit",
       [f] {
         CaseFolder("write-signals");
         std::string script;
         // The keys change on each frame, so neighbouring frames cannot share a line in the
         // recording. 6000 lines of four bytes are about 24000 bytes, far over the 1024 that two
         // blocks of 512 allow.
         for (int i = 0; i < 3000; ++i) script += "1 Z\n1 X\n";
         GameRunSetup setup =
             Untraced({"--frames", "6000", "--input", ScriptFile("alternating.txt", script),
                       "--record", f + "/run.txt"});
         setup.shellPrefix = "ulimit -f 2; ";
         return setup;
       },
       1, "run.txt: File too large"},
      {"a screenshot beyond the file size limit leaves the older picture and no partial one",
       [f] {
         CaseFolder("write-signals");
         // These 16 bytes fit the limit, unlike the new picture. Since they must survive, the
         // picture cannot be written straight over the old name.
         OldFile(f + "/shot.png", "an older picture");
         GameRunSetup setup = Untraced({"--frames", "40", "--screenshot", "35:" + f + "/shot.png"});
         setup.shellPrefix = "ulimit -f 1; ";
         return setup;
       },
       1,
       "shot.png: File too large",
       false,
       {f + "/shot.png"}},
  };
  // Each of the last rows empties the folder first, so what the check below finds comes from the
  // screenshot row alone.
  RunCases(cases);
  // Nothing is left under a temporary name.
  EXPECT_EQ(FilesIn(f), (std::vector<std::string>{"shot.png"}));
}

TEST(HostileRun, NamesWithControlBytesAreShownEscaped) {
  const std::vector<HostileCase> cases = {
      {"a trace name with a newline in a missing folder",
       [] {
         // A raw newline would split the message in two and could make the second half look like a
         // message of its own. RunCases also checks that no control byte but the line end reaches
         // standard error.
         return Untraced({"--frames", "40", "--trace", "/nonexistent/a\nb.json"});
       },
       2, "cannot write the trace /nonexistent/a\\x0ab.json: the folder /nonexistent does not"},
      {"a screenshot name with an escape sequence, never reached",
       [] {
         // The name is valid and the frame is never reached, so the escaping is tested on the
         // message at the end of a run and not only on those at its start.
         return Args(
             {"--frames", "40", "--screenshot", "500:" + Scratch() + "/\x1b[31mred\x1b[0m.png"});
       },
       1, "/\\x1b[31mred\\x1b[0m.png"},
      {"an input script name with a newline",
       [] {
         return Args({"--frames", "40", "--input", Scratch() + "/no\nscript.txt"});
       },
       2, "no\\x0ascript.txt: cannot open the input script"},
      {"a media folder with a newline in its name, holding a pipe for a picture",
       [] {
         // The newline is in the folder, not in the file's name. The pipe inside makes loading
         // fail, which brings the full path into the message.
         const std::string root = MakeFixtureMedia(ScratchDir("hostile\nmedia"));
         const std::string host = HostMediaPath(root, kTitleLogo);
         fs::remove(host);
         MakeFifo(host);
         return Media(root);
       },
       1, "hostile\\x0amedia"},
      {"an unknown option with a carriage return",
       [] {
         // A raw carriage return would move the cursor back and let later text overwrite the start
         // of the line.
         return Args({"--frames", "40", "--fast\r"});
       },
       2, "unknown option '--fast\\x0d'"},
  };
  RunCases(cases);
}

namespace {

// The number after "frames shown " in a --stats line.
int FramesShown(const std::string& statsText) {
  const std::string label = "frames shown ";
  const auto at = statsText.find(label);
  // -1 stands for a missing label and cannot be mistaken for a real count. atoi stops at the first
  // character that is no digit, so text after the number does no harm.
  return at == std::string::npos ? -1 : std::atoi(statsText.c_str() + at + label.size());
}

}  // namespace

// --frames N ends the run after the N-th present, whether it falls in the
// start-up frames, the main loop or a story's page turn, as a closed window
// does.
TEST(HostileRun, TheRunEndsAfterTheNthPresentWhereverItFalls) {
  // The title takes the decide button at script frame 143, the opening's page
  // turn runs from the present after the next one for 57 presents.
  const std::string toAPageTurn = WriteScript("to-a-page-turn.txt", "30 -\n113 -\n1 Z\n1 RIGHT\n");
  struct Case {
    int shown;
    std::string input;
  };
  // 1, 5 and 30 end inside start-up, 31 is the first frame of the main loop, 100 is well into the
  // title and 170 falls in the page turn the script leads to.
  const Case cases[] = {{1, ""}, {5, ""}, {30, ""}, {31, ""}, {100, ""}, {170, toAPageTurn}};
  for (const Case& c : cases) {
    const std::string last = std::to_string(c.shown);
    SCOPED_TRACE(last);
    std::vector<std::string> args = {"--frames", last};
    if (!c.input.empty()) args.insert(args.end(), {"--input", c.input});
    // The frames the run must hold: those of a longer run up to the N-th present.
    std::vector<std::string> reference = args;
    // Index 1 is the value after --frames, so args has to begin with that pair. 300 goes beyond
    // every limit in the table.
    reference[1] = "300";
    std::vector<std::string> expected;
    for (const TraceLine& line : RunGame(reference).trace) {
      // The limit counts presents, not frames, so lines are chosen by their present number. For 1,
      // 5 and 30 nothing is chosen and the run must have an empty trace.
      if (line.Num("present") <= c.shown) expected.push_back(line.text);
    }
    if (!c.input.empty()) {
      ASSERT_FALSE(expected.empty());
      // A page turn presents without writing trace lines, so the last line before the limit must
      // lie more than one present back. If the script's timing shifted, this would fail instead of
      // quietly testing the main loop again.
      EXPECT_LT(TraceLine{expected.back()}.Num("present"), c.shown - 1) << "inside a page turn";
    }

    const std::string f = CaseFolder("frame-limit");
    const std::string next = std::to_string(c.shown + 1);
    args.insert(args.end(), {"--stats", "--screenshot", last + ":" + f + "/last.png"});
    GameRunSetup setup = Args(args);
    // No trace goes to standard output here, so the --stats line is written there and can be read
    // back from the file.
    setup.standardOutput = f + "/stats.txt";
    const GameRun run = RunGame(setup);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(FramesShown(FileBytes(f + "/stats.txt")), c.shown);
    ASSERT_EQ(run.trace.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(run.trace[i].text, expected[i]);
    // The last present of the run can still be saved: the limit takes effect after it, not before.
    EXPECT_TRUE(fs::exists(f + "/last.png"));

    // A screenshot of the frame after the last is one the run never reached.
    args.insert(args.end(), {"--screenshot", next + ":" + f + "/after.png"});
    // The arguments still hold the first screenshot, so this run saves one picture and misses the
    // other. The miss alone has to make the status 1.
    setup = Args(args);
    setup.standardOutput = f + "/stats.txt";
    const GameRun beyond = RunGame(setup);
    EXPECT_EQ(beyond.status, 1);
    EXPECT_NE(
        beyond.stderrText.find("the run ended after " + last + " frames, before the screenshot"),
        std::string::npos)
        << beyond.stderrText;
    EXPECT_FALSE(fs::exists(f + "/after.png"));
  }
}

namespace {

// Keys that change every few frames, so that a recording has many lines,
// and never decide anything on the title, so that the game runs on.
std::string ChangingKeysScript() {
  std::string script = "30 -\n";
  const char* keys[] = {"RIGHT", "UP+SHIFT", "LEFT", "DOWN", "-", "SHIFT"};
  // Holds last 3 to 9 frames and the six key sets take turns, so neighbouring lines always differ.
  // With the opening 30 frames the script covers 18024 frames.
  for (int i = 0; i < 3000; ++i) script += std::to_string(3 + i % 7) + " " + keys[i % 6] + "\n";
  return script;
}

bool HoldsWholeLines(const std::string& text) {
  // The line end has to be checked first, because getline returns a last line the same way with or
  // without one. An empty text is refused too: no lines at all do not count as whole.
  if (text.empty() || text.back() != '\n') return false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Testing for an empty line first keeps front and back from being called on an empty string.
    if (line.empty() || line.front() != '{' || line.back() != '}') return false;
  }
  return true;
}

}  // namespace

// A signal that asks the game to stop ends a long headless run after its
// current frame: the trace holds whole lines, the recording replays to the
// same trace, and the status is 128 + the signal. The signals of a failed
// write are ignored when sent on their own.
TEST(HostileRun, StopSignalsEndTheRunWithEveryOutputWhole) {
  const std::string script = WriteScript("changing-keys.txt", ChangingKeysScript());
  struct Case {
    int signal;
    const char* name;
    bool stops;
  };
  // The last two signals are those of a failed write. They arrive here without any write having
  // failed, so the game must run on.
  const Case cases[] = {
      {SIGHUP, "SIGHUP", true},    {SIGINT, "SIGINT", true},    {SIGTERM, "SIGTERM", true},
      {SIGQUIT, "SIGQUIT", true},  {SIGUSR1, "SIGUSR1", true},  {SIGUSR2, "SIGUSR2", true},
      {SIGPIPE, "SIGPIPE", false}, {SIGXFSZ, "SIGXFSZ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string f = CaseFolder("stop-signal");
    // The frame count is far beyond what the test waits for, so the signal decides when the run
    // ends. The fixed seed is needed for the replay below.
    const RunningGame game = StartGame(
        {"--frames", "100000000", "--seed", "9", "--input", script, "--record", f + "/run.txt"});
    ASSERT_GT(game.pid, 0);
    // Waits until at least 500 lines are written, asking every 10 ms for at most 3000 rounds,
    // about 30 seconds of sleep. If the game is too slow the signal is sent anyway and the line
    // count below fails the test.
    for (int waited = 0; TraceLinesSoFar(game) < 500 && waited < 3000; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(::kill(game.pid, c.signal), 0);
    if (!c.stops) {
      // Still running a while later; then stopped as any run is.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      // Signal 0 delivers nothing and only asks whether the process exists. The status expected
      // below, 128 + 15 = 143, then shows that SIGTERM ended the run and not the signal sent
      // before it.
      EXPECT_EQ(::kill(game.pid, 0), 0);
      ::kill(game.pid, SIGTERM);
    }
    const int expected = c.stops ? c.signal : SIGTERM;
    const EndedGame ended = WaitForGame(game, 60);
    // The game has to end by its own exit after finishing its outputs. A death by the signal
    // itself would show here, although a shell would report the same 128 + signal.
    EXPECT_EQ(ended.killedBy, 0);
    EXPECT_EQ(ended.status, 128 + expected) << ended.stderrText;
    EXPECT_NE(ended.stderrText.find(std::string("stopped by ") + StopSignalName(expected)),
              std::string::npos)
        << ended.stderrText;
    // Asserted because the lines are taken apart below, where a half-written last line would only
    // cause confusing mismatches.
    ASSERT_TRUE(HoldsWholeLines(ended.traceText));
    std::vector<std::string> lines;
    std::istringstream in(ended.traceText);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 500u);

    // The recording replays to the same trace, frame for frame.
    const std::string lastPresent = TraceLine{lines.back()}.Text("present");
    // The replay stops at the present of the last trace line, so both traces should be equally
    // long: with 30 start-up presents and no page turn, a last present of 530 means 500 lines. The
    // original script is not passed; the recording alone must supply the keys.
    const GameRun replay =
        RunGame({"--frames", lastPresent, "--seed", "9", "--input", f + "/run.txt"});
    ASSERT_EQ(replay.status, 0) << replay.stderrText;
    ASSERT_EQ(replay.trace.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(replay.trace[i].text, lines[i]) << i;
  }
}
