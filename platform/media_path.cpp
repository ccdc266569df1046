/*
 * Turns the game's backslash names into host paths and finds the folder they start from.
 * InstalledDataFolders only puts together a list of places as text, in order and without looking
 * at the disk; FindMediaRoot does the looking and takes the first candidate that fits.
 */
#include "platform/media_path.h"

#include <algorithm>
#include <filesystem>

std::string HostMediaPath(const std::string& root, const std::string& gamePath) {
  std::string path = root.empty() ? std::string(".") : root;
  if (path.back() != '/') path += '/';
  for (char c : gamePath) path += (c == '\\') ? '/' : c;
  return path;
}

std::vector<std::string> InstalledDataFolders(const std::string& exeDir,
                                              const std::string& fromBinDir,
                                              const std::string& configured) {
  namespace fs = std::filesystem;
  std::vector<std::string> folders;
  auto add = [&folders](const fs::path& dir) {
    // Normalised text lets two spellings of one folder count as a repeat: from exeDir
    // "/usr/games", both a fromBinDir of "../share/games/chroma-canon" and the fixed games layout
    // give "/usr/share/games/chroma-canon", which is kept once, at its earlier place.
    const std::string text = dir.lexically_normal().string();
    if (!text.empty() && std::find(folders.begin(), folders.end(), text) == folders.end()) {
      folders.push_back(text);
    }
  };
  if (!exeDir.empty()) {
    if (!fromBinDir.empty()) add(fs::path(exeDir) / fromBinDir);
    add(fs::path(exeDir) / ".." / "share" / "games" / "chroma-canon");
    add(fs::path(exeDir) / ".." / "share" / "chroma-canon");
  }
  if (!configured.empty()) add(configured);
  return folders;
}

std::string FindMediaRoot(const std::string& requested, const std::string& exeDir,
                          const std::vector<std::string>& installed) {
  namespace fs = std::filesystem;
  if (!requested.empty()) return requested;  // the player's choice stands, even if wrong
  std::vector<std::string> candidates;
  if (!exeDir.empty()) {
    candidates.push_back(exeDir);
    candidates.push_back((fs::path(exeDir) / "..").lexically_normal().string());
  }
  candidates.insert(candidates.end(), installed.begin(), installed.end());
  candidates.push_back(".");
  for (const std::string& dir : candidates) {
    // The game's own folder, not any "media" (such as the system's /media).
    std::error_code ec;
    // With an error code passed in, a folder that cannot be read counts as no match instead of
    // throwing, and the search goes on.
    if (fs::is_directory(fs::path(dir) / "media" / "Images", ec) &&
        fs::is_directory(fs::path(dir) / "media" / "Sounds", ec)) {
      return dir;
    }
  }
  return "";
}
