// The window kit's devices: a game controller plugged in and pulled out while
// the game runs, and no sound device at all. Runs on SDL's dummy video driver.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/window/window_kit.h"
#include "support/fixture_media.h"

namespace {

class KitDevicesTest : public ::testing::Test {
 protected:
  void StartWindowKit(const char* audioDriver) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", audioDriver, 1);
    // The dummy display never gives the window focus; SDL would otherwise
    // ignore the controller as it does for a game in the background.
    SDL_setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    backend_ = MakeWindowKit(SdlKitConfig{});
    KitUseBackend(backend_.get(), 1);
    KitSetScreenMode(1024, 768);
    ASSERT_EQ(KitInit(), 0);
  }

  void TearDown() override {
    KitEnd();
    KitUseBackend(nullptr, 1);
  }

  std::unique_ptr<KitBackend> backend_;
};

int AttachVirtualController() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  return SDL_JoystickAttachVirtualEx(&desc);
}

// A stick SDL has no mapping for: four buttons and two axes in no known order.
int AttachUnknownStick() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_ARCADE_STICK;
  desc.naxes = 2;
  desc.nbuttons = 4;
  desc.vendor_id = 0x1234;
  desc.product_id = 0x5678;
  desc.name = "no-name stick";
  return SDL_JoystickAttachVirtualEx(&desc);
}

}  // namespace

TEST_F(KitDevicesTest, ControllerSteersFiresAndCanBePulledOutAndBackIn) {
  ASSERT_NO_FATAL_FAILURE(StartWindowKit("dummy"));
  for (int plug = 0; plug < 2; ++plug) {
    SCOPED_TRACE(plug == 0 ? "first plug" : "plugged in again");
    const int index = AttachVirtualController();
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    KitPresent();  // the kit sees the new controller

    struct Case {
      SDL_GameControllerAxis axis;
      Sint16 value;
      SDL_GameControllerButton button;
      int bits;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -32767, SDL_CONTROLLER_BUTTON_A, pad::kLeft | pad::kShot},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, SDL_CONTROLLER_BUTTON_B, pad::kDown | pad::kBomb},
        {SDL_CONTROLLER_AXIS_LEFTX, 5000, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
         pad::kRight},                                                                 // dead zone
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, SDL_CONTROLLER_BUTTON_DPAD_UP, pad::kUp},  // both agree
    };
    for (const Case& c : cases) {
      SDL_JoystickSetVirtualAxis(stick, c.axis, c.value);
      SDL_JoystickSetVirtualButton(stick, c.button, 1);
      KitPresent();  // keys are fixed when a frame begins
      EXPECT_EQ(KitPadState(), c.bits) << c.axis << " " << c.value << " " << c.button;
      SDL_JoystickSetVirtualAxis(stick, c.axis, 0);
      SDL_JoystickSetVirtualButton(stick, c.button, 0);
    }
    // The fire button counts as the fire key for the game's key tests too.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    KitPresent();
    EXPECT_NE(KitKeyDown(dik::kZ), 0);

    // Pulled out while held: nothing stays held, nothing breaks.
    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    KitPresent();
    KitPresent();
    EXPECT_EQ(KitPadState(), 0);
    EXPECT_EQ(KitPumpMessages(), 0);
  }
}

TEST_F(KitDevicesTest, WithoutASoundDeviceTheGamePlaysSilently) {
  ASSERT_NO_FATAL_FAILURE(StartWindowKit("no-such-sound-driver"));
  const std::string dir = MakeFixtureMedia(ScratchDir("silent"));
  KitSetMediaRoot(dir);
  const int sound = KitLoadSound("media\\Sounds\\Effect\\kettei.mp3", 3);
  EXPECT_GE(sound, 0);
  EXPECT_EQ(KitLoadSound("media\\Sounds\\Effect\\missing.mp3", 3), -1);
  KitPlaySound(sound, kPlayOnce);
  KitPlaySound(sound, kPlayLoop);
  KitStopSound(sound);
  KitPresent();
  EXPECT_EQ(KitPumpMessages(), 0);
}

TEST_F(KitDevicesTest, EveryGameKeyHasAPadButton) {
  ASSERT_NO_FATAL_FAILURE(StartWindowKit("dummy"));
  const int index = AttachVirtualController();
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr);
  // A virtual trigger's raw range is the whole axis: its lowest value is at rest.
  constexpr Sint16 kTriggerRest = SDL_JOYSTICK_AXIS_MIN;
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTriggerRest);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerRest);
  KitPresent();

  constexpr int kNoButton = -1;
  constexpr int kNoAxis = -1;
  struct Case {
    const char* what;
    int button;
    int axis;
    int dik;  // the key the game sees held
  };
  const Case cases[] = {
      {"left shoulder: slow with the hit mark", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kNoAxis,
       dik::kLeftShift},
      {"right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kNoAxis, dik::kLeftShift},
      {"left trigger", kNoButton, SDL_CONTROLLER_AXIS_TRIGGERLEFT, dik::kLeftShift},
      {"right trigger", kNoButton, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, dik::kLeftShift},
      {"X: skip the opening", SDL_CONTROLLER_BUTTON_X, kNoAxis, dik::kLeftShift},
      {"Y: endless lives on the title", SDL_CONTROLLER_BUTTON_Y, kNoAxis, dik::kSpace},
      {"A: fire", SDL_CONTROLLER_BUTTON_A, kNoAxis, dik::kZ},
      {"B: bomb", SDL_CONTROLLER_BUTTON_B, kNoAxis, dik::kX},
  };
  const int allKeys[] = {dik::kLeftShift, dik::kSpace, dik::kZ, dik::kX, dik::kEscape};
  for (const Case& c : cases) {
    if (c.button != kNoButton) SDL_JoystickSetVirtualButton(stick, c.button, 1);
    if (c.axis != kNoAxis) SDL_JoystickSetVirtualAxis(stick, c.axis, 32767);
    KitPresent();
    for (int key : allKeys) {
      EXPECT_EQ(KitKeyDown(key), key == c.dik ? 1 : 0) << c.what << ", key " << key;
    }
    if (c.button != kNoButton) SDL_JoystickSetVirtualButton(stick, c.button, 0);
    if (c.axis != kNoAxis) SDL_JoystickSetVirtualAxis(stick, c.axis, kTriggerRest);
  }
  // A trigger barely touched (a quarter of its way) is not held.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -16000);
  KitPresent();
  EXPECT_EQ(KitKeyDown(dik::kLeftShift), 0);
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
}

TEST_F(KitDevicesTest, APadSdlDoesNotKnowPlaysWithThePlayersMappingFile) {
  // The stick's identity, as the player's tools would have written it down.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  int index = AttachUnknownStick();
  ASSERT_GE(index, 0) << SDL_GetError();
  char guid[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  SDL_JoystickDetachVirtual(index);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);

  // The player's file: fire on the stick's third button, steering on its axes.
  const std::filesystem::path config = ScratchDir("pad-config");
  std::filesystem::create_directories(config / "chroma-canon");
  std::ofstream(config / "chroma-canon" / "gamecontrollerdb.txt")
      << "# the player's own pads\n"
      << guid << ",no-name stick,a:b2,b:b3,leftx:a0,lefty:a1,platform:Linux,\n";
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string savedConfig = oldConfig ? oldConfig : "";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  ASSERT_NO_FATAL_FAILURE(StartWindowKit("dummy"));
  if (oldConfig) {
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  index = AttachUnknownStick();
  ASSERT_GE(index, 0) << SDL_GetError();
  EXPECT_TRUE(SDL_IsGameController(index));

  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr);
  KitPresent();  // the kit opens the newly mapped pad
  SDL_JoystickSetVirtualButton(stick, 2, 1);
  SDL_JoystickSetVirtualAxis(stick, 0, -32767);
  KitPresent();
  EXPECT_EQ(KitPadState(), pad::kShot | pad::kLeft);
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
}

// How a sound is kept follows how the game plays it, whatever the file's size:
// the looping music streams, an effect is decoded and overlaps itself while the
// music goes on.
TEST(SdlSound, LoopingPlayStreamsSinglePlayDecodesAndLeavesTheMusicAlone) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(0), 0);
  const std::string dir = MakeFixtureMedia(ScratchDir("sound-modes"));
  const std::string music = dir + "/media/Sounds/BGM/bgm_op.mp3";
  const std::string effect = dir + "/media/Sounds/BGM/bgm_krmm.mp3";  // a tune's file played once
  {
    SdlSound sound;
    sound.Open(false, GameSettings{});
    const int tune = sound.Load(music, false);
    const int big = sound.Load(effect, false);
    ASSERT_GE(tune, 0);
    ASSERT_GE(big, 0);
    EXPECT_EQ(sound.Load(dir + "/media/Sounds/BGM/missing.mp3", false), -1);
    EXPECT_TRUE(sound.Decoded(sound.Load(effect, true))) << "a small file warmed at load";
    EXPECT_FALSE(sound.Decoded(tune));
    EXPECT_FALSE(sound.Decoded(big)) << "nothing is decoded before it is played once";

    sound.Play(tune, 3);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_FALSE(sound.Decoded(tune)) << "the looping music streams";

    sound.Play(big, 1);
    sound.Play(big, 1);
    sound.PauseAll();  // held, so the short fixture cannot end while it is looked at
    EXPECT_TRUE(sound.Decoded(big));
    EXPECT_EQ(Mix_Playing(-1), 2) << "the effect overlaps itself";
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "and the music goes on";
    EXPECT_EQ(Mix_PausedMusic(), 1);
    sound.ResumeAll();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Paused(-1), 0);

    sound.Stop(big);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "stopping an effect keeps the music";
    sound.Stop(tune);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
  }
  SDL_Quit();
}

// Every sound is read once, at load, and measured there: a sound too long for
// any use is the load error, one too long to be played once is never decoded
// whole, and the files are not opened again while the game runs.
TEST(SdlSound, LengthsAreBoundedAtLoadAndFilesAreNotReadAgain) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(0), 0);
  const std::string dir = ScratchDir("sound-bounds");
  const std::string effect = dir + "/effect.mp3";
  const std::string minute = dir + "/minute.mp3";
  const std::string eleven = dir + "/eleven-minutes.mp3";
  std::filesystem::copy_file(MakeFixtureMedia(dir + "/fixture") + "/media/Sounds/Effect/kettei.mp3",
                             effect);
  WriteLongMp3(minute, 60.0);
  WriteLongMp3(eleven, 660.0);
  {
    SdlSound sound;
    sound.Open(false, GameSettings{});
    testing::internal::CaptureStderr();
    const int warmEffect = sound.Load(effect, true);
    const int coldEffect = sound.Load(effect, false);
    const int longSound = sound.Load(minute, true);
    const int tooLong = sound.Load(eleven, false);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_GE(warmEffect, 0);
    ASSERT_GE(coldEffect, 0);
    ASSERT_GE(longSound, 0) << said;
    EXPECT_EQ(tooLong, -1);
    EXPECT_NE(said.find("eleven-minutes.mp3: 6"), std::string::npos) << said;
    EXPECT_NE(said.find("s long, longer than any sound of the game may be (at most 600 s)"),
              std::string::npos)
        << said;
    EXPECT_TRUE(sound.Decoded(warmEffect)) << "an effect is decoded at load";
    EXPECT_FALSE(sound.Decoded(longSound)) << "a minute is no effect: it is only streamed";

    // The file swapped for a named pipe nobody writes to: a play decodes the
    // copy read at load, and never waits for the pipe.
    std::filesystem::remove(effect);
    ASSERT_EQ(::mkfifo(effect.c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    sound.Play(coldEffect, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(sound.Decoded(coldEffect));
    EXPECT_EQ(Mix_Playing(-1), 1);

    testing::internal::CaptureStderr();
    sound.Play(longSound, 1);
    sound.Play(longSound, 1);
    said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sound.Decoded(longSound));
    EXPECT_EQ(Mix_Playing(-1), 1) << "the long sound is not played once";
    EXPECT_NE(said.find("minute.mp3: too long to be played once"), std::string::npos) << said;
    EXPECT_EQ(said.find("too long"), said.rfind("too long")) << "said once: " << said;
    sound.Play(longSound, 3);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "it still streams as music";
  }
  SDL_Quit();
}

// Start pauses between two frames and holds the kit until Start comes again;
// Back while paused ends the game as closing the window does.
TEST_F(KitDevicesTest, PadStartHoldsTheGameUntilPressedAgainAndBackQuitsFromThePause) {
  ASSERT_NO_FATAL_FAILURE(StartWindowKit("dummy"));
  const int index = AttachVirtualController();
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr);
  KitPresent();

  // A press is held until the held frame has returned, for 5 s at a time and
  // pressed anew up to twelve times, so that a busy machine whose pause loop
  // polls late cannot miss it. Should the frame never return, the test closes
  // the window to end it, and fails instead of hanging.
  std::atomic<bool> closedByTest{false};
  auto pressLater = [stick, &closedByTest](SDL_GameControllerButton button,
                                           const std::atomic<bool>& returned) {
    return std::thread([stick, button, &returned, &closedByTest] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      for (int press = 0; !returned && press < 12; ++press) {
        SDL_JoystickSetVirtualButton(stick, button, 1);
        for (int waited = 0; !returned && waited < 500; ++waited) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        SDL_JoystickSetVirtualButton(stick, button, 0);
        if (!returned) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
      if (returned) return;
      closedByTest = true;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
  };
  using Clock = std::chrono::steady_clock;

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
  KitPresent();  // Start is seen; this frame still runs to its end
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 0);
  const std::uint64_t presents = KitGetStats().presents;
  std::atomic<bool> resumed{false};
  std::thread resume = pressLater(SDL_CONTROLLER_BUTTON_START, resumed);
  const auto start = Clock::now();
  KitPresent();  // held here until Start again
  const auto held = Clock::now() - start;
  resumed = true;
  resume.join();
  EXPECT_GE(held, std::chrono::milliseconds(400)) << "the pause did not hold the game";
  EXPECT_EQ(KitGetStats().presents, presents + 1) << "a held pause counts no frame";
  EXPECT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitPadState(), 0) << "Start is no game key";

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
  KitPresent();
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 0);
  std::atomic<bool> quitReturned{false};
  std::thread quit = pressLater(SDL_CONTROLLER_BUTTON_BACK, quitReturned);
  KitPresent();  // held until Back
  quitReturned = true;
  quit.join();
  EXPECT_FALSE(closedByTest) << "the pause missed a press for a minute";
  EXPECT_EQ(KitPumpMessages(), -1) << "Back in the pause quits";
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
}
