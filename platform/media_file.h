// Media files are opened only when they are plain files: a named pipe would
// block start-up in open(), and a device or a folder never holds a picture or
// a sound.
#pragma once

#include <optional>
#include <string>

// Why the file at `path` cannot be one of the game's media files, or nothing
// when it is a regular file.
std::optional<std::string> MediaFileFault(const std::string& path);

// True for a regular file; otherwise says why on standard error.
bool AcceptMediaFile(const std::string& path);
