#include "platform/media_path.h"

#include <filesystem>

std::string HostMediaPath(const std::string& root, const std::string& gamePath) {
  std::string path = root.empty() ? std::string(".") : root;
  if (path.back() != '/') path += '/';
  for (char c : gamePath) path += (c == '\\') ? '/' : c;
  return path;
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
    if (fs::is_directory(fs::path(dir) / "media" / "Images", ec) &&
        fs::is_directory(fs::path(dir) / "media" / "Sounds", ec)) {
      return dir;
    }
  }
  return "";
}
