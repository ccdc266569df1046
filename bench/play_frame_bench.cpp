// The heaviest play frame: Boss2 in its third phase, 2,000 living enemy
// bullets, a fresh 720-particle boss burst and the ship firing a volley.
// Measured with the recording kit, with a kit that only counts calls (the
// game's own share) and, when SHOOT_BENCH_MEDIA names the folder that holds
// the built media, drawn with the real pictures by the software renderer the
// window uses without a GPU.
//
// The frame is prepared once by playing into it, then saved; every iteration
// puts the saved state back (outside the timed part) and runs one
// ShootGame::PlayFrame(), so that every iteration measures the same frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_frame.h"
#include "app/globals.h"
#include "app/shoot_game.h"
#include "enemy/kinds.h"
#include "platform/key_map.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/picture_file.h"
#include "platform/sdl/sdl_canvas.h"
#include "play/effects.h"
#include "stage/bullet_kinds.h"
#include "stage/spawn.h"
#include "stage/stage_phases.h"
#include "support/recording_kit.h"

namespace {

constexpr std::uint32_t kSeed = 11;
constexpr std::size_t kLivingBullets = 2000;
constexpr int kWarmUpFrames = 90;
constexpr int kMaxWarmUpFrames = 3000;
constexpr float kShipX = 200.0f;
constexpr float kShipY = 409.0f;
// Bullets closer than this to the ship are moved away, so that the measured
// frame is one in which the ship keeps firing instead of being hit.
constexpr float kClearRadius = 90.0f;

// A backend that draws nothing and records nothing: it only counts calls, to
// show the game's own share of a frame.
class CountingKit final : public KitBackend {
 public:
  std::uint32_t heldKeys = 0;
  long calls = 0;
  int nextHandle = 100;

  int Init(int, int) override { return 0; }
  void End() override {}
  bool PumpEvents() override { return false; }
  void Clear() override { ++calls; }
  void Present() override { ++calls; }
  std::uint32_t HeldKeys() override { return heldKeys; }
  int LoadImage(const std::string&) override { return nextHandle++; }
  void FreeImage(int) override {}
  void DrawImage(int, int, int, bool) override { ++calls; }
  void DrawStretched(int, int, int, int, int, bool) override { ++calls; }
  void DrawRotated(int, int, double, double, double, double, int, bool, bool) override { ++calls; }
  void FillBox(int, int, int, int, KitColor, bool) override { ++calls; }
  void DrawCircle(int, int, int, KitColor, bool) override { ++calls; }
  void SetBright(int, int, int) override { ++calls; }
  int LoadSound(const std::string&, int) override { return nextHandle++; }
  void PlaySound(int, int) override { ++calls; }
  void StopSound(int) override { ++calls; }
  void ShowMessage(const char*, const char*) override {}
};

// A backend that draws on the software canvas of the window, off-screen, with
// the real pictures.
class DrawingKit final : public KitBackend {
 public:
  std::uint32_t heldKeys = 0;
  long calls = 0;
  int nextSound = 0;
  SdlCanvas canvas;

  int Init(int w, int h) override { return canvas.OpenOffscreen(w, h) ? 0 : -1; }
  void End() override {}
  bool PumpEvents() override { return false; }
  void Clear() override {
    ++calls;
    canvas.Clear();
  }
  void Present() override {
    ++calls;
    Finish();
  }
  // Draws everything still queued in the renderer.
  void Finish() { SDL_RenderFlush(canvas.Renderer()); }
  std::uint32_t HeldKeys() override { return heldKeys; }
  int LoadImage(const std::string& path) override {
    std::string png;
    return ReadPictureFile(path, png) ? canvas.LoadImage(png) : -1;
  }
  void FreeImage(int image) override { canvas.FreeImage(image); }
  void DrawImage(int x, int y, int image, bool) override {
    ++calls;
    canvas.DrawImage(x, y, image);
  }
  void DrawStretched(int x1, int y1, int x2, int y2, int image, bool) override {
    ++calls;
    canvas.DrawStretched(x1, y1, x2, y2, image);
  }
  void DrawRotated(int x, int y, double cx, double cy, double scale, double angle, int image, bool,
                   bool mirror) override {
    ++calls;
    canvas.DrawRotated(x, y, cx, cy, scale, angle, image, mirror);
  }
  void FillBox(int x1, int y1, int x2, int y2, KitColor colour, bool fill) override {
    ++calls;
    canvas.FillBox(x1, y1, x2, y2, colour, fill);
  }
  void DrawCircle(int x, int y, int radius, KitColor colour, bool fill) override {
    ++calls;
    canvas.DrawCircle(x, y, radius, colour, fill);
  }
  void SetBright(int r, int g, int b) override {
    ++calls;
    canvas.SetBright(
        {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
  }
  int LoadSound(const std::string&, int) override { return nextSound++; }
  void PlaySound(int, int) override { ++calls; }
  void StopSound(int) override { ++calls; }
  void ShowMessage(const char*, const char*) override {}
};

// Everything a play frame reads or writes, saved so that it can be put back.
struct SavedPlay {
  PlayerGroupData player;
  CharaList bosses, enemies, bullets, effects;
  int controlEnabled = 0, stagePhase = 0, clearAll = 0, scrollX = 0, bossDown = 0;
  int hitStreak = 0, fadeLevel = 0, phaseStep = 0, gameOver = 0, livesShown = 0;
  float picX = 0, picY = 0, picVX = 0, picVY = 0;
  unsigned frameCount = 0, stageFrame = 0;
  float colorPercent = 0;
  int score = 0, cpGauge = 0, currentBgm = 0;
  BossWarning warning;

  void Save(const ShootGame& g) {
    player = g.PlayerGroup;
    bosses = g.EnemyGroup.BossList;
    enemies = g.EnemyGroup.EnemyList;
    bullets = g.EnemyGroup.EnemyBulletList;
    effects = g.EffectList;
    controlEnabled = g.ControlEnabled;
    stagePhase = g.StagePhase;
    clearAll = g.ClearAllFlag;
    scrollX = g.ScrollX;
    bossDown = g.BossDownFlag;
    hitStreak = g.HitStreak;
    fadeLevel = g.FadeLevel;
    phaseStep = g.PhaseStep;
    gameOver = g.GameOverFlag;
    livesShown = g.LivesShown;
    picX = g.PicX;
    picY = g.PicY;
    picVX = g.PicVX;
    picVY = g.PicVY;
    frameCount = FrameCount;
    stageFrame = StageFrame;
    colorPercent = ColorPercent;
    score = Score;
    cpGauge = CpGauge;
    currentBgm = CurrentBgm;
    warning = g.Warning;
  }

  void Restore(ShootGame& g) const {
    g.PlayerGroup = player;
    // The ship's animation table lives in the group, which was just copied.
    for (CharaRecord& ship : g.PlayerGroup.ShipList) ship.anim = &g.PlayerGroup.AnimTable;
    g.EnemyGroup.BossList = bosses;
    g.EnemyGroup.EnemyList = enemies;
    g.EnemyGroup.EnemyBulletList = bullets;
    g.EffectList = effects;
    g.ControlEnabled = controlEnabled;
    g.StagePhase = stagePhase;
    g.ClearAllFlag = clearAll;
    g.ScrollX = scrollX;
    g.BossDownFlag = bossDown;
    g.HitStreak = hitStreak;
    g.FadeLevel = fadeLevel;
    g.PhaseStep = phaseStep;
    g.GameOverFlag = gameOver;
    g.LivesShown = livesShown;
    g.PicX = picX;
    g.PicY = picY;
    g.PicVX = picVX;
    g.PicVY = picVY;
    FrameCount = frameCount;
    StageFrame = stageFrame;
    ColorPercent = colorPercent;
    Score = score;
    CpGauge = cpGauge;
    CurrentBgm = currentBgm;
    g.Warning = warning;
  }
};

std::size_t Living(const CharaList& list) {
  return list.CountLiving();
}

float DistanceToShip(const CharaRecord& r, const CharaRecord& ship) {
  return std::hypot(r.x - ship.x, r.y - ship.y);
}

// Plays into the heavy frame and saves it. Returns an empty string, or what
// went wrong.
std::string PrepareHeavyFrame(ShootGame& game, SavedPlay& saved, std::uint32_t& heldKeys) {
  ResetGlobals();
  game.LoadCommonAssets();
  game.LoadCharacterAssets();
  game.LoadOpeningAssets();
  game.LoadHudAssets();
  game.LoadShotAssets();
  game.LoadEndingAssets();
  game.PlayMode = 1;  // endless lives
  game.ChangeScene(scene::kPlay);
  game.StagePhase = stage_phase::kThirdBoss;
  CharaRecord& ship = game.PlayerGroup.ShipList.First();
  ship.x = kShipX;
  ship.y = kShipY;
  game.ControlEnabled = flag::kOn;
  CpGauge = 100;  // the fastest volleys

  SpawnEnemy(game.EnemyGroup, EnemyKind::kBoss2, 900.0f, 500.0f);
  if (game.EnemyGroup.BossList.Empty()) return "no Boss2 was created";
  CharaRecord& boss = game.EnemyGroup.BossList.First();
  boss.bossPhase = 3;
  boss.life = 450;
  boss.maxLife = 450.0f;

  // Fire at the boss while its hail fills the screen, until the ship has
  // been under control for the whole warm-up.
  heldKeys = KeyBit(LogicalKey::kZ);
  int frames = 0;
  int steady = 0;
  while (steady < kWarmUpFrames && frames < kMaxWarmUpFrames) {
    game.PlayFrame();
    FrameCount += 1;
    StageFrame += 1;
    KitPresent();
    steady = game.ControlEnabled == flag::kOn ? steady + 1 : 0;
    ++frames;
  }
  if (steady < kWarmUpFrames) return "the ship never stayed under control";
  if (game.EnemyGroup.BossList.Empty()) return "Boss2 was destroyed during the warm-up";
  const CharaRecord& fighter = game.EnemyGroup.BossList.First();
  if (fighter.enemyKind != EnemyKind::kBoss2 || fighter.bossPhase != 3 || fighter.life < 1) {
    return "Boss2 left its third phase during the warm-up";
  }

  // Move bullets away from the ship, then top the list up to 2,000 living
  // bullets of the hail's looks, spread over the screen away from the ship.
  const CharaRecord& shipNow = game.PlayerGroup.ShipList.First();
  EnemyGroupData& group = game.EnemyGroup;
  group.EnemyBulletList.Walk(
      [&](CharaRecord& b) { return b.life <= 0 || DistanceToShip(b, shipNow) < kClearRadius; });
  while (Living(group.EnemyBulletList) < kLivingBullets) {
    const float x = static_cast<float>(300 + KitRandom(700));
    const float y = static_cast<float>(100 + KitRandom(618));
    const float vx = static_cast<float>(5 - KitRandom(1000) * 0.01);
    const float vy = static_cast<float>(5 - KitRandom(1000) * 0.01);
    const int look = bullet_look::kSmallOrb + KitRandom(2);  // or an ellipse
    SpawnEnemyBullet(look, bullet_kind::kStraight, group, x, y, 0.0f, 0.0f, vx, vy);
  }
  SpawnEffect(effect::kBossBurst, game.EffectList, fighter.x, fighter.y, 1);
  game.PlayerGroup.shotCooldown = 0;  // a volley leaves in the measured frame
  saved.Save(game);
  return "";
}

template <class Kit>
struct HeavyFrame {
  std::unique_ptr<ShootGame> game = std::make_unique<ShootGame>();
  SavedPlay saved;
  std::string error;

  explicit HeavyFrame(Kit& kit) { error = PrepareHeavyFrame(*game, saved, kit.heldKeys); }

  void Reset(Kit& kit) {
    saved.Restore(*game);
    KitUseBackend(&kit, kSeed);
  }
};

// What the measured frame did; the same numbers every iteration.
struct FrameFacts {
  std::size_t bulletsBefore = 0, particlesBefore = 0, notesBefore = 0;
  std::size_t shotsAfter = 0;
  long kitCalls = 0;
  int controlAfter = 0;
  int cooldownAfter = 0;  // above 0 once a volley has left
  bool operator==(const FrameFacts&) const = default;
};

template <class Kit>
void FinishFrame(Kit&) {}
template <>
void FinishFrame(DrawingKit& kit) {
  kit.Finish();
}

template <class Kit>
long CallsOf(const Kit& kit);
template <>
long CallsOf(const RecordingKit& kit) {
  return static_cast<long>(kit.calls.size());
}
template <>
long CallsOf(const CountingKit& kit) {
  return kit.calls;
}

template <class Kit>
void ClearCalls(Kit& kit);
template <>
void ClearCalls(RecordingKit& kit) {
  kit.ClearCalls();
}
template <>
void ClearCalls(CountingKit& kit) {
  kit.calls = 0;
}
template <>
long CallsOf(const DrawingKit& kit) {
  return kit.calls;
}
template <>
void ClearCalls(DrawingKit& kit) {
  kit.calls = 0;
}

template <class Kit>
void RunHeavyFrame(benchmark::State& state, Kit& kit) {
  HeavyFrame<Kit> frame(kit);
  if (!frame.error.empty()) {
    state.SkipWithError(frame.error.c_str());
    return;
  }
  ShootGame& game = *frame.game;
  FrameFacts first;
  bool haveFirst = false;
  for (auto _ : state) {
    state.PauseTiming();
    frame.Reset(kit);
    ClearCalls(kit);
    FrameFacts facts;
    facts.bulletsBefore = Living(game.EnemyGroup.EnemyBulletList);
    facts.particlesBefore = Living(game.EffectList);
    facts.notesBefore = game.PlayerGroup.ShotList.Size();
    state.ResumeTiming();

    KitClear();
    game.PlayFrame();
    FinishFrame(kit);

    state.PauseTiming();
    facts.shotsAfter = game.PlayerGroup.ShotList.Size();
    facts.kitCalls = CallsOf(kit);
    facts.controlAfter = game.ControlEnabled;
    facts.cooldownAfter = game.PlayerGroup.shotCooldown;
    if (!haveFirst) {
      first = facts;
      haveFirst = true;
      if (facts.bulletsBefore != kLivingBullets || facts.particlesBefore < 720 ||
          facts.controlAfter != 1 || facts.cooldownAfter < 1) {
        state.SkipWithError("the prepared frame is not the heavy frame with the ship firing");
        break;
      }
    } else if (!(facts == first)) {
      state.SkipWithError("the measured frame changed between iterations");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["bullets"] = static_cast<double>(first.bulletsBefore);
  state.counters["particles"] = static_cast<double>(first.particlesBefore);
  state.counters["shots_after"] = static_cast<double>(first.shotsAfter);
  state.counters["kit_calls"] = static_cast<double>(first.kitCalls);
}

void BM_HeavyPlayFrameRecordingKit(benchmark::State& state) {
  RecordingKit kit(kSeed);
  RunHeavyFrame(state, kit);
}

void BM_HeavyPlayFrameCountingKit(benchmark::State& state) {
  CountingKit kit;
  KitUseBackend(&kit, kSeed);
  RunHeavyFrame(state, kit);
  KitUseBackend(nullptr, 1);
}

void BM_HeavyPlayFrameSoftwareDrawing(benchmark::State& state) {
  const char* media = std::getenv("SHOOT_BENCH_MEDIA");
  if (!media || !*media) {
    state.SkipWithError("SHOOT_BENCH_MEDIA does not name the folder that holds media/");
    return;
  }
  DrawingKit kit;
  KitUseBackend(&kit, kSeed);
  KitSetMediaRoot(media);
  KitSetScreenMode(1024, 768);
  if (KitInit() != 0) {
    state.SkipWithError("the software renderer did not start");
    return;
  }
  RunHeavyFrame(state, kit);
  KitUseBackend(nullptr, 1);
}

}  // namespace

BENCHMARK(BM_HeavyPlayFrameRecordingKit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavyPlayFrameCountingKit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavyPlayFrameSoftwareDrawing)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
