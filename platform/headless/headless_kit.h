// The headless runner: the game on an off-screen software screen, with no
// window, no sound device and no waiting between frames. Its keys come from an
// input script (or none are held); it draws only the frames kept as
// screenshots.
#pragma once

#include <memory>

#include "platform/kit_backend.h"
#include "platform/sdl/sdl_kit.h"

std::unique_ptr<KitBackend> MakeHeadlessKit(SdlKitConfig config);
