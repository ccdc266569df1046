// The media folder a full build makes, for the checks of the built pictures
// and sounds.
#pragma once

#include <string>

// The folder that holds the built media/ (configured with the build); empty
// when this build has none to check.
std::string BuiltMediaRoot();
// The built file of a game path such as "media\Images\...png".
std::string BuiltMediaPath(std::string gamePath);
