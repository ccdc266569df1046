// The opening and ending picture stories.
#include "app/shoot_game.h"
#include "platform/kit.h"
#include "play/play_values.h"
#include "scenes/story_transitions.h"

namespace {

constexpr int kPageTurnSound = 4;
constexpr int kOpeningMusic = 5;
constexpr int kEndingMusic = 20;

constexpr int kLastOpeningPage = 2;
constexpr int kOpeningNext = 3;
constexpr int kOpeningBack = 4;
constexpr int kOpeningSkip = 5;

constexpr int kEndingFirstPage = 0;
constexpr int kEndingNext = 3;
constexpr int kEndingBack = 4;
constexpr int kEndingTitle = 5;

constexpr int kNextButtonX = 896;
constexpr int kBackButtonX = 0;
constexpr int kSkipButtonX = 400;
constexpr int kButtonY = 640;

}  // namespace

void ShootGame::OpeningFrame() {
  KitSetBright(255, 255, 255);
  SwitchBgm(kOpeningMusic);

  // The tests below all belong to the page shown at the start of the frame,
  // even after one of them has turned the page.
  const int page = StoryPage;
  if (page < 0 || page > kLastOpeningPage) return;
  auto pageImage = [this](int number) { return OpeningImages[static_cast<std::size_t>(number)]; };
  auto turnTo = [&](int next) {
    PlaySe(kPageTurnSound);
    StoryPage = next;
    SqueezePages(SlideOffset, pageImage(page), pageImage(next),
                 next > page ? SqueezeDirection::kForward : SqueezeDirection::kBackward);
  };
  // Skip and start both begin play at once and fade this page out over it.
  auto leaveForPlay = [&] {
    PlaySe(kPageTurnSound);
    ChangeScene(scene::kPlay);
    FadeOpeningPage(FadeLevel, pageImage(page));
  };

  KitDrawImage(0, 0, pageImage(page), 0);
  KitDrawImage(kNextButtonX, kButtonY, OpeningImages[kOpeningNext], 1);
  KitDrawImage(kSkipButtonX, kButtonY, OpeningImages[kOpeningSkip], 1);
  if (page > 0) KitDrawImage(kBackButtonX, kButtonY, OpeningImages[kOpeningBack], 1);

  if (KitKeyDown(dik::kRight)) {
    if (page < kLastOpeningPage) {
      turnTo(page + 1);
    } else {
      leaveForPlay();
    }
  }
  if (page > 0 && KitKeyDown(dik::kLeft)) turnTo(page - 1);
  if (KitKeyDown(dik::kLeftShift)) leaveForPlay();
}

void ShootGame::EndingFrame() {
  SwitchBgm(kEndingMusic);
  // Brought up without presenting, so the ending appears at full brightness.
  while (FadeLevel < 255) {
    FadeLevel += 5;
    KitSetBright(FadeLevel, FadeLevel, FadeLevel);
  }

  const int page = StoryPage;
  if (page == kEndingFirstPage) {
    KitDrawImage(0, 0, EndingImages[kEndingFirstPage], 0);
    KitDrawImage(kNextButtonX, kButtonY, EndingImages[kEndingNext], 1);
    if (KitKeyDown(dik::kRight)) {
      // Route 0 (a perfect colour percentage) shows page 1, route 1 page 2.
      StoryPage = EndingRoute + 1;
      SqueezePages(SlideOffset, EndingImages[kEndingFirstPage],
                   EndingImages[static_cast<std::size_t>(StoryPage)], SqueezeDirection::kForward);
    }
    return;
  }
  if (page != 1 && page != 2) return;

  const int pageImage = EndingImages[static_cast<std::size_t>(page)];
  KitDrawImage(0, 0, pageImage, 0);
  KitDrawImage(kNextButtonX, kButtonY, EndingImages[kEndingTitle], 1);
  KitDrawImage(kBackButtonX, kButtonY, EndingImages[kEndingBack], 1);
  if (KitKeyDown(dik::kRight)) {
    FadeEndingPage(FadeStep, pageImage);
    ChangeScene(scene::kTitle);
  }
  if (KitKeyDown(dik::kLeft)) {
    StoryPage = kEndingFirstPage;
    SqueezePages(SlideOffset, pageImage, EndingImages[kEndingFirstPage],
                 SqueezeDirection::kBackward);
  }
}
