#include "assets/anim_table.h"

#include <gtest/gtest.h>

#include "app/globals.h"
#include "support/recording_kit.h"

TEST(AnimTable, NewTableHoldsOneEmptySetWithPeriodOne) {
  AnimTable table;
  ASSERT_EQ(table.SetCount(), 1);
  EXPECT_TRUE(table.Set(0).images.empty());
  EXPECT_EQ(table.Set(0).period, 1);
}

TEST(AnimTable, WritingPastTheEndAppendsExactlyOneSet) {
  AnimTable table;
  table.AddImage(1, 10);  // set 1 of a new table: appended
  ASSERT_EQ(table.SetCount(), 2);
  EXPECT_EQ(table.Set(1).images, std::vector<int>{10});

  table.AddImage(3, 30);  // set 3 of a table with sets 0 and 1: lands in the new set 2
  ASSERT_EQ(table.SetCount(), 3);
  EXPECT_EQ(table.Set(2).images, std::vector<int>{30});

  table.SetPeriod(9, 6);  // again one new set, period 6, no image
  ASSERT_EQ(table.SetCount(), 4);
  EXPECT_EQ(table.Set(3).period, 6);
  EXPECT_TRUE(table.Set(3).images.empty());

  table.AddImage(1, 11);  // an existing set grows in place
  EXPECT_EQ(table.Set(1).images, (std::vector<int>{10, 11}));
  EXPECT_EQ(table.SetCount(), 4);
}

TEST(AnimTable, FrameFollowsTheSharedClock) {
  AnimTable table;
  for (int image : {100, 101, 102, 103}) table.AddImage(0, image);
  table.SetPeriod(0, 6);
  table.AddImage(1, 200);  // a single image never animates
  table.SetPeriod(1, 6);

  struct Case {
    unsigned frame;
    int set;
    int image;
  };
  const Case cases[] = {{0, 0, 100},  {5, 0, 100},   {6, 0, 101},          {11, 0, 101},
                        {18, 0, 103}, {23, 0, 103},  {24, 0, 100},         {0, 1, 200},
                        {7, 1, 200},  {999, 1, 200}, {4294967295u, 0, 102}};
  for (const Case& c : cases) {
    EXPECT_EQ(CurrentAnimImage(table, c.set, c.frame), c.image) << "frame " << c.frame;
  }
}

TEST(AnimTable, DrawAnimatedCentresASquareOnThePoint) {
  RecordingKit kit;
  AnimTable table;
  table.AddImage(0, 7);
  table.AddImage(0, 8);
  table.SetPeriod(0, 4);
  FrameCount = 5;
  DrawAnimated(65, 0, table, 100, 200);  // odd size: half is 32
  FrameCount = 0;
  const auto draws = kit.Calls("DrawStretched");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].args, (std::vector<double>{68, 168, 132, 232, 8, 1}));
}
