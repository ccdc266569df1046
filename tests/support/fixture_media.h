// Writes a complete media folder of tiny valid pictures and sounds, so that
// tests can start the game without the real media.
#pragma once

#include <set>
#include <string>

// Creates `root`/media with every catalog file and the loading picture,
// except the game paths listed in `leaveOut`. Returns `root`.
std::string MakeFixtureMedia(const std::string& root, const std::set<std::string>& leaveOut = {});

// A fresh empty folder below the test build's scratch folder.
std::string ScratchDir(const std::string& name);

// Writes a PNG of w x h pixels whose left half is `left` and right half
// `right` (0xRRGGBB), opaque.
void WriteTwoColorPng(const std::string& path, int w, int h, unsigned left, unsigned right);

// Writes an MP3 of tone lasting at least `seconds`: whole copies of a file at
// 8 kbps that decodes to 1.296 s (1.152 s of tone and the encoder's padding),
// so that an hour is about 3 MB on disk.
void WriteLongMp3(const std::string& path, double seconds);
