// The game in a resizable desktop window: the SDL renderer enlarges the
// 1024 x 768 screen to the window, frames are paced by vsync or a timer, the
// keyboard and the first game controller play, and the game pauses by hand
// or when the window loses the focus.
#pragma once

#include <memory>

#include "platform/kit_backend.h"
#include "platform/sdl/sdl_kit.h"

std::unique_ptr<KitBackend> MakeWindowKit(SdlKitConfig config);
