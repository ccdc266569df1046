/*
 * Checks which enemies get appended, where they start and when. The first tests call SpawnEnemy
 * directly through a helper that gives each call an empty group, then compare the records it left
 * there. The later ones set the global StageFrame by hand and call RunSchedule once per frame,
 * draining the enemy list after each call so that every spawn is noted with its frame. A schedule
 * run ends when the game's phase changes, which marks the boss warning. The kit records sound
 * calls and supplies the random seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <tuple>

#include "app/screen_size.h"
#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "enemy/kinds.h"
#include "platform/kit_backend.h"
#include "stage/spawn.h"
#include "stage/stage_phases.h"
#include "stage/warning_state.h"
#include "stage_test_support.h"

namespace {

// Each spawn kind and the kind its record holds.
struct KindPair {
  // The number passed to SpawnEnemy is an int, while the record stores its kind as a float, so the
  // two are kept side by side and compared without conversion.
  int spawnKind;
  float recordKind;
};

// This table drives the ordinary spawn tests and also decides which kinds a stage schedule may
// send. A kind a schedule sends that has no entry here makes the wave test fail.
constexpr KindPair kOrdinaryKinds[] = {
    {enemy_spawn_kind::kBouncer, enemy_record_kind::kBouncer},
    {enemy_spawn_kind::kRammer, enemy_record_kind::kRammer},
    {enemy_spawn_kind::kSprayer, enemy_record_kind::kSprayer},
    {enemy_spawn_kind::kStepper, enemy_record_kind::kStepper},
    {enemy_spawn_kind::kRingShooter, enemy_record_kind::kRingShooter},
    {enemy_spawn_kind::kDrifter, enemy_record_kind::kDrifter},
};

// The order matters: the boss test walks this table and demands more life from each entry than
// from the one before.
constexpr KindPair kBossKinds[] = {
    {boss_spawn_kind::kBoss0, boss_record_kind::kBoss0},
    {boss_spawn_kind::kBoss1, boss_record_kind::kBoss1},
    {boss_spawn_kind::kBoss2, boss_record_kind::kBoss2},
};

bool IsOrdinaryRecordKind(float kind) {
  // Exact float comparison is enough because the stored kinds are copied constants, not computed
  // values.
  return std::any_of(std::begin(kOrdinaryKinds), std::end(kOrdinaryKinds),
                     [kind](const KindPair& k) { return k.recordKind == kind; });
}

// Every field of a record, to tell two records apart.
auto Fields(const CharaRecord& r) {
  // The tuple holds references, so both records must outlive the comparison. A field missing from
  // this list would go unnoticed by the tests that compare whole records.
  return std::tie(r.x, r.y, r.phase, r.lane, r.vx, r.vy, r.workA, r.workB, r.anim, r.life,
                  r.maxLife, r.bossPhase, r.drawW, r.drawH, r.hitW, r.hitH, r.collide, r.killed,
                  r.counterA, r.counterB, r.counterC, r.counterD, r.spin, r.colour, r.mover, r.kind,
                  r.look, r.timer);
}

// Spawns into a fresh group and returns a copy of the record, which stays valid after the group is
// gone. It also checks that the selected list got exactly one record and the other list none.
CharaRecord SpawnOne(int listSelector, int kind, float x, float y) {
  EnemyGroupData group;
  SpawnEnemy(group, listSelector, kind, x, y);
  CharaList& list = listSelector == spawn_list::kBoss ? group.BossList : group.EnemyList;
  const CharaList& other = listSelector == spawn_list::kBoss ? group.EnemyList : group.BossList;
  EXPECT_EQ(list.Size(), 1u);
  EXPECT_TRUE(other.Empty());
  // The size check above does not stop the test when it fails, so an empty list must give a
  // default record here instead of calling First on nothing.
  return list.Empty() ? CharaRecord{} : list.First();
}

TEST(StageSpawnEnemy, OrdinaryKindsEnterWhereTheyAreSentWithFullLife) {
  for (const KindPair& k : kOrdinaryKinds) {
    SCOPED_TRACE("spawn kind " + std::to_string(k.spawnKind));
    const CharaRecord e = SpawnOne(spawn_list::kOrdinary, k.spawnKind, 1000.0f, 300.0f);
    EXPECT_EQ(e.kind, k.recordKind);
    EXPECT_EQ(e.x, 1000.0f);
    EXPECT_EQ(e.y, 300.0f);
    EXPECT_GT(e.life, 0);
    // With maxLife equal to life and life above zero, the enemy starts undamaged.
    EXPECT_EQ(e.maxLife, static_cast<float>(e.life));
    EXPECT_NE(e.collide, 0);
    EXPECT_GT(e.hitW, 0);
    // The hit box may be as large as the drawn picture but not larger, in either direction.
    EXPECT_LE(e.hitW, e.drawW);
    EXPECT_LE(e.hitH, e.drawH);
    EXPECT_EQ(e.bossPhase, 0);
    EXPECT_EQ(e.killed, 0);
    EXPECT_EQ(e.mover, nullptr);
  }
}

// Where an enemy enters changes only where it is and the point it steers
// for: the Bouncer bounces on its entry line, the Rammer and the Stepper
// steer for a point ahead on it.
TEST(StageSpawnEnemy, OrdinaryKindsTakeTheirPointsFromWhereTheyEnter) {
  for (const KindPair& k : kOrdinaryKinds) {
    SCOPED_TRACE("spawn kind " + std::to_string(k.spawnKind));
    const CharaRecord a = SpawnOne(spawn_list::kOrdinary, k.spawnKind, 1000.0f, 300.0f);
    // The second entry is 100 further right and 115 lower. The two distances differ, so a field
    // that follows x cannot be mistaken for one that follows y.
    CharaRecord b = SpawnOne(spawn_list::kOrdinary, k.spawnKind, 1100.0f, 415.0f);
    switch (k.spawnKind) {
      case enemy_spawn_kind::kBouncer:
        EXPECT_EQ(a.workA, 300.0f);
        EXPECT_EQ(b.workA, 415.0f);
        // Once checked, the expected difference is levelled out so that the whole-record
        // comparison below reports just the unexpected ones.
        b.workA = a.workA;
        break;
      case enemy_spawn_kind::kRammer:
      case enemy_spawn_kind::kStepper:
        // The target must lie left of the entry point yet still right of zero, and it must move
        // along with the entry: 100 further right gives a target 100 further right.
        EXPECT_LT(a.workA, 1000.0f);
        EXPECT_GT(a.workA, 0.0f);
        EXPECT_EQ(b.workA - a.workA, 100.0f);
        EXPECT_EQ(a.workB, 300.0f);
        EXPECT_EQ(b.workB, 415.0f);
        b.workA = a.workA;
        b.workB = a.workB;
        break;
      default:
        break;
    }
    // The position itself is meant to differ, so it is made equal before the remaining fields are
    // compared.
    b.x = a.x;
    b.y = a.y;
    EXPECT_TRUE(Fields(a) == Fields(b)) << "a field depends on the entry point";
  }
}

TEST(StageSpawnEnemy, BossesStartInPhaseOneAtTheirOwnPlaceWithFullLife) {
  // Starting from zero makes the first boss prove that its life is positive.
  int lifeBefore = 0;
  for (const KindPair& k : kBossKinds) {
    SCOPED_TRACE("boss " + std::to_string(k.spawnKind));
    const CharaRecord b = SpawnOne(spawn_list::kBoss, k.spawnKind, 12.0f, 34.0f);
    // Two far-apart positions must give identical records, x and y included, which shows that a
    // boss's place does not come from the arguments.
    const CharaRecord elsewhere = SpawnOne(spawn_list::kBoss, k.spawnKind, 500.0f, 600.0f);
    EXPECT_TRUE(Fields(b) == Fields(elsewhere)) << "the position given is not ignored";
    EXPECT_EQ(b.kind, k.recordKind);
    EXPECT_EQ(b.bossPhase, 1);
    EXPECT_EQ(b.maxLife, static_cast<float>(b.life));
    EXPECT_GT(b.life, lifeBefore) << "each boss lasts longer than the one before";
    EXPECT_NE(b.collide, 0);
    EXPECT_LE(b.hitW, b.drawW);
    EXPECT_LE(b.hitH, b.drawH);
    lifeBefore = b.life;
  }
}

TEST(StageSpawnEnemy, UnknownSelectorsAndKindsAppendNothing) {
  EnemyGroupData group;
  // Kinds 6 and 3 equal the sizes of the ordinary and boss tables above, and -1 lies below both.
  // All six calls share one group, so a single append would show at the end.
  for (auto [selector, kind] : {std::pair{1, 6}, std::pair{1, -1}, std::pair{0, 3},
                                std::pair{0, -1}, std::pair{2, 0}, std::pair{-1, 1}}) {
    SpawnEnemy(group, selector, kind, 0.0f, 0.0f);
  }
  EXPECT_TRUE(group.EnemyList.Empty());
  EXPECT_TRUE(group.BossList.Empty());
}

// One spawn as the schedule makes it: stage frame, stored kind, x, y.
using Spawned = std::tuple<unsigned, float, float, float>;

class StageSchedule : public ::testing::Test {
 protected:
  // Runs the schedule of `phase` for every stage frame up to `lastFrame` and
  // collects the enemies it appends, and the frame of the warning.
  std::vector<Spawned> RunStage(int phase, unsigned lastFrame) {
    game->StagePhase = phase;
    std::vector<Spawned> spawned;
    for (StageFrame = 0; StageFrame <= lastFrame; ++StageFrame) {
      // RunSchedule takes its frame from the global StageFrame, which is why the loop counts with
      // that variable itself.
      RunSchedule(*game);
      for (const CharaRecord& e : game->EnemyGroup.EnemyList) {
        spawned.emplace_back(StageFrame, e.kind, e.x, e.y);
      }
      // Without this clearing, an enemy would be collected again on every later frame.
      game->EnemyGroup.EnemyList.Clear();
      // The phase is tested after collecting, so enemies sent on the warning's own frame are kept.
      // If the phase does not change, warningFrame keeps its former value.
      if (game->StagePhase != phase) {
        warningFrame = StageFrame;
        break;
      }
    }
    return spawned;
  }

  // Declared before the game because members are built in order: StageKit resets the globals and
  // fills the sound slots before a ShootGame exists.
  StageKit stage;
  std::unique_ptr<ShootGame> game = std::make_unique<ShootGame>();
  unsigned warningFrame = 0;
};

// What every stage's schedule does: waves of ordinary enemies entering beyond
// the right edge, within the screen's height, then the boss warning after the
// last wave, with the stage music stopped.
TEST_F(StageSchedule, EachStageSendsItsWavesFromBeyondTheRightThenTheWarning) {
  struct Case {
    int phase;
    int comingBoss;
    int music;
  };
  for (const Case& c :
       {Case{stage_phase::kStageOne, warning::kBossAfterStageOne, sound_slot::kStageOneMusic},
        Case{stage_phase::kStageTwo, warning::kBossAfterStageTwo, sound_slot::kStageTwoMusic}}) {
    SCOPED_TRACE("phase " + std::to_string(c.phase));
    // Calls left from the previous stage would otherwise appear in the StopSound list checked
    // below.
    stage.kit.ClearCalls();
    game = std::make_unique<ShootGame>();
    const std::vector<Spawned> spawned = RunStage(c.phase, 10000);
    ASSERT_FALSE(spawned.empty());
    for (const auto& [frame, kind, x, y] : spawned) {
      EXPECT_GT(x, static_cast<float>(kScreenWidth)) << "at frame " << frame;
      EXPECT_GT(y, 0.0f) << "at frame " << frame;
      EXPECT_LT(y, static_cast<float>(kScreenHeight)) << "at frame " << frame;
      EXPECT_TRUE(IsOrdinaryRecordKind(kind)) << "kind " << kind << " at frame " << frame;
    }
    // Spawns are collected in frame order, so the last entry has the latest frame, and the warning
    // must come strictly after it.
    EXPECT_GT(warningFrame, std::get<0>(spawned.back()));
    EXPECT_EQ(game->StagePhase, stage_phase::kBossWarning);
    EXPECT_EQ(warning::ComingBoss(*game), c.comingBoss);
    EXPECT_EQ(game->FadeLevel, 255);
    EXPECT_EQ(warning::BlinkDirection(*game), warning::kDarkening);
    EXPECT_EQ(warning::HalfBlinks(*game), 0.0f);
    EXPECT_EQ(warning::CautionRequest(*game), warning::kCautionDue);
    // Comparing the whole list demands exactly one stop, and that of this stage's own music.
    EXPECT_EQ(stage.Slots("StopSound"), std::vector<int>{c.music});
  }
}

TEST_F(StageSchedule, StageTwoSendsItsWavesNearerThanStageOne) {
  const std::vector<Spawned> one = RunStage(stage_phase::kStageOne, 10000);
  game = std::make_unique<ShootGame>();
  const std::vector<Spawned> two = RunStage(stage_phase::kStageTwo, 10000);
  ASSERT_FALSE(one.empty());
  ASSERT_FALSE(two.empty());
  for (const Spawned& nearer : two) {
    // Every pair is compared, so even the farthest entry of stage two must be nearer than the
    // nearest one of stage one.
    for (const Spawned& farther : one) EXPECT_LT(std::get<2>(nearer), std::get<2>(farther));
  }
}

// Stage one is the same in every game; stage two places some of its enemies
// by random draws, so another seed moves them on their line but sends the
// same kinds on the same frames.
TEST_F(StageSchedule, OnlyStageTwoPlacesEnemiesByChance) {
  for (const int phase : {stage_phase::kStageOne, stage_phase::kStageTwo}) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    // Each run starts from a stated seed, 11 and then 12, so draws made by an earlier run cannot
    // affect the comparison.
    KitUseBackend(&stage.kit, StageKit::kSeed);
    game = std::make_unique<ShootGame>();
    const std::vector<Spawned> first = RunStage(phase, 10000);
    KitUseBackend(&stage.kit, StageKit::kSeed + 1);
    game = std::make_unique<ShootGame>();
    const std::vector<Spawned> second = RunStage(phase, 10000);
    ASSERT_EQ(first.size(), second.size());
    int moved = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(std::get<0>(first[i]), std::get<0>(second[i]));
      EXPECT_EQ(std::get<1>(first[i]), std::get<1>(second[i]));
      EXPECT_EQ(std::get<2>(first[i]), std::get<2>(second[i]));
      // Differences in y are counted, not demanded of each enemy, because some keep a fixed height
      // whatever the seed.
      if (std::get<3>(first[i]) != std::get<3>(second[i])) ++moved;
    }
    if (phase == stage_phase::kStageOne) {
      EXPECT_EQ(moved, 0);
    } else {
      EXPECT_GT(moved, 0);
    }
  }
}

TEST_F(StageSchedule, OtherPhasesSpawnNothingEvenOnATableFrame) {
  // Eight phases with four frames each make 32 schedule calls on one game. Nothing is cleared in
  // between, so the checks after the loop cover them all.
  for (int phase : {0, 3, 4, 5, 6, 7, 8, 9}) {
    game->StagePhase = phase;
    for (unsigned frame : {240u, 660u, 3660u, 4200u}) {
      StageFrame = frame;
      RunSchedule(*game);
    }
    EXPECT_EQ(game->StagePhase, phase);
  }
  EXPECT_TRUE(game->EnemyGroup.EnemyList.Empty());
  EXPECT_TRUE(stage.kit.calls.empty());
}

}  // namespace
