// Whether the game is held still: by the player's own pause key, or because
// the window lost focus or was minimised. Coming back resumes only a pause the
// player did not ask for himself.
#pragma once

class PauseState {
 public:
  bool Paused() const { return byHand_ || !focused_ || minimised_; }

  // The pause keys (Esc or P unless chosen otherwise) or the pad's Start:
  // pause, or resume a pause made by hand. While the window is away the game
  // stays held whatever is pressed.
  void Toggle() { byHand_ = !byHand_ && !Paused(); }
  void SetFocused(bool focused) { focused_ = focused; }
  void SetMinimised(bool minimised) { minimised_ = minimised; }

 private:
  bool byHand_ = false;
  bool focused_ = true;  // a new window counts as the player's until told otherwise
  bool minimised_ = false;
};
