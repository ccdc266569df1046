// The window kit's devices: a game controller plugged in and pulled out while
// the game runs, and no sound device at all. Runs on SDL's dummy video driver.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/sdl_kit.h"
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
    backend_ = MakeSdlKit(SdlKitConfig{});
    KitUseBackend(backend_.get(), 1);
    KitSetScreenMode(1024, 768, 32, 60);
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
      EXPECT_EQ(KitPadState(4097), c.bits) << c.axis << " " << c.value << " " << c.button;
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
    EXPECT_EQ(KitPadState(4097), 0);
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
  KitPlaySound(sound, kPlayOnce, 1);
  KitPlaySound(sound, kPlayLoop, 1);
  KitStopSound(sound);
  KitPresent();
  EXPECT_EQ(KitPumpMessages(), 0);
}
