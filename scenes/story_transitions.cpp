/*
 * Each function holds its caller in a do-while loop that draws, presents and then steps a progress
 * counter owned by the caller, so at least one frame is drawn even when a close is already
 * pending.
 */
#include "scenes/story_transitions.h"

#include "app/screen_size.h"
#include "platform/kit.h"

namespace {

constexpr int kSlideStep = 15;

// The squeeze speeds up as it crosses the screen.
int SqueezeSpeedUp(int slideOffset) {
  // The tests run in sequence on the updated value, so the extra steps add up: 850 passes all four
  // and becomes 858, which with kSlideStep makes 23 pixels for that frame.
  if (slideOffset > 200) slideOffset += 1;
  if (slideOffset > 400) slideOffset += 2;
  if (slideOffset > 600) slideOffset += 2;
  if (slideOffset > 800) slideOffset += 3;
  return slideOffset;
}

}  // namespace

void SqueezePages(int& slideOffset, int oldPage, int newPage, SqueezeDirection direction) {
  const bool forward = direction == SqueezeDirection::kForward;
  const int backdrop = forward ? newPage : oldPage;
  const int moving = forward ? oldPage : newPage;
  slideOffset = 0;
  do {
    KitClear();
    KitDrawImage(0, 0, backdrop, 0);
    // At offset 0 the old page still shows whole: full width going forward, uncovered going
    // backward.
    const int width = forward ? kScreenWidth - slideOffset : slideOffset;
    KitDrawStretched(0, 0, width, kScreenHeight, moving, 0);
    slideOffset = SqueezeSpeedUp(slideOffset);
    KitPresent();
    slideOffset += kSlideStep;
  } while (slideOffset < kScreenWidth && KitPumpMessages() == 0);
}

void FadeOpeningPage(int& fadeLevel, int page) {
  fadeLevel = 255;
  do {
    KitClear();
    KitDrawImage(0, 0, page, 0);
    KitSetBright(fadeLevel, fadeLevel, fadeLevel);
    KitPresent();
    fadeLevel -= 1;
  } while (fadeLevel > 0 && KitPumpMessages() == 0);
}

void FadeEndingPage(int& fadeStep, int page) {
  fadeStep = 0;
  do {
    KitClear();
    const int level = 255 - fadeStep;
    KitSetBright(level, level, level);
    KitDrawImage(0, 0, page, 0);
    KitPresent();
    fadeStep += 1;
  } while (fadeStep < 255 && KitPumpMessages() == 0);
}
