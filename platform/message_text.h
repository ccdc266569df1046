// Text from outside the game (file names, script lines) as messages show it:
// control bytes such as a newline or an escape sequence would break the
// message's line or change the terminal, so they are written as \x0a.
#pragma once

#include <string>
#include <string_view>

std::string EscapeControlBytes(std::string_view text);
