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
