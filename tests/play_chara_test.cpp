// The list rules every walk of the play scene relies on.
#include <gtest/gtest.h>

#include <vector>

#include "play/chara.h"

namespace {

// Builds lists of records told apart by their life value and walks them with callbacks whose
// return value decides whether the visited record is erased. The tests log the lives seen during a
// walk, then compare what is left, covering erasure in the middle, emptying the list and appending
// from inside the callback.
CharaRecord WithLife(int life) {
  CharaRecord record;
  record.life = life;
  return record;
}

std::vector<int> Lives(const CharaList& list) {
  std::vector<int> lives;
  for (const CharaRecord& record : list) lives.push_back(record.life);
  return lives;
}

}  // namespace

TEST(PlayCharaList, ErasingTheVisitedRecordContinuesWithTheNextAndKeepsOthersInPlace) {
  CharaList list;
  for (int life : {1, 0, 2, 0, 3}) list.AppendRecord(WithLife(life));
  // Taken before the walk: the record with life 2 sits at index 2 and moves up to index 1 once the
  // first zero is erased.
  const CharaRecord* third = &*std::next(list.begin(), 2);
  std::vector<int> visited;
  list.Walk([&](CharaRecord& record) {
    visited.push_back(record.life);
    return record.life < 1;
  });
  EXPECT_EQ(visited, (std::vector<int>{1, 0, 2, 0, 3}));
  EXPECT_EQ(Lives(list), (std::vector<int>{1, 2, 3}));
  // Records live in place: erasing others did not move this one.
  EXPECT_EQ(&*std::next(list.begin()), third);
}

TEST(PlayCharaList, ErasingEveryRecordEndsTheWalkWithAnEmptyListThatTakesNewRecords) {
  CharaList list;
  for (int life : {0, 0, 0}) list.AppendRecord(WithLife(life));
  int visits = 0;
  list.Walk([&](CharaRecord&) {
    ++visits;
    return true;
  });
  EXPECT_EQ(visits, 3);
  EXPECT_TRUE(list.Empty());
  list.AppendRecord(WithLife(4));
  EXPECT_EQ(Lives(list), (std::vector<int>{4}));
}

TEST(PlayCharaList, RecordsAppendedDuringAWalkAreVisitedByThatWalk) {
  CharaList list;
  list.AppendRecord(WithLife(1));
  std::vector<int> visited;
  list.Walk([&](CharaRecord& record) {
    visited.push_back(record.life);
    // Life 1 appends 2 and life 2 appends 3; the limit ends the chain, which would otherwise feed
    // the walk a new record on each visit.
    if (record.life < 3) list.AppendRecord(WithLife(record.life + 1));  // a bullet bursting
    return false;
  });
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.Size(), 3u);
}
