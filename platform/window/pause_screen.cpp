/*
 * Reads the finished picture back from the renderer into a texture, then redraws it dimmed under a
 * caption for as long as the pause lasts. Capture fills picture_, Show draws from it without
 * changing the pixels, and Release drops it. If Capture could not keep a picture, Show still works
 * and puts the caption on black.
 */
#include "platform/window/pause_screen.h"

#include <vector>

#include "platform/pixel_letters.h"

int PauseScreen::TextWidth(int size, std::string_view text) {
  return LetterLineWidth(size, text);
}

namespace {

// The lit pixels of one letter, each a size x size square from (left, top).
void AddLetterCells(const LetterRows& rows, int left, int top, int size,
                    std::vector<SDL_Rect>& cells) {
  for (int row = 0; row < kLetterHeight; ++row) {
    const char* pixels = rows[static_cast<std::size_t>(row)];
    for (int col = 0; col < kLetterWidth; ++col) {
      if (pixels[col] != '#') continue;
      cells.push_back(SDL_Rect{left + col * size, top + row * size, size, size});
    }
  }
}

// The picture's area in output pixels: the whole target texture, or the
// letterboxed viewport of the window.
SDL_Rect ShownArea(SDL_Renderer* renderer) {
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
    SDL_QueryTexture(target, nullptr, nullptr, &area.w, &area.h);
    return area;
  }
  SDL_Rect view{};
  float sx = 1.0f;
  float sy = 1.0f;
  SDL_RenderGetViewport(renderer, &view);
  SDL_RenderGetScale(renderer, &sx, &sy);
  // SDL reports the viewport in scaled units, so it is multiplied back to pixels: 1024 wide at
  // scale 1.5 gives 1536.
  return SDL_Rect{static_cast<int>(static_cast<float>(view.x) * sx),
                  static_cast<int>(static_cast<float>(view.y) * sy),
                  static_cast<int>(static_cast<float>(view.w) * sx),
                  static_cast<int>(static_cast<float>(view.h) * sy)};
}

}  // namespace

void PauseScreen::DrawText(SDL_Renderer* renderer, int x, int y, int size, std::string_view text) {
  std::vector<SDL_Rect> cells;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const LetterRows* rows = LetterRowsOf(text[i]);
    // The position comes from i, so a skipped character still takes up one letter's width.
    if (!rows) continue;
    AddLetterCells(*rows, x + static_cast<int>(i) * (kLetterWidth + 1) * size, y, size, cells);
  }
  // Uses the draw colour the caller has set.
  SDL_RenderFillRects(renderer, cells.data(), static_cast<int>(cells.size()));
}

void PauseScreen::Capture(SDL_Renderer* renderer) {
  // Dropping the old picture first means a failed capture leaves none, not a stale one.
  Release();
  const SDL_Rect area = ShownArea(renderer);
  if (area.w <= 0 || area.h <= 0) return;
  SDL_Surface* copy =
      SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!copy) return;
  // SDL reads no more than the asked rectangle, so the copy cannot overflow.
  if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch) ==
      0) {
    picture_ = SDL_CreateTextureFromSurface(renderer, copy);
  }
  SDL_FreeSurface(copy);
}

void PauseScreen::Show(SDL_Renderer* renderer, int width, const std::vector<CaptionLine>& lines) {
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (picture_) {
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    // Each channel is multiplied by 96/255, so 200 becomes about 75.
    SDL_SetTextureColorMod(picture_, 96, 96, 96);  // dimmed
    SDL_RenderCopy(renderer, picture_, nullptr, nullptr);
  }
  // A darker band keeps the caption readable over a bright picture.
  const SDL_Rect band{0, PauseMenu::kBandTop, width, PauseMenu::kBandHeight};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 140);
  SDL_RenderFillRect(renderer, &band);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  for (const CaptionLine& line : lines) {
    // Centres each line: a 200 wide text in 1024 starts at 412.
    DrawText(renderer, (width - TextWidth(line.size, line.text)) / 2, line.y, line.size, line.text);
  }
  SDL_RenderPresent(renderer);
  // Restored only after the present, which needs the window as target.
  SDL_SetRenderTarget(renderer, target);
}

void PauseScreen::Release() {
  if (picture_) SDL_DestroyTexture(picture_);
  // Makes a repeated call harmless, such as the destructor's after WindowKit::End, which releases
  // the texture before the canvas closes.
  picture_ = nullptr;
}
