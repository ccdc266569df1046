#include "platform/media_path.h"

#include <filesystem>

std::string HostMediaPath(const std::string& root, const std::string& gamePath) {
  std::string path = root.empty() ? std::string(".") : root;
  if (path.back() != '/') path += '/';
  for (char c : gamePath) path += (c == '\\') ? '/' : c;
  return path;
}

std::string FindMediaRoot(const std::string& requested, const std::string& exeDir,
                          const std::vector<std::string>& extra) {
  namespace fs = std::filesystem;
  std::vector<std::string> candidates;
  if (!requested.empty()) return requested;  // the player's choice stands, even if wrong
  if (!exeDir.empty()) {
    candidates.push_back(exeDir);
    candidates.push_back((fs::path(exeDir) / "..").lexically_normal().string());
  }
  candidates.push_back(".");
  candidates.insert(candidates.end(), extra.begin(), extra.end());
  for (const std::string& dir : candidates) {
    std::error_code ec;
    if (fs::is_directory(fs::path(dir) / "media", ec)) return dir;
  }
  return "";
}
