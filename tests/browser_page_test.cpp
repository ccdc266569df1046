// The browser page's own rules that need no browser: its address's options,
// the pacing of frames by animation frames, the physical keys and the
// standard game controller.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/browser/frame_due.h"
#include "platform/browser/key_codes.h"
#include "platform/browser/page_options.h"
#include "platform/browser/standard_pad.h"
#include "platform/key_map.h"

namespace {

// The query mixes percent escapes with plus signs, so a value must be decoded before use:
// scripts%2Fwin+game.txt becomes "scripts/win game.txt", and the keys value becomes
// fire=J,bomb=K,slow=Left Ctrl. A flag with no value, as unpaced here, counts as on.
TEST(PageOptions, ReadsEveryOption) {
  std::string error;
  const auto options = ParsePageQuery(
      "?seed=4294967295&input=scripts%2Fwin+game.txt&frames=600&mute=1&unpaced&trace=1&stats=1&"
      "shots=31,600&record=1&volume=80&music-volume=0&effects-volume=35&"
      "keys=fire%3DJ%2Cbomb%3DK%2Cslow%3DLeft+Ctrl",
      error);
  ASSERT_TRUE(options) << error;
  // The largest 32-bit unsigned value is still a valid seed; the refusal test below tries the
  // number after it.
  EXPECT_EQ(options->seed, 4294967295u);
  EXPECT_EQ(options->inputUrl, "scripts/win game.txt");
  EXPECT_EQ(options->frames, 600u);
  EXPECT_TRUE(options->settings.mute);
  EXPECT_TRUE(options->unpaced);
  EXPECT_TRUE(options->trace);
  EXPECT_TRUE(options->stats);
  EXPECT_TRUE(options->record);
  EXPECT_EQ(options->shots, (std::vector<std::uint64_t>{31, 600}));
  EXPECT_EQ(options->settings.volume, 80);
  EXPECT_EQ(options->settings.musicVolume, 0);
  EXPECT_EQ(options->settings.effectsVolume, 35);
  // ScancodeOfKeyCode turns the browser's code into a scancode, and the bindings turn that into
  // logical key bits. A rebound J therefore reports the Z bit, so the game itself knows nothing of
  // the change.
  EXPECT_EQ(options->keys.LogicalKeysOf(ScancodeOfKeyCode("KeyJ")), KeyBit(LogicalKey::kZ));
  EXPECT_EQ(options->keys.LogicalKeysOf(ScancodeOfKeyCode("KeyK")), KeyBit(LogicalKey::kX));
  EXPECT_EQ(options->keys.LogicalKeysOf(ScancodeOfKeyCode("ControlLeft")),
            KeyBit(LogicalKey::kShift));
  // A new binding replaces the default key instead of joining it: Z held its own bit in the
  // defaults checked below, and holds none here.
  EXPECT_EQ(options->keys.LogicalKeysOf(ScancodeOfKeyCode("KeyZ")), 0u);

  const auto none = ParsePageQuery("", error);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->seed);
  // Zero is what an absent frames option leaves. An explicit frames=0 is refused, so the two
  // cannot be confused.
  EXPECT_EQ(none->frames, 0u);
  EXPECT_FALSE(none->settings.mute || none->unpaced || none->trace || none->stats || none->record);
  EXPECT_TRUE(none->shots.empty());
  // No volume may pass 100, so a sum of 300 means that all three default to 100.
  EXPECT_EQ(none->settings.volume + none->settings.musicVolume + none->settings.effectsVolume, 300);
  EXPECT_EQ(none->keys.LogicalKeysOf(ScancodeOfKeyCode("KeyZ")), KeyBit(LogicalKey::kZ));
  // The query is also read without its leading question mark, and a flag set to 0 is off, not
  // merely present.
  const auto off = ParsePageQuery("mute=0&trace=0&record=0", error);
  ASSERT_TRUE(off);
  EXPECT_FALSE(off->settings.mute || off->trace || off->record);
}

TEST(PageOptions, RefusesMalformedOptionsNamingThem) {
  // Among the malformed values are a seed one past 32 bits, an exponent where only digits are
  // accepted, an empty item between commas, an escape cut short (a%2) and one that is not
  // hexadecimal (%zz).
  const struct {
    const char* query;
    const char* named;
  } cases[] = {
      {"?seed=-1", "seed="},
      {"?seed=4294967296", "seed="},
      {"?seed=", "seed="},
      {"?frames=0", "frames="},
      {"?frames=1e3", "frames="},
      {"?input=", "input="},
      {"?mute=yes", "mute="},
      {"?record=2", "record="},
      {"?shots=3,,4", "shots="},
      {"?shots=0", "shots="},
      {"?input=a%2", "input="},
      {"?input=%zz", "input="},
      {"?sead=5", "sead"},
      {"?frames=99999999999999999999999", "frames="},
      {"?volume=101", "volume= needs a whole number from 0 to 100"},
      {"?music-volume=-3", "music-volume= needs a whole number from 0 to 100"},
      {"?effects-volume=", "effects-volume= needs a whole number from 0 to 100"},
      {"?keys=", "keys= needs ACTION=KEY pairs"},
      {"?keys=jump%3DJ", "keys=: unknown action 'jump'"},
      {"?keys=fire%3DNokey", "keys=: unknown key 'Nokey' for fire"},
      {"?keys=fire%3DJ%2Cbomb%3DJ", "keys=: J is given to both fire and bomb"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case keeps the message of an earlier refusal from satisfying the
    // search below.
    std::string error;
    EXPECT_FALSE(ParsePageQuery(c.query, error)) << c.query;
    // This is a substring search: the short entries pin only the option's name, the longer ones
    // the wording that the player reads.
    EXPECT_NE(error.find(c.named), std::string::npos) << c.query << ": " << error;
  }
}

// Game frames run in `seconds` of animation frames at `hz`, with the
// browser's callbacks jittering by up to `jitterMs`.
int FramesAt(double hz, double seconds, double jitterMs, double startMs = 1000.0) {
  // One FrameDue lives through the whole run, because whether a callback is due depends on the
  // callbacks before it.
  FrameDue due;
  int frames = 0;
  // The cast drops a part refresh: 59.94 Hz for 10 s gives 599 callbacks, so at most 599 frames,
  // which the tolerance of 2 allows.
  const int refreshes = static_cast<int>(hz * seconds);
  for (int i = 0; i < refreshes; ++i) {
    // A sine in place of random numbers gives the same jitter in each run. Neighbouring callbacks
    // shift against each other by at most about 1.5 times jitterMs, so even at 240 Hz, 4.17 ms
    // apart, 1 ms of jitter never makes time run backwards.
    const double jitter = jitterMs * std::sin(i * 1.7);
    if (due.FrameDueAt(startMs + i * 1000.0 / hz + jitter)) ++frames;
  }
  return frames;
}

TEST(FrameDue, SixtyGameFramesASecondAtEveryRefreshRate) {
  for (const double hz : {60.0, 59.94, 75.0, 90.0, 120.0, 144.0, 165.0, 240.0}) {
    const int frames = FramesAt(hz, 10.0, 0.0);
    EXPECT_NEAR(frames, 600, 2) << hz << " Hz";
    EXPECT_NEAR(FramesAt(hz, 10.0, 1.0), 600, 2) << hz << " Hz with jitter";
  }
  // A 60 Hz display shows a new frame at every refresh, jitter or not.
  EXPECT_EQ(FramesAt(60.0, 10.0, 1.5), 600);
  // A slower display cannot show more frames than it has refreshes.
  EXPECT_EQ(FramesAt(30.0, 10.0, 0.0), 300);
}

TEST(FrameDue, NoBurstAfterAGapOrARestart) {
  // The same object goes through the steady second, the gap and the restart, so the order of these
  // steps matters.
  FrameDue due;
  double now = 0.0;
  for (int i = 0; i < 60; ++i, now += 1000.0 / 60) EXPECT_TRUE(due.FrameDueAt(now));
  // A hidden tab: no callbacks for 5 s, then 120 Hz refreshes again.
  now += 5000.0;
  int frames = 0;
  for (int i = 0; i < 24; ++i, now += 1000.0 / 120) frames += due.FrameDueAt(now) ? 1 : 0;
  EXPECT_EQ(frames, 12);  // 0.2 s: twelve frames, not the 300 missed
  // Restart makes the next callback due at once, and that frame starts the new spacing: 1 ms later
  // nothing is due.
  due.Restart();
  EXPECT_TRUE(due.FrameDueAt(now));
  EXPECT_FALSE(due.FrameDueAt(now + 1.0));
}

TEST(KeyCodes, PhysicalKeysHoldTheGameKeys) {
  const struct {
    const char* code;
    LogicalKey key;
  } cases[] = {{"ArrowUp", LogicalKey::kUp},    {"Numpad8", LogicalKey::kUp},
               {"Numpad2", LogicalKey::kDown},  {"ArrowLeft", LogicalKey::kLeft},
               {"Numpad6", LogicalKey::kRight}, {"KeyZ", LogicalKey::kZ},
               {"KeyX", LogicalKey::kX},        {"ShiftLeft", LogicalKey::kShift},
               {"Space", LogicalKey::kSpace},   {"Escape", LogicalKey::kEscape},
               {"KeyQ", LogicalKey::kQ},        {"KeyW", LogicalKey::kW}};
  const KeyBindings keys;
  for (const auto& c : cases) {
    // Escape has no bit among the held keys. It works through the pause action, which is checked
    // separately below.
    const std::uint32_t held = c.key == LogicalKey::kEscape ? 0u : KeyBit(c.key);
    EXPECT_EQ(keys.LogicalKeysOf(ScancodeOfKeyCode(c.code)), held) << c.code;
  }
  // Codes are matched with their case, so "keyz" is unknown, and the right Shift does not stand in
  // for the left one.
  for (const char* other : {"KeyY", "ShiftRight", "F11", "Enter", "", "keyz"}) {
    EXPECT_EQ(keys.LogicalKeysOf(ScancodeOfKeyCode(other)), 0u) << other;
  }
  EXPECT_EQ(ScancodeOfKeyCode("keyz"), 0);
  EXPECT_TRUE(keys.Is(KeyAction::kPause, ScancodeOfKeyCode("Escape")) &&
              keys.Is(KeyAction::kPause, ScancodeOfKeyCode("KeyP")));
  EXPECT_FALSE(keys.Is(KeyAction::kPause, ScancodeOfKeyCode("KeyQ")));
  // Q has two roles: a logical key during play, and the way out of the pause, which is asked
  // through a function of its own.
  EXPECT_TRUE(IsQuitFromPauseKeyCode("KeyQ"));
}

TEST(StandardPad, SameLayoutAsTheWindow) {
  // Each call sets up a new pad, so no press or stick position leaks from one check into the next.
  auto held = [](auto setUp) {
    StandardPadState pad;
    setUp(pad);
    return KeysHeldOnStandardPad(pad);
  };
  EXPECT_EQ(held([](StandardPadState&) {}), 0u);
  EXPECT_EQ(held([](StandardPadState& p) { p.pressed[standard_pad::kSouth] = true; }),
            KeyBit(LogicalKey::kZ));
  EXPECT_EQ(held([](StandardPadState& p) { p.pressed[standard_pad::kEast] = true; }),
            KeyBit(LogicalKey::kX));
  EXPECT_EQ(held([](StandardPadState& p) { p.pressed[standard_pad::kNorth] = true; }),
            KeyBit(LogicalKey::kSpace));
  for (const int shift :
       {standard_pad::kWest, standard_pad::kLeftShoulder, standard_pad::kRightShoulder}) {
    EXPECT_EQ(held([shift](StandardPadState& p) { p.pressed[shift] = true; }),
              KeyBit(LogicalKey::kShift));
  }
  // The triggers are analogue: 0.6 counts as pressed and 0.4 does not, so the threshold lies
  // between them.
  EXPECT_EQ(held([](StandardPadState& p) { p.triggerRight = 0.6; }), KeyBit(LogicalKey::kShift));
  EXPECT_EQ(held([](StandardPadState& p) { p.triggerLeft = 0.4; }), 0u);
  EXPECT_EQ(held([](StandardPadState& p) {
              p.pressed[standard_pad::kUp] = true;
              p.pressed[standard_pad::kRight] = true;
            }),
            KeyBit(LogicalKey::kUp) | KeyBit(LogicalKey::kRight));
  // A positive stickY means down, and both axes are judged separately, so one stick position can
  // hold two directions.
  EXPECT_EQ(held([](StandardPadState& p) {
              p.stickX = -0.9;
              p.stickY = 0.5;
            }),
            KeyBit(LogicalKey::kLeft) | KeyBit(LogicalKey::kDown));
  // Inside the dead zone, a resting stick holds nothing.
  EXPECT_EQ(held([](StandardPadState& p) {
              p.stickX = 0.2;
              p.stickY = -0.2;
            }),
            0u);
  // Start and Back belong to the pause, not to the game.
  EXPECT_EQ(held([](StandardPadState& p) {
              p.pressed[standard_pad::kStart] = true;
              p.pressed[standard_pad::kBack] = true;
            }),
            0u);
}

}  // namespace
