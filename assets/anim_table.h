// Animated pictures: numbered sets of frames, each set with its own period,
// all driven by the one FrameCount clock.
#pragma once

#include <vector>

struct AnimSet {
  std::vector<int> images;
  int period = 1;  // frames per image
};

class AnimTable {
 public:
  AnimTable();

  // Both grow the table by one new set when k is at or past its end, and then
  // use that new last set, whatever k was.
  void AddImage(int k, int image);
  void SetPeriod(int k, int period);

  int SetCount() const { return static_cast<int>(sets_.size()); }
  const AnimSet& Set(int k) const { return sets_.at(static_cast<std::size_t>(k)); }

 private:
  AnimSet& SetForWrite(int k);
  std::vector<AnimSet> sets_;
};

// The image of set `setIndex` shown at this FrameCount (-1 for an empty set).
int CurrentAnimImage(const AnimTable& table, int setIndex, unsigned frameCount);

// Draws the current image of the set stretched to a size x size square
// centred on (x, y).
void DrawAnimated(int size, int setIndex, const AnimTable& table, int x, int y);
