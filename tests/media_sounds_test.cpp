// The built sounds: every sound the game loads exists below the built media
// folder, decodes, is heard, and has the length and level its use asks for.
// Music loops without a gap or click; effects start at once and are quiet
// enough that many of them together do not clip.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "assets/catalog.h"
#include "support/built_media.h"

namespace {

// Music is played looping (SwitchBgm); effects once (PlaySe).
enum class Use { kTheme, kJingle, kEffect };

struct SoundRule {
  int slot;
  Use use;
  double minSeconds;
  double maxSeconds;
};

constexpr double kThemeMin = 45.0;
constexpr double kThemeMax = 90.0;
constexpr double kJingleMin = 2.0;
constexpr double kJingleMax = 12.0;
constexpr double kEffectMin = 0.02;
constexpr double kEffectMax = 2.0;

constexpr SoundRule kSoundRules[] = {
    {sound_slot::kTitleTuneBright, Use::kTheme, kThemeMin, kThemeMax},
    {sound_slot::kTitleTuneNormal, Use::kTheme, kThemeMin, kThemeMax},
    {sound_slot::kDecide, Use::kEffect, kEffectMin, kEffectMax},
    {sound_slot::kCursor, Use::kEffect, kEffectMin, 0.3},  // a tick
    {sound_slot::kPageTurn, Use::kEffect, kEffectMin, kEffectMax},
    {sound_slot::kOpeningMusic, Use::kTheme, kThemeMin, kThemeMax},
    {sound_slot::kStageOneMusic, Use::kTheme, kThemeMin, kThemeMax},
    {sound_slot::kStageTwoMusic, Use::kTheme, kThemeMin, kThemeMax},
    {sound_slot::kFirstBossMusic, Use::kTheme, kThemeMin, kThemeMax},
    {sound_slot::kSecondBossMusic, Use::kTheme, kThemeMin, kThemeMax},
    {sound_slot::kThirdBossMusic, Use::kTheme, kThemeMin, kThemeMax},
    {sound_slot::kShipShot, Use::kEffect, kEffectMin, 0.17},  // every 10 frames
    {sound_slot::kEnemyShot, Use::kEffect, kEffectMin, 0.5},
    {sound_slot::kEnemyShot2, Use::kEffect, kEffectMin, 0.5},  // every 5 frames at times
    {sound_slot::kEnemyShot3, Use::kEffect, kEffectMin, 0.5},
    {sound_slot::kShipDown, Use::kEffect, kEffectMin, kEffectMax},
    {sound_slot::kEnemyDown, Use::kEffect, kEffectMin, 1.0},
    {sound_slot::kGrassBurst, Use::kEffect, kEffectMin, 1.0},
    {sound_slot::kEnemyDamaged, Use::kEffect, kEffectMin, 0.1},  // on every hit
    {sound_slot::kBomb, Use::kEffect, kEffectMin, 2.5},
    {sound_slot::kEndingMusic, Use::kTheme, kThemeMin, kThemeMax},
    {sound_slot::kCaution, Use::kEffect, 1.5, 3.0},  // sounds every 127 frames
    {sound_slot::kGameOverMusic, Use::kJingle, kJingleMin, kJingleMax},
    {sound_slot::kClearMusic, Use::kJingle, kJingleMin, kJingleMax},
};

// Levels in dB below full scale. Music is mixed loud but below clipping (the
// tunes of play lowest, peaks down to about -11.5 dB, so that the effects of
// play stand over them); effects low, so that about 20 of them sounding
// together stay unclipped.
constexpr double kMusicPeakMin = -13.0;
constexpr double kMusicPeakMax = -0.5;
constexpr double kEffectPeakMin = -40.0;
constexpr double kEffectPeakMax = -12.0;
// An effect is heard within this many milliseconds of its start.
constexpr double kEffectOnsetMs = 5.0;
constexpr double kAudibleDb = -40.0;
// Music is not silent at either end of its loop (a gap would be heard).
constexpr double kLoopEdgeMs = 20.0;
constexpr double kLoopEdgeRmsDb = -50.0;
// The step across the loop point is compared with the root mean square of the
// steps this close to it; a seamless loop stays within this many times that.
constexpr double kSeamNeighbourhoodMs = 10.0;
constexpr double kSeamStepLimit = 2.5;

std::string BuiltPath(int slot) {
  return BuiltMediaPath(catalog::kSounds[static_cast<std::size_t>(slot)]);
}

std::string FileName(int slot) {
  const std::string path = catalog::kSounds[static_cast<std::size_t>(slot)];
  return path.substr(path.rfind('\\') + 1);
}

void PrintTo(const SoundRule& rule, std::ostream* os) {
  *os << FileName(rule.slot);
}

double Dbfs(double amplitude) {
  return 20.0 * std::log10(std::max(amplitude, 1.0) / 32768.0);
}

// A decoded sound in the mixer's format: interleaved 16-bit frames.
struct Decoded {
  bool ok = false;
  std::string error;
  int rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;

  std::size_t Frames() const { return channels ? samples.size() / channels : 0; }
  double Seconds() const { return static_cast<double>(Frames()) / rate; }
  std::size_t FramesIn(double ms) const { return static_cast<std::size_t>(rate * ms / 1000.0); }
  int At(std::size_t frame, int channel) const { return samples[frame * channels + channel]; }

  int Peak() const {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
  }
  // First frame with a sample at least this loud, or Frames().
  std::size_t FirstFrameAbove(int level) const {
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (std::abs(static_cast<int>(samples[i])) >= level) return i / channels;
    }
    return Frames();
  }
  double RmsDb(std::size_t first, std::size_t count) const {
    double sum = 0.0;
    for (std::size_t f = first; f < first + count; ++f) {
      for (int c = 0; c < channels; ++c) sum += static_cast<double>(At(f, c)) * At(f, c);
    }
    return Dbfs(std::sqrt(sum / static_cast<double>(count * channels)));
  }
  // Largest step between neighbouring frames, the frame before `frame` wrapping
  // round to the last one as it does when the sound loops.
  int StepInto(std::size_t frame) const {
    const std::size_t before = (frame + Frames() - 1) % Frames();
    int step = 0;
    for (int c = 0; c < channels; ++c)
      step = std::max(step, std::abs(At(frame, c) - At(before, c)));
    return step;
  }
};

class BuiltSounds : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    audioOpen_ =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    if (audioOpen_) Mix_Init(MIX_INIT_MP3);
  }
  static void TearDownTestSuite() {
    cache_.clear();
    if (audioOpen_) {
      Mix_CloseAudio();
      Mix_Quit();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioOpen_ = false;
  }

 protected:
  // Each file is decoded once for all the tests that look at it.
  static const Decoded& Decode(int slot) {
    auto found = cache_.find(slot);
    if (found != cache_.end()) return found->second;
    Decoded& d = cache_[slot];
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!audioOpen_ || Mix_QuerySpec(&rate, &format, &channels) == 0) {
      d.error = std::string("no audio: ") + SDL_GetError();
      return d;
    }
    if (format != AUDIO_S16SYS) {
      d.error = "the mixer is not in 16-bit format";
      return d;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(BuiltPath(slot).c_str());
    if (!chunk) {
      d.error = Mix_GetError();
      return d;
    }
    d.rate = rate;
    d.channels = channels;
    d.samples.resize(chunk->alen / sizeof(std::int16_t));
    std::memcpy(d.samples.data(), chunk->abuf, d.samples.size() * sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    d.ok = d.Frames() > 0;
    if (!d.ok) d.error = "decodes to no samples";
    return d;
  }

 private:
  static inline bool audioOpen_ = false;
  static inline std::map<int, Decoded> cache_;
};

class BuiltSound : public BuiltSounds, public ::testing::WithParamInterface<SoundRule> {};
class BuiltLoopingSound : public BuiltSound {};
class BuiltOneShotSound : public BuiltSound {};

std::vector<SoundRule> RulesWhere(bool looping) {
  std::vector<SoundRule> rules;
  for (const SoundRule& rule : kSoundRules) {
    if ((rule.use != Use::kEffect) == looping) rules.push_back(rule);
  }
  return rules;
}

std::string RuleName(const ::testing::TestParamInfo<SoundRule>& info) {
  std::string name = FileName(info.param.slot);
  name = name.substr(0, name.find('.'));
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

TEST(BuiltSoundRules, NameEverySoundSlotOnce) {
  std::vector<int> slots;
  for (const SoundRule& rule : kSoundRules) slots.push_back(rule.slot);
  std::sort(slots.begin(), slots.end());
  std::vector<int> expected(catalog::kSounds.size());
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i);
  EXPECT_EQ(slots, expected);
}

TEST(BuiltSoundRules, MusicIsWhereTheGameLooksForIt) {
  // Themes live in BGM; the two jingles, played as music too, in Effect.
  for (const SoundRule& rule : kSoundRules) {
    const std::string path = catalog::kSounds[static_cast<std::size_t>(rule.slot)];
    const bool inBgm = path.find("\\BGM\\") != std::string::npos;
    EXPECT_EQ(inBgm, rule.use == Use::kTheme) << path;
  }
}

TEST_P(BuiltSound, ExistsAndDecodesToAHeardSoundOfItsLength) {
  const SoundRule& rule = GetParam();
  const std::string path = BuiltPath(rule.slot);
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  const Decoded& d = Decode(rule.slot);
  ASSERT_TRUE(d.ok) << path << ": " << d.error;
  EXPECT_GE(d.Seconds(), rule.minSeconds) << path;
  EXPECT_LE(d.Seconds(), rule.maxSeconds) << path;
  const double peak = Dbfs(d.Peak());
  if (rule.use == Use::kEffect) {
    EXPECT_GE(peak, kEffectPeakMin) << path << " is too quiet to hear";
    EXPECT_LE(peak, kEffectPeakMax) << path << " is too loud to mix with other effects";
  } else {
    EXPECT_GE(peak, kMusicPeakMin) << path << " is quieter than the rest of the music";
    EXPECT_LE(peak, kMusicPeakMax) << path << " reaches full scale and may clip";
  }
}

TEST_P(BuiltOneShotSound, StartsAtOnce) {
  const SoundRule& rule = GetParam();
  const Decoded& d = Decode(rule.slot);
  ASSERT_TRUE(d.ok) << BuiltPath(rule.slot) << ": " << d.error;
  const int audible = static_cast<int>(32768.0 * std::pow(10.0, kAudibleDb / 20.0));
  EXPECT_LE(d.FirstFrameAbove(audible), d.FramesIn(kEffectOnsetMs))
      << BuiltPath(rule.slot) << " starts with silence";
}

TEST_P(BuiltLoopingSound, HasNoSilenceAtTheLoopPoint) {
  const SoundRule& rule = GetParam();
  const Decoded& d = Decode(rule.slot);
  ASSERT_TRUE(d.ok) << BuiltPath(rule.slot) << ": " << d.error;
  const std::size_t edge = d.FramesIn(kLoopEdgeMs);
  ASSERT_GT(d.Frames(), 2 * edge);
  EXPECT_GE(d.RmsDb(0, edge), kLoopEdgeRmsDb) << BuiltPath(rule.slot) << " starts with a gap";
  EXPECT_GE(d.RmsDb(d.Frames() - edge, edge), kLoopEdgeRmsDb)
      << BuiltPath(rule.slot) << " ends with a gap";
}

TEST_P(BuiltLoopingSound, LoopsWithoutAClick) {
  // Across a seamless loop point the wave moves like it does anywhere near
  // it; a cut-off tail or a jump shows as one step far above the usual ones.
  const SoundRule& rule = GetParam();
  const Decoded& d = Decode(rule.slot);
  ASSERT_TRUE(d.ok) << BuiltPath(rule.slot) << ": " << d.error;
  const std::size_t near = d.FramesIn(kSeamNeighbourhoodMs);
  ASSERT_GT(d.Frames(), 2 * near + 2);
  double sumOfSquares = 0.0;
  for (std::size_t f = 1; f <= near; ++f) {
    for (std::size_t frame : {f, d.Frames() - f}) {
      const double step = d.StepInto(frame);
      sumOfSquares += step * step;
    }
  }
  const double usualStep = std::sqrt(sumOfSquares / static_cast<double>(2 * near));
  EXPECT_LE(d.StepInto(0), kSeamStepLimit * usualStep)
      << BuiltPath(rule.slot) << ": the step from the last sample to the first is far larger "
      << "than the steps within " << kSeamNeighbourhoodMs << " ms of the loop point";
}

INSTANTIATE_TEST_SUITE_P(EverySound, BuiltSound, ::testing::ValuesIn(kSoundRules), RuleName);
INSTANTIATE_TEST_SUITE_P(Music, BuiltLoopingSound, ::testing::ValuesIn(RulesWhere(true)), RuleName);
INSTANTIATE_TEST_SUITE_P(Effects, BuiltOneShotSound, ::testing::ValuesIn(RulesWhere(false)),
                         RuleName);

}  // namespace
