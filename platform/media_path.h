// The game names its files as "media\Images\..."; these helpers turn such a
// name into a path on this machine and find the folder that holds "media".
#pragma once

#include <string>
#include <vector>

// "media\Images\a.png" below root "/x" becomes "/x/media/Images/a.png".
std::string HostMediaPath(const std::string& root, const std::string& gamePath);

// Folders searched for "media", in order: the one given with --media, the
// executable's folder and its parent, the working directory, the installed
// data folder. Returns the first that holds "media", or "" when none does.
std::string FindMediaRoot(const std::string& requested, const std::string& exeDir,
                          const std::vector<std::string>& extra);
