// The keys of the player's choosing: what --keys and keys= take, which
// logical keys a key then holds, the pause menu's volumes, and the page's
// table of key names held to SDL's own.
#include "platform/key_bindings.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/browser/key_codes.h"
#include "platform/pause_menu.h"
#include "platform/window/keyboard_scancodes.h"

namespace {

struct Parsed {
  bool ok;
  KeyBindings keys;
  std::string error;
};

Parsed ParseKeys(std::string_view text, KeyNamed lookup = SdlKeyNamed) {
  Parsed parsed{false, {}, {}};
  parsed.ok = parsed.keys.Parse("--keys", text, lookup, parsed.error);
  return parsed;
}

TEST(KeyBindings, TakesGoodValuesAndRefusesFaultsWithAMessage) {
  struct Case {
    const char* text;
    const char* message;  // nullptr: taken
  };
  const Case cases[] = {
      {"fire=J,bomb=K,slow=L", nullptr},
      {"fire=j", nullptr},                      // SDL's names ignore letter case
      {"up=W,down=S,left=A,right=D", nullptr},  // the letters no action reads
      {"fire=X,bomb=Z", nullptr},               // a swap: both defaults replaced
      {"slow=L,skip=L", nullptr},               // one key of the game, so they may share
      {"pause=Return", nullptr},
      {"fire=,,bomb=K", nullptr},  // the comma key
      {"fire==", nullptr},         // the equals key
      {"fire=Keypad ,", nullptr},
      {"slow=Right Shift", nullptr},
      {"", "--keys needs ACTION=KEY pairs joined by commas, not an empty value"},
      {"fire", "--keys needs ACTION=KEY, not 'fire'"},
      {"fire=", "--keys needs ACTION=KEY, not 'fire='"},
      {"fire=J,", "--keys: unknown key 'J,' for fire"},
      {"jump=J", "--keys: unknown action 'jump' (actions: up, down, left, right, fire, bomb,"},
      {"Fire=J", "--keys: unknown action 'Fire'"},
      {"fire=Nokey", "--keys: unknown key 'Nokey' for fire"},
      {"fire=J,fire=K", "--keys: fire is given twice"},
      {"fire=J,bomb=J", "--keys: J is given to both fire and bomb"},
      {"fire=X", "--keys: X is given to both fire and bomb (X is bomb's key unless bomb is given"},
      {"up=Keypad 2", "--keys: Keypad 2 is given to both up and down (Keypad 2 is down's key"},
      {"bomb=Left Shift", "--keys: Left Shift is given to both bomb and slow"},
      {"fire=P", "--keys: P is given to both fire and pause"},
      {"fire=Space", "--keys: Space cannot be fire: it toggles endless lives on the title"},
      {"pause=Q", "--keys: Q cannot be pause: it quits from the pause"},
      {"bomb=F11", "--keys: F11 cannot be bomb: it switches full screen"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = ParseKeys(c.text);
    EXPECT_EQ(parsed.ok, c.message == nullptr) << c.text << ": " << parsed.error;
    if (c.message) {
      EXPECT_EQ(parsed.error.rfind(c.message, 0), 0u) << c.text << ": " << parsed.error;
    }
  }
}

TEST(KeyBindings, AChosenKeyHoldsItsActionsLogicalKeyInsteadOfTheDefaults) {
  const Parsed parsed = ParseKeys("fire=J,bomb=K,slow=L,up=W,pause=Return");
  ASSERT_TRUE(parsed.ok) << parsed.error;
  const KeyBindings& keys = parsed.keys;
  struct Case {
    SDL_Scancode key;
    std::uint32_t held;
  };
  const Case cases[] = {
      {SDL_SCANCODE_J, KeyBit(LogicalKey::kZ)},
      {SDL_SCANCODE_K, KeyBit(LogicalKey::kX)},
      {SDL_SCANCODE_L, KeyBit(LogicalKey::kShift)},
      {SDL_SCANCODE_W, KeyBit(LogicalKey::kUp)},  // W no longer holds its own letter
      {SDL_SCANCODE_Z, 0},
      {SDL_SCANCODE_X, 0},
      {SDL_SCANCODE_UP, 0},
      {SDL_SCANCODE_KP_8, 0},
      {SDL_SCANCODE_LSHIFT, KeyBit(LogicalKey::kShift)},  // skip keeps its default
      {SDL_SCANCODE_DOWN, KeyBit(LogicalKey::kDown)},
      {SDL_SCANCODE_A, KeyBit(LogicalKey::kA)},
      {SDL_SCANCODE_SPACE, KeyBit(LogicalKey::kSpace)},
      {SDL_SCANCODE_RETURN, 0},  // the pause's: it holds nothing
      {SDL_SCANCODE_ESCAPE, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keys.LogicalKeysOf(c.key), c.held) << SDL_GetScancodeName(c.key);
  }
  EXPECT_TRUE(keys.Is(KeyAction::kPause, SDL_SCANCODE_RETURN));
  EXPECT_FALSE(keys.Is(KeyAction::kPause, SDL_SCANCODE_ESCAPE));
  EXPECT_FALSE(keys.Is(KeyAction::kPause, SDL_SCANCODE_P));
  EXPECT_EQ(keys.KeyText(KeyAction::kPause), "RETURN");
  EXPECT_EQ(KeyBindings().KeyText(KeyAction::kUp), "UP, KEYPAD 8");

  // The table the kits read holds the same, each key once.
  std::vector<int> seen;
  for (const auto& [code, held] : keys.HeldKeyTable()) {
    EXPECT_EQ(held, keys.LogicalKeysOf(code)) << code;
    EXPECT_NE(held, 0u) << code;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), code), 0) << code;
    seen.push_back(code);
  }
  EXPECT_NE(std::count(seen.begin(), seen.end(), SDL_SCANCODE_J), 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), SDL_SCANCODE_Z), 0);
}

TEST(KeyBindings, DefaultsAreTodaysKeys) {
  const KeyBindings keys;
  EXPECT_EQ(keys.LogicalKeysOf(SDL_SCANCODE_Z), KeyBit(LogicalKey::kZ));
  EXPECT_EQ(keys.LogicalKeysOf(SDL_SCANCODE_X), KeyBit(LogicalKey::kX));
  EXPECT_EQ(keys.LogicalKeysOf(SDL_SCANCODE_LSHIFT), KeyBit(LogicalKey::kShift));
  EXPECT_TRUE(keys.Is(KeyAction::kSlow, SDL_SCANCODE_LSHIFT));
  EXPECT_TRUE(keys.Is(KeyAction::kSkip, SDL_SCANCODE_LSHIFT));
  EXPECT_TRUE(keys.Is(KeyAction::kPause, SDL_SCANCODE_ESCAPE));
  EXPECT_TRUE(keys.Is(KeyAction::kPause, SDL_SCANCODE_P));
  // The defaults' names are SDL's.
  for (int a = 0; a < kKeyActionCount; ++a) {
    for (const BoundKey& key : keys.KeysFor(static_cast<KeyAction>(a))) {
      EXPECT_EQ(SDL_GetScancodeFromName(key.name.c_str()), key.scancode) << key.name;
    }
  }
}

// The page names keys as the window does: every key of a standard keyboard
// that SDL names has the same name and scancode in the page's table, and the
// page's keys= takes what --keys takes.
TEST(KeyBindings, ThePageKnowsTheKeysOfAStandardKeyboardBySdlsNames) {
  for (const PageKey& key : PageKeys()) {
    EXPECT_EQ(SDL_GetScancodeFromName(key.name), key.scancode) << key.name;
    EXPECT_STREQ(SDL_GetScancodeName(static_cast<SDL_Scancode>(key.scancode)), key.name);
    EXPECT_EQ(ScancodeOfKeyCode(key.code), key.scancode) << key.code;
  }
  // Letters, digits, signs, F1 to F12, the editing keys, arrows, numpad and
  // modifiers; 50 (the non-US #) shares the page's "Backslash" with 49.
  std::vector<int> standard;
  for (int code = SDL_SCANCODE_A; code <= SDL_SCANCODE_KP_PERIOD; ++code) {
    if (code != SDL_SCANCODE_NONUSHASH) standard.push_back(code);
  }
  for (int code = SDL_SCANCODE_LCTRL; code <= SDL_SCANCODE_RGUI; ++code) standard.push_back(code);
  for (const int code : standard) {
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    const auto key = PageKeyNamed(name);
    ASSERT_TRUE(key.has_value()) << name;
    EXPECT_EQ(key->scancode, code) << name;
  }
  for (const char* text : {"fire=J,bomb=K,slow=l", "pause=keypad enter", "fire=X"}) {
    const Parsed window = ParseKeys(text);
    const Parsed page = ParseKeys(text, PageKeyNamed);
    EXPECT_EQ(window.ok, page.ok) << text;
    EXPECT_EQ(window.error, page.error) << text;
  }
}

TEST(PauseMenu, UpAndDownChooseLeftAndRightChangeByStepsWithinZeroToAHundred) {
  const Parsed parsed = ParseKeys("left=A,right=D");
  ASSERT_TRUE(parsed.ok) << parsed.error;
  GameSettings start;
  start.musicVolume = 100;
  start.effectsVolume = 5;
  PauseMenu menu(parsed.keys, start);
  struct Step {
    SDL_Scancode key;
    bool changed;
    int music;
    int effects;
  };
  const Step steps[] = {
      {SDL_SCANCODE_D, false, 100, 5},    // already full
      {SDL_SCANCODE_A, true, 90, 5},      // music is chosen first
      {SDL_SCANCODE_LEFT, false, 90, 5},  // not the left key any more
      {SDL_SCANCODE_DOWN, false, 90, 5},  // effects chosen
      {SDL_SCANCODE_A, true, 90, 0},      // stops at 0
      {SDL_SCANCODE_A, false, 90, 0},     {SDL_SCANCODE_D, true, 90, 10},
      {SDL_SCANCODE_KP_8, false, 90, 10},  // up: music again
      {SDL_SCANCODE_D, true, 100, 10},    {SDL_SCANCODE_Z, false, 100, 10},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(menu.KeyPressed(s.key), s.changed) << SDL_GetScancodeName(s.key);
    EXPECT_EQ(menu.Levels().musicVolume, s.music) << SDL_GetScancodeName(s.key);
    EXPECT_EQ(menu.Levels().effectsVolume, s.effects) << SDL_GetScancodeName(s.key);
  }
  // The caption names the keys in force and marks the chosen volume.
  std::string caption;
  for (const CaptionLine& line : menu.Lines()) caption += line.text + "\n";
  EXPECT_NE(caption.find("ESCAPE, P OR START: RESUME"), std::string::npos) << caption;
  EXPECT_NE(caption.find("LEFT: A     RIGHT: D"), std::string::npos) << caption;
  EXPECT_NE(caption.find("FIRE: Z     BOMB: X"), std::string::npos) << caption;
  EXPECT_NE(caption.find("SLOW: LEFT SHIFT     SKIP: LEFT SHIFT"), std::string::npos) << caption;
  EXPECT_NE(caption.find("> MUSIC: 100 <"), std::string::npos) << caption;
  EXPECT_NE(caption.find("\nEFFECTS: 10\n"), std::string::npos) << caption;
}

TEST(GameSettings, MusicAndEffectLevelsAreTheirShareOfTheVolume) {
  struct Case {
    int volume, music, effects;
    bool mute;
    int musicLevel, effectsLevel;  // of 128, SDL_mixer's full level
  };
  const Case cases[] = {
      {100, 100, 100, false, 128, 128}, {100, 0, 100, false, 0, 128}, {100, 50, 25, false, 64, 32},
      {50, 50, 100, false, 32, 64},     {0, 100, 100, false, 0, 0},   {100, 100, 100, true, 0, 0},
  };
  for (const Case& c : cases) {
    const GameSettings s{c.volume, c.music, c.effects, c.mute};
    EXPECT_EQ(MusicLevel(s, 128), c.musicLevel) << c.volume << " " << c.music;
    EXPECT_EQ(EffectsLevel(s, 128), c.effectsLevel) << c.volume << " " << c.effects;
  }
}

}  // namespace
