// The checks that keep hostile files out before the game opens them: picture
// headers, media that are not files, output paths and the missing display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/output_file.h"
#include "platform/display_check.h"
#include "platform/media_file.h"
#include "platform/output_target.h"
#include "platform/picture_file.h"
#include "support/fixture_media.h"

namespace fs = std::filesystem;

namespace {

// The signature and the IHDR chunk's first bytes: all the check reads.
void WritePngHeader(const std::string& path, std::uint32_t width, std::uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1A\n";
  bytes += std::string("\0\0\0\x0DIHDR", 8);
  for (const std::uint32_t value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
  }
  bytes += std::string("\x08\x06\0\0\0", 5);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

TEST(PictureFile, SizesFromTheHeaderAreAcceptedUpToTheBound) {
  const std::string dir = ScratchDir("picture-file");
  struct Case {
    std::uint32_t width, height;
    const char* fault;  // nullptr: accepted
  };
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
    const std::string path = dir + "/p.png";
    WritePngHeader(path, c.width, c.height);
    const auto fault = PictureFileFault(path);
    if (!c.fault) {
      EXPECT_FALSE(fault) << c.width << "x" << c.height << ": " << *fault;
    } else {
      ASSERT_TRUE(fault) << c.width << "x" << c.height;
      EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
    }
  }
  // A real picture, written by SDL_image, reads the same.
  WriteTwoColorPng(dir + "/real.png", 37, 11, 0x102030, 0x405060);
  EXPECT_FALSE(PictureFileFault(dir + "/real.png"));
}

TEST(PictureFile, FilesThatAreNoPngOrNoFileAreRefusedWithTheReason) {
  const std::string dir = ScratchDir("picture-file-kinds");
  std::ofstream(dir + "/short.png", std::ios::binary) << "\x89PNG\r\n";
  std::ofstream(dir + "/bitmap.png", std::ios::binary) << "BM" << std::string(64, '\0');
  fs::create_directory(dir + "/folder.png");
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
    EXPECT_EQ(*fault, c.fault) << c.path;
    EXPECT_EQ(MediaFileFault(c.path).has_value(), c.mediaFault) << c.path;
  }
}

TEST(OutputPath, FaultsAreFoundWithoutCreatingAnything) {
  const std::string dir = ScratchDir("output-path");
  std::ofstream(dir + "/existing.png") << "old";
  struct Case {
    std::string path;
    const char* fault;  // nullptr: writable
  };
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
  EXPECT_FALSE(fs::exists(dir + "/new.png"));
}

TEST(OutputFile, AFullDiskIsReportedAtTheFirstLostWriteAndAtClose) {
  OutputFile file;
  std::string error;
  ASSERT_TRUE(file.Open("/dev/full", "the trace", error)) << error;
  bool reported = false;
  for (int line = 0; line < 10000 && !reported; ++line) {
    file.Stream() << "{\"frame\":" << line << "}\n";
    reported = !file.Check();
  }
  EXPECT_TRUE(reported);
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
  EXPECT_EQ(fs::file_size(path), 4u);
}

TEST(DisplayCheck, OffScreenDriversShowNothingUnlessThePlayerChoseThem) {
  struct Case {
    const char* driver;
    bool chosen;
    bool refused;
  };
  const Case cases[] = {
      {"x11", false, false},      {"wayland", false, false}, {"KMSDRM", false, false},
      {"offscreen", false, true}, {"dummy", false, true},    {nullptr, false, true},
      {"offscreen", true, false}, {"dummy", true, false},
  };
  for (const Case& c : cases) {
    const auto fault = NoDisplayFault(c.driver, c.chosen);
    EXPECT_EQ(fault.has_value(), c.refused) << (c.driver ? c.driver : "none") << " " << c.chosen;
  }
}

TEST(OutputFile, AnExistingFileIsEmptiedOnlyWhenTheRunBegins) {
  const std::string dir = ScratchDir("output-file-begin");
  const std::string kept = dir + "/kept.json";
  std::ofstream(kept) << "an older trace\n";
  std::string error;
  {
    OutputFile file;
    ASSERT_TRUE(file.Open(kept, "the trace", error)) << error;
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
  begun.Begin();
  EXPECT_EQ(fs::file_size(kept), 0u);
  begun.Stream() << "{\"frame\":1}\n";
  EXPECT_TRUE(begun.Flush());
  EXPECT_EQ(fs::file_size(kept), 12u) << "a flush reaches the file at once";
  EXPECT_TRUE(begun.Close());
}

TEST(OutputTarget, LinksAndDescriptorNamesLeadToOneFile) {
  const std::string dir = ScratchDir("output-target");
  std::ofstream(dir + "/real.json") << "x";
  fs::create_symlink("real.json", dir + "/link.json");
  fs::create_symlink("missing.json", dir + "/dangling.json");
  fs::create_symlink(dir + "/dangling.json", dir + "/chain.json");
  fs::create_directory(dir + "/sub");
  fs::create_symlink(dir + "/sub", dir + "/sublink");
  struct Case {
    std::string a, b;
    bool same;
  };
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
    const bool same = std::any_of(keysA.begin(), keysA.end(), [&](const std::string& key) {
      return std::find(keysB.begin(), keysB.end(), key) != keysB.end();
    });
    EXPECT_EQ(same, c.same) << c.a << " / " << c.b;
  }
  EXPECT_EQ(ResolveOutputName("-").descriptor, 1);
  EXPECT_EQ(ResolveOutputName("/dev/stderr").descriptor, 2);
  EXPECT_EQ(ResolveOutputName(dir + "/chain.json").path, dir + "/missing.json");
  EXPECT_EQ(ResolveOutputName(dir + "/link.json").descriptor, -1);
}
