// The checks that keep hostile files out before the game decodes them: picture
// headers and chunks, files that are not regular files, controller mapping
// lines, output paths and the missing display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/output_file.h"
#include "platform/display_check.h"
#include "platform/output_target.h"
#include "platform/pad_mapping_file.h"
#include "platform/picture_file.h"
#include "platform/regular_file.h"
#include "support/fixture_media.h"
#include "support/png_chunks.h"

namespace fs = std::filesystem;

namespace {

// Builds the 13 data bytes of a PNG header: width and height at four bytes each, then depth 8,
// colour type 6 (RGBA) and three zero bytes. The explicit length 5 keeps those zeros, which would
// otherwise end the literal.
std::string Ihdr(std::uint32_t width, std::uint32_t height) {
  return PngChunk("IHDR", BigEndian(width) + BigEndian(height) + std::string("\x08\x06\0\0\0", 5));
}

// A whole chunk structure around a header: its pixel data is not decoded by
// the check, only framed.
std::string PngOf(std::uint32_t width, std::uint32_t height) {
  return kPngSignature + Ihdr(width, height) + PngChunk("IDAT", "pixels") + PngChunk("IEND", "");
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The unnamed stream is destroyed at the end of the statement, so the bytes are flushed and the
  // file closed before a caller opens it again.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void WritePngHeader(const std::string& path, std::uint32_t width, std::uint32_t height) {
  WriteFile(path, PngOf(width, height));
}

}  // namespace

// Two limits are probed from both sides: 4096 pixels along a side and 4096 * 1024 = 4194304 pixels
// in all. 4097 x 1 breaks only the first, 4096 x 1025 = 4198400 only the second.
TEST(PictureFile, SizesFromTheHeaderAreAcceptedUpToTheBound) {
  const std::string dir = ScratchDir("picture-file");
  struct Case {
    std::uint32_t width, height;
    const char* fault;  // nullptr: accepted
  };
  // The largest sizes guard the arithmetic as well as the limits. 0xFFFFFFFF squared wraps to 1 in
  // 32 bits, so a pixel count taken in that width would pass, and the message must show the side
  // as 4294967295, not as a negative number.
  const Case cases[] = {
      {1024, 768, nullptr},
      {4096, 1024, nullptr},  // exactly the pixel bound
      {1, 4096, nullptr},
      {4097, 1, "4097 x 1 pixels, far larger"},
      {1, 4097, "1 x 4097 pixels"},
      {4096, 1025, "4096 x 1025 pixels"},
      {65535, 65535, "65535 x 65535 pixels"},
      {0xFFFFFFFFu, 0xFFFFFFFFu, "4294967295 x 4294967295 pixels"},
      {0, 16, "a picture of no pixels"},
  };
  for (const Case& c : cases) {
    // One name serves all rows, because WriteFile truncates what the row before left there.
    const std::string path = dir + "/p.png";
    WritePngHeader(path, c.width, c.height);
    const auto fault = PictureFileFault(path);
    if (!c.fault) {
      // GoogleTest evaluates the streamed part only when the expectation fails, and here it fails
      // only if fault holds a value, so *fault never reads an empty optional.
      EXPECT_FALSE(fault) << c.width << "x" << c.height << ": " << *fault;
    } else {
      // Must be an ASSERT: the next line dereferences fault.
      ASSERT_TRUE(fault) << c.width << "x" << c.height;
      EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
    }
  }
  // A real picture, written by SDL_image, reads the same.
  WriteTwoColorPng(dir + "/real.png", 37, 11, 0x102030, 0x405060);
  EXPECT_FALSE(PictureFileFault(dir + "/real.png"));
}

// Separates two layers. ReadRegularFile judges only whether the path is a regular file within the
// size bound, while PictureFileFault also looks at the content. The first two rows therefore fail
// as pictures but are read without complaint as plain files.
TEST(PictureFile, FilesThatAreNoPngOrNoFileAreRefusedWithTheReason) {
  const std::string dir = ScratchDir("picture-file-kinds");
  std::ofstream(dir + "/short.png", std::ios::binary) << "\x89PNG\r\n";
  // At 66 bytes this is long enough to get past the length check, so it is refused for its missing
  // signature. The 6 bytes of short.png do not even fill the 8-byte signature.
  std::ofstream(dir + "/bitmap.png", std::ios::binary) << "BM" << std::string(64, '\0');
  fs::create_directory(dir + "/folder.png");
  // Opening a pipe for reading normally blocks until a writer comes, so a check that opened it
  // carelessly would hang this test instead of failing it.
  ASSERT_EQ(::mkfifo((dir + "/pipe.png").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* fault;
    bool mediaFault;  // refused as a media file too, not only as a picture
  };
  const Case cases[] = {
      {dir + "/short.png", "too short for a PNG picture", false},
      {dir + "/bitmap.png", "not a PNG picture", false},
      {dir + "/folder.png", "a folder, not a file", true},
      {dir + "/pipe.png", "a named pipe, not a file", true},
      {"/dev/zero", "a device, not a file", true},
      {dir + "/missing.png", "No such file or directory", true},
  };
  for (const Case& c : cases) {
    const auto fault = PictureFileFault(c.path);
    ASSERT_TRUE(fault) << c.path;
    // The whole text is compared, not a part, so nothing may be added before or after the reason.
    EXPECT_EQ(*fault, c.fault) << c.path;
    std::string bytes;
    EXPECT_EQ(ReadRegularFile(c.path, 1024, "a picture", bytes).has_value(), c.mediaFault)
        << c.path;
  }
}

TEST(OutputPath, FaultsAreFoundWithoutCreatingAnything) {
  const std::string dir = ScratchDir("output-path");
  std::ofstream(dir + "/existing.png") << "old";
  struct Case {
    std::string path;
    const char* fault;  // nullptr: writable
  };
  // The last row has a regular file where a folder is needed; it gets the same reason as a folder
  // that is missing.
  const Case cases[] = {
      {dir + "/new.png", nullptr},
      {dir + "/existing.png", nullptr},
      {"/dev/full", nullptr},  // writable; the write fails later and is reported then
      {dir, "is a folder"},
      {dir + "/missing/new.png", "does not exist"},
      {dir + "/existing.png/new.png", "does not exist"},
  };
  for (const Case& c : cases) {
    const auto fault = OutputPathFault(c.path);
    if (!c.fault) {
      EXPECT_FALSE(fault) << c.path << ": " << *fault;
    } else {
      ASSERT_TRUE(fault) << c.path;
      EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
    }
  }
  // Looked at after the loop, when new.png has already been found writable: answering the question
  // must not create the file.
  EXPECT_FALSE(fs::exists(dir + "/new.png"));
}

TEST(OutputFile, AFullDiskIsReportedAtTheFirstLostWriteAndAtClose) {
  OutputFile file;
  std::string error;
  ASSERT_TRUE(file.Open("/dev/full", "the trace", error)) << error;
  bool reported = false;
  // The stream is buffered, so early lines seem to succeed and Check has to be asked after each
  // one. All 10000 lines come to 148890 bytes; if the failure were never noticed the loop would
  // still end, with reported false.
  for (int line = 0; line < 10000 && !reported; ++line) {
    file.Stream() << "{\"frame\":" << line << "}\n";
    reported = !file.Check();
  }
  EXPECT_TRUE(reported);
  // A failure already seen by Check must not be forgotten: Close reports it again.
  EXPECT_FALSE(file.Close());

  // A small output that fits the buffer fails only when it is closed.
  OutputFile small;
  ASSERT_TRUE(small.Open("/dev/full", "the recording", error));
  small.Stream() << "1 Z\n";
  EXPECT_TRUE(small.Check());
  EXPECT_FALSE(small.Close());

  OutputFile fine;
  const std::string path = ScratchDir("output-file") + "/ok.txt";
  ASSERT_TRUE(fine.Open(path, "the recording", error));
  fine.Stream() << "1 Z\n";
  EXPECT_TRUE(fine.Close());
  // The size is read only after Close, when the buffered four bytes have reached the file.
  EXPECT_EQ(fs::file_size(path), 4u);
}

// NoDisplayFault takes the driver in use, whether the player asked for it, and the display names
// from the environment. A fault needs an off-screen driver, or none, that was not asked for; the
// display names then only decide the wording.
TEST(DisplayCheck, OffScreenDriversShowNothingUnlessThePlayerChoseThem) {
  struct Case {
    const char* driver;
    bool chosen;
    NamedDisplays named;
    const char* fault;  // nullptr: the window shows
  };
  const char* none = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  // An empty display name counts as unset, as the dummy row with two empty strings shows. When
  // both names are set, the message has to mention both.
  const Case cases[] = {
      {"x11", false, {":0", nullptr}, nullptr},
      {"wayland", false, {nullptr, "wayland-0"}, nullptr},
      {"KMSDRM", false, {}, nullptr},
      {"offscreen", false, {}, none},
      {"dummy", false, {"", ""}, none},
      {nullptr, false, {}, none},
      {"offscreen", true, {}, nullptr},
      {"dummy", true, {}, nullptr},
      {"offscreen", false, {":97", nullptr}, "cannot open the display ':97' (DISPLAY)"},
      {"offscreen",
       false,
       {nullptr, "wayland-9"},
       "cannot open the display 'wayland-9' (WAYLAND_DISPLAY)"},
      {"dummy",
       false,
       {":97", "wayland-9"},
       "cannot open the display ':97' (DISPLAY) nor 'wayland-9' (WAYLAND_DISPLAY)"},
  };
  for (const Case& c : cases) {
    const auto fault = NoDisplayFault(c.driver, c.chosen, c.named);
    // A null driver or display name is replaced before it reaches std::string, which must not be
    // built from a null pointer.
    const std::string what = std::string(c.driver ? c.driver : "none") + " " +
                             (c.named.x11 ? c.named.x11 : "-") + " " +
                             (c.named.wayland ? c.named.wayland : "-");
    if (!c.fault) {
      EXPECT_FALSE(fault) << what << ": " << *fault;
    } else {
      ASSERT_TRUE(fault) << what;
      EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
      // Whatever the cause, the message has to point the player to the option that needs no
      // display.
      EXPECT_NE(fault->find("--headless"), std::string::npos) << *fault;
    }
  }
}

TEST(PictureFile, DamagedOrTruncatedChunksAreRefusedBeforeTheDecoder) {
  const std::string good = PngOf(16, 16);
  // 8 bytes of signature, 4 of length, 4 of type, 13 of data and 4 of CRC make 33, so the next
  // chunk starts at byte 33, the offset the messages below quote.
  const std::string header = kPngSignature + Ihdr(16, 16);  // 33 bytes
  const std::string idat = PngChunk("IDAT", "pixels");
  const std::string iend = PngChunk("IEND", "");
  std::string badCrc = good;
  // Past the header come 4 bytes of length and 4 of type, so + 9 is the second byte of "pixels":
  // 'i' (0x69) becomes 'I' (0x49). The length and the stored CRC stay as they were, so only the
  // CRC comparison can notice.
  badCrc[header.size() + 9] ^= 0x20;  // a byte of the pixel data
  struct Case {
    const char* what;
    std::string bytes;
    const char* fault;  // nullptr: accepted
  };
  // Each refused row expects the wording of one particular check, so a picture turned away for
  // another reason fails the test. The 44 bytes in the first oversized claim are 33 + 4 + 4 + 3.
  // The last row has the right length and a CRC field of zero, which leaves its CRC as the only
  // fault.
  const Case cases[] = {
      {"a whole picture", good, nullptr},
      {"a text chunk before the pixels", header + PngChunk("tEXt", "Title\0x") + idat + iend,
       nullptr},
      {"pixels in two chunks in a row", header + idat + idat + iend, nullptr},
      {"a text chunk claiming 100,000,000 bytes (the decoder looped for ever)",
       header + BigEndian(100000000) + "tEXt" + "abc",
       "its tEXt chunk at byte 33 claims 100000000 bytes, past the end of the file (44 bytes"},
      {"a chunk claiming 0x7fffffff bytes", header + BigEndian(0x7FFFFFFF) + "tEXt" + "abc",
       "claims 2147483647 bytes"},
      {"a chunk claiming more than PNG allows", header + BigEndian(0xFFFFFFFF) + "IDAT" + "abc",
       "claims 4294967295 bytes"},
      {"a pixel byte changed", badCrc, "its IDAT chunk at byte 33 fails its CRC"},
      {"cut inside the pixel data", good.substr(0, header.size() + 10), "past the end"},
      {"cut inside a chunk's header", header + idat + "\0\0", "without its IEND chunk"},
      {"cut before the end chunk", header + idat, "without its IEND chunk"},
      {"no pixel data", header + iend, "no IDAT chunk"},
      {"an end chunk that is not empty", header + idat + PngChunk("IEND", "x"), "is not empty"},
      {"bytes after the end chunk", good + "trailing", "8 bytes after its IEND chunk"},
      {"a chunk type that is no name", header + PngChunk("ID1T", "pixels") + iend, "no chunk type"},
      {"a header chunk of the wrong length",
       kPngSignature + PngChunk("IHDR", BigEndian(16) + BigEndian(16) + std::string(4, '\0')) +
           idat + iend,
       "holds 12 bytes, not 13"},
      {"a second header", header + Ihdr(16, 16) + idat + iend, "is a second IHDR"},
      {"pixel data split by another chunk", header + idat + PngChunk("tEXt", "a") + idat + iend,
       "is apart from the other IDAT chunks"},
      {"a header whose CRC is wrong",
       kPngSignature + BigEndian(13) + "IHDR" + BigEndian(16) + BigEndian(16) +
           std::string("\x08\x06\0\0\0", 5) + BigEndian(0) + idat + iend,
       "its IHDR chunk at byte 8 fails its CRC"},
  };
  for (const Case& c : cases) {
    const auto fault = PngBytesFault(c.bytes);
    if (!c.fault) {
      EXPECT_FALSE(fault) << c.what << ": " << *fault;
    } else {
      ASSERT_TRUE(fault) << c.what;
      EXPECT_NE(fault->find(c.fault), std::string::npos) << c.what << ": " << *fault;
      // rfind with position 0 can match only at the start, so this tests for a prefix. Files that
      // are no PNG at all are worded differently and are exempt.
      if (fault->find("not a PNG") == std::string::npos) {
        EXPECT_EQ(fault->rfind("a damaged PNG picture: ", 0), 0u) << *fault;
      }
    }
  }
}

TEST(PictureFile, EveryCutAndEveryChangedByteOfARealPictureIsRefused) {
  // A picture written by SDL_image: every chunk is framed by its length and
  // guarded by its CRC, so no single damage gets through to the decoder.
  const std::string path = ScratchDir("picture-damage") + "/real.png";
  WriteTwoColorPng(path, 9, 7, 0x102030, 0x405060);
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as the declaration
  // of a function.
  const std::string real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The untouched picture must pass first; otherwise the refusals below would prove nothing about
  // the damage.
  ASSERT_FALSE(PngBytesFault(real));
  // Stops one byte short of the full size, so each length tried really is a cut, starting from an
  // empty file.
  for (std::size_t size = 0; size < real.size(); ++size) {
    EXPECT_TRUE(PngBytesFault(real.substr(0, size))) << "cut to " << size << " bytes";
  }
  for (std::size_t at = 0; at < real.size(); ++at) {
    // The lowest and the highest bit are flipped in turn, at every offset: signature, lengths,
    // type names, data and CRCs alike.
    for (const int flip : {0x01, 0x80}) {
      std::string damaged = real;
      damaged[at] = static_cast<char>(damaged[at] ^ flip);
      EXPECT_TRUE(PngBytesFault(damaged)) << "byte " << at << " ^ " << flip;
    }
  }
}

TEST(RegularFile, OnlyRegularFilesWithinTheBoundAreRead) {
  const std::string dir = ScratchDir("regular-file");
  WriteFile(dir + "/small.txt", "twelve bytes");
  ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::size_t bound;
    const char* fault;  // nullptr: read
  };
  // The bound is inclusive: twelve bytes pass at 12 and are refused at 11.
  const Case cases[] = {
      {dir + "/small.txt", 12, nullptr},
      {dir + "/small.txt", 11, "12 bytes, more than a test file may hold (at most 11)"},
      {dir + "/pipe", 100, "a named pipe, not a file"},  // no writer: must not wait for one
      {dir, 100, "a folder, not a file"},
      {"/dev/zero", 100, "a device, not a file"},
      {dir + "/missing", 100, "No such file or directory"},
  };
  for (const Case& c : cases) {
    // Starts out filled so that both outcomes show: a successful read must replace the old text,
    // and a refusal must clear it rather than leave stale bytes for the caller.
    std::string bytes = "old";
    const auto fault = ReadRegularFile(c.path, c.bound, "a test file", bytes);
    if (!c.fault) {
      EXPECT_FALSE(fault) << c.path << ": " << *fault;
      EXPECT_EQ(bytes, "twelve bytes");
    } else {
      ASSERT_TRUE(fault) << c.path;
      EXPECT_EQ(*fault, c.fault);
      EXPECT_TRUE(bytes.empty());
    }
  }
}

// Each mapping line opens with a pad's GUID of 32 hex digits. ReadPadMappingLines picks the lines
// to use, and DescribeSkippedPadMappings puts into words what was dropped, so each row checks the
// pair together.
TEST(PadMappingFile, LinesAreFilteredByPlatformOnceAPadAndBounded) {
  const std::string pad1 = "03000000341200007856000000000000";
  const std::string pad2 = "030000005e0400008e02000010010000";
  const std::string linux1 = pad1 + ",stick,a:b2,b:b3,platform:Linux,";
  const std::string linux1Again = pad1 + ",stick again,a:b0,platform:Linux,";
  const std::string windows2 = pad2 + ",pad,a:b0,platform:Windows,";
  const std::string anywhere2 = pad2 + ",pad,a:b0,";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> mappings;
    const char* skipped;  // a part of the description of what was skipped
  };
  // Rows with an empty last field demand silence: comments, blank lines, other systems' lines and
  // replaced duplicates are dropped unsaid. Only malformed, overlong or surplus lines are
  // reported. GUIDs are matched without regard to case, yet the winning line is kept exactly as
  // written. The row with a NUL needs the explicit length 3, or its string would be empty.
  const Case cases[] = {
      {"comments and blank lines", "# mine\n\n   \n#" + linux1 + "\n", {}, ""},
      {"a line for this system", linux1 + "\n", {linux1}, ""},
      {"a line ending in CR LF", linux1 + "\r\n", {linux1}, ""},
      {"no line end at the end", linux1, {linux1}, ""},
      {"another system's line", windows2 + "\n" + linux1 + "\n", {linux1}, ""},
      {"platform names in any case",
       pad1 + ",s,a:b0,platform:linux,\n",
       {pad1 + ",s,a:b0,platform:linux,"},
       ""},
      {"a line without a platform is for every system", anywhere2 + "\n", {anywhere2}, ""},
      {"the last line of a pad wins, in the place of the first",
       linux1 + "\n" + anywhere2 + "\n" + linux1Again + "\n",
       {linux1Again, anywhere2},
       ""},
      {"GUIDs differing only in case are one pad",
       anywhere2 + "\n" + "030000005E0400008E02000010010000,up,a:b1,\n",
       {"030000005E0400008E02000010010000,up,a:b1,"},
       ""},
      {"lines that are no mapping",
       "garbage\n,name,a:b0,\nGUIDONLY,\n" + linux1 + "\n",
       {linux1},
       "3 lines that are no mapping"},
      {"a line over the length bound",
       std::string(5000, 'x') + ",n,a:b0,\n" + linux1,
       {linux1},
       "1 line longer than 4096 bytes"},
      {"NUL bytes and foreign bytes stay within their line",
       std::string("\0\xff\n", 3) + linux1 + "\n",
       {linux1},
       "1 line that is no mapping"},
  };
  for (const Case& c : cases) {
    // The platform is passed in, so the result does not depend on the system the test runs on.
    const PadMappingLines lines = ReadPadMappingLines(c.text, "Linux");
    EXPECT_EQ(lines.mappings, c.mappings) << c.what;
    const std::string skipped = DescribeSkippedPadMappings(lines);
    // Searching for an empty text succeeds in any string, so silence has to be checked by
    // equality.
    if (*c.skipped == '\0') {
      EXPECT_EQ(skipped, "") << c.what;
    } else {
      EXPECT_NE(skipped.find(c.skipped), std::string::npos) << c.what << ": " << skipped;
    }
  }

  // A database of more pads than any real one keeps the first ones only.
  std::string many;
  for (std::size_t i = 0; i < kMaxPadMappings + 5; ++i) {
    // 32 digits and the closing NUL. The zero-padded counter gives each line its own GUID, so none
    // replaces another.
    char guid[33];
    std::snprintf(guid, sizeof guid, "%032zx", i);
    many += std::string(guid) + ",pad,a:b0,platform:Linux,\n";
  }
  const PadMappingLines bounded = ReadPadMappingLines(many, "Linux");
  EXPECT_EQ(bounded.mappings.size(), kMaxPadMappings);
  // With a limit of 3000 the loop writes 3005 pads: 3000 are kept and 5 counted as surplus.
  EXPECT_EQ(bounded.overLimit, 5u);
  EXPECT_NE(DescribeSkippedPadMappings(bounded).find("5 pads beyond the first 3000"),
            std::string::npos);
}

TEST(OutputFile, AnExistingFileIsEmptiedOnlyWhenTheRunBegins) {
  const std::string dir = ScratchDir("output-file-begin");
  const std::string kept = dir + "/kept.json";
  std::ofstream(kept) << "an older trace\n";
  std::string error;
  {
    OutputFile file;
    ASSERT_TRUE(file.Open(kept, "the trace", error)) << error;
    // Open must leave the old content alone, because a start can still be refused after it.
    // Abandon before Begin therefore has to leave the 15 bytes written above.
    file.Abandon();
  }
  EXPECT_EQ(fs::file_size(kept), 15u) << "a refused start changes no file";

  // A file that Open made is removed again when the start is refused.
  OutputFile made;
  ASSERT_TRUE(made.Open(dir + "/made.json", "the trace", error)) << error;
  EXPECT_TRUE(fs::exists(dir + "/made.json"));
  made.Abandon();
  EXPECT_FALSE(fs::exists(dir + "/made.json"));

  OutputFile begun;
  ASSERT_TRUE(begun.Open(kept, "the trace", error)) << error;
  // Begin is the point of no return: only here is the older trace emptied.
  begun.Begin();
  EXPECT_EQ(fs::file_size(kept), 0u);
  begun.Stream() << "{\"frame\":1}\n";
  EXPECT_TRUE(begun.Flush());
  // {"frame":1} and its line end are 12 bytes, visible while the file is still open.
  EXPECT_EQ(fs::file_size(kept), 12u) << "a flush reaches the file at once";
  EXPECT_TRUE(begun.Close());
}

TEST(OutputTarget, LinksAndDescriptorNamesLeadToOneFile) {
  const std::string dir = ScratchDir("output-target");
  std::ofstream(dir + "/real.json") << "x";
  // The target is relative, so it has to be resolved against the folder of the link, not the
  // folder the test runs in.
  fs::create_symlink("real.json", dir + "/link.json");
  fs::create_symlink("missing.json", dir + "/dangling.json");
  fs::create_symlink(dir + "/dangling.json", dir + "/chain.json");
  fs::create_directory(dir + "/sub");
  fs::create_symlink(dir + "/sub", dir + "/sublink");
  struct Case {
    std::string a, b;
    bool same;
  };
  // Several rows name files that do not exist yet, so sameness cannot rest on comparing existing
  // files; links have to be followed to the name they would create. /dev/null does not even match
  // itself, so that two outputs may both be thrown away there.
  const Case cases[] = {
      {dir + "/real.json", dir + "/link.json", true},
      {dir + "/real.json", dir + "/./sub/../real.json", true},
      {dir + "/missing.json", dir + "/dangling.json", true},
      {dir + "/missing.json", dir + "/chain.json", true},
      {dir + "/sub/new.json", dir + "/sublink/new.json", true},
      {"-", "/dev/stdout", true},
      {"/dev/stdout", "/proc/self/fd/1", true},
      {"/dev/fd/1", "/dev/stdout", true},
      {"/dev/null", "/dev/null", false},  // a device may take several outputs
      {dir + "/real.json", dir + "/missing.json", false},
  };
  for (const Case& c : cases) {
    const auto keysA = SameFileKeys(c.a);
    const auto keysB = SameFileKeys(c.b);
    // A name can yield several keys; two names mean one file as soon as they share a key.
    const bool same = std::any_of(keysA.begin(), keysA.end(), [&](const std::string& key) {
      return std::find(keysB.begin(), keysB.end(), key) != keysB.end();
    });
    EXPECT_EQ(same, c.same) << c.a << " / " << c.b;
  }
  // A name that stands for an open descriptor resolves to its number, 1 for standard output and 2
  // for standard error. An ordinary path has -1 and is told by its path, with the links in it
  // followed to the end.
  EXPECT_EQ(ResolveOutputName("-").descriptor, 1);
  EXPECT_EQ(ResolveOutputName("/dev/stderr").descriptor, 2);
  EXPECT_EQ(ResolveOutputName(dir + "/chain.json").path, dir + "/missing.json");
  EXPECT_EQ(ResolveOutputName(dir + "/link.json").descriptor, -1);
}
