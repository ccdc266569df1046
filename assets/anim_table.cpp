/*
 * Stores sets of pictures and picks the one to show from the frame counter alone. No set keeps a
 * position of its own, so sets of equal length and period stay in step.
 */
#include "assets/anim_table.h"

#include "app/globals.h"
#include "platform/kit.h"

// Set 0 exists from the start, so sets filled in the order 0, 1, 2 keep those numbers.
AnimTable::AnimTable() : sets_(1) {}

AnimSet& AnimTable::SetForWrite(int k) {
  if (k < 0 || k >= SetCount()) {
    sets_.emplace_back();
    return sets_.back();
  }
  return sets_[static_cast<std::size_t>(k)];
}

void AnimTable::AddImage(int k, int image) {
  SetForWrite(k).images.push_back(image);
}

void AnimTable::SetPeriod(int k, int period) {
  SetForWrite(k).period = period;
}

int CurrentAnimImage(const AnimTable& table, int setIndex, unsigned frameCount) {
  if (setIndex < 0 || setIndex >= table.SetCount()) return -1;
  const AnimSet& set = table.Set(setIndex);
  const auto count = static_cast<unsigned>(set.images.size());
  if (count == 0) return -1;
  if (count < 2 || set.period < 1) return set.images.front();
  // With period 6 and 4 images, frame 20 gives 20 / 6 = 3, the fourth image, and frame 24 gives 4
  // % 4 = 0, the first again.
  return set.images[(frameCount / static_cast<unsigned>(set.period)) % count];
}

void DrawAnimated(int size, int setIndex, const AnimTable& table, int x, int y) {
  const int image = CurrentAnimImage(table, setIndex, FrameCount);
  if (image < 0) return;  // an empty set draws nothing
  const int half = size / 2;
  KitDrawStretched(x - half, y - half, x + half, y + half, image, 1);
}
