// The window's keyboard: keys found by their SDL names.
#pragma once

#include <optional>
#include <string_view>

#include "platform/key_bindings.h"

// The key SDL_GetScancodeFromName finds by this name (letter case does not
// matter), with SDL's own spelling of it; nothing for a name SDL does not know.
std::optional<BoundKey> SdlKeyNamed(std::string_view name);
