// The size of the screen every scene draws on, in pixels. The window may be
// scaled, but the game always draws this picture.
#pragma once

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
