// The game names its files as "media\Images\..."; these helpers turn such a
// name into a path on this machine and find the folder that holds "media".
#pragma once

#include <string>
#include <vector>

// "media\Images\a.png" below root "/x" becomes "/x/media/Images/a.png".
std::string HostMediaPath(const std::string& root, const std::string& gamePath);

// The installed data folders, in the order they are tried: the one the build
// was configured for, found from the executable's folder (fromBinDir, such as
// "../share/games/chroma-canon"), so that a moved or unpacked installation
// still finds its media; then Debian's games layout (games/ beside
// share/games/chroma-canon) and the plain one (bin/ beside share/chroma-canon)
// from the executable's folder; last the configured folder as an absolute
// path. Empty entries and repeats are left out.
std::vector<std::string> InstalledDataFolders(const std::string& exeDir,
                                              const std::string& fromBinDir,
                                              const std::string& configured);

// The folder that holds the game's "media": the one given with --media, else
// the first of the executable's folder, its parent, the installed data
// folders and the working directory whose "media" holds Images and Sounds.
// Returns "" when none does.
std::string FindMediaRoot(const std::string& requested, const std::string& exeDir,
                          const std::vector<std::string>& installed);
