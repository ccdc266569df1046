// Files the game reads whole (pictures, sounds, the controller mappings, input
// scripts) are read only when they are regular files, and only up to a size
// far above any real one: a named pipe must not block the game in open(), a
// device or a huge file must not fill its memory. The file is opened without
// waiting and then checked, so that what is checked is what is read.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

// Why a file of this kind (st_mode) is not a regular file, or nothing.
std::optional<std::string> FileKindFault(mode_t mode);

// Reads the whole regular file at `path` into `bytes`. Returns why it could not
// (not a regular file, an error, more than maxBytes: "N bytes, more than
// <what> may hold (at most maxBytes)"), or nothing when it was read.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                           const char* what, std::string& bytes);
