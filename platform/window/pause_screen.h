// What the window shows while the game is paused: the last picture, dimmed,
// with the pause menu's caption drawn in the game's own small pixel letters.
#pragma once

#include <SDL2/SDL.h>

#include <string_view>
#include <vector>

#include "platform/pause_menu.h"

class PauseScreen {
 public:
  PauseScreen() = default;
  PauseScreen(const PauseScreen&) = delete;
  PauseScreen& operator=(const PauseScreen&) = delete;
  ~PauseScreen() { Release(); }

  // Keeps a copy of the finished picture now on the renderer's target; call
  // before the picture is shown, since a shown back buffer is lost.
  void Capture(SDL_Renderer* renderer);
  // Puts the kept picture, dimmed, and the caption on the window.
  void Show(SDL_Renderer* renderer, int width, const std::vector<CaptionLine>& lines);
  void Release();

  // Draws a line of capital letters, digits and ",./:" with its top-left
  // corner at (x, y), each letter pixel a `size` square. Other characters
  // leave a gap.
  static void DrawText(SDL_Renderer* renderer, int x, int y, int size, std::string_view text);
  static int TextWidth(int size, std::string_view text);

 private:
  SDL_Texture* picture_ = nullptr;
};
