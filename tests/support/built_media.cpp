/*
 * Turns a game path's backslashes into slashes and joins it to the built media root.
 */
#include "support/built_media.h"

#include <algorithm>

std::string BuiltMediaRoot() {
  return SHOOT_BUILT_MEDIA_ROOT;
}

std::string BuiltMediaPath(std::string gamePath) {
  std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
  return BuiltMediaRoot() + "/" + gamePath;
}
