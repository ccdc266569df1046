// The opening and ending picture stories.
#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "platform/kit.h"
#include "play/play_values.h"
#include "scenes/story_transitions.h"

namespace {

constexpr int kNextButtonX = 896;
constexpr int kBackButtonX = 0;
constexpr int kSkipButtonX = 400;
constexpr int kButtonY = 640;

}  // namespace

void ShootGame::OpeningFrame() {
  KitSetBright(255, 255, 255);
  SwitchBgm(sound_slot::kOpeningMusic);

  // The tests below all belong to the page shown at the start of the frame,
  // even after one of them has turned the page.
  const int page = StoryPage;
  if (page < 0 || page > story_image::kLastPage) return;
  auto pageImage = [this](int number) { return OpeningImages[static_cast<std::size_t>(number)]; };
  auto turnTo = [&](int next) {
    PlaySe(sound_slot::kPageTurn);
    StoryPage = next;
    SqueezePages(SlideOffset, pageImage(page), pageImage(next),
                 next > page ? SqueezeDirection::kForward : SqueezeDirection::kBackward);
  };
  // Skip and start both begin play at once and fade this page out over it.
  auto leaveForPlay = [&] {
    PlaySe(sound_slot::kPageTurn);
    ChangeScene(scene::kPlay);
    FadeOpeningPage(FadeLevel, pageImage(page));
  };

  KitDrawImage(0, 0, pageImage(page), 0);
  KitDrawImage(kNextButtonX, kButtonY, OpeningImages[story_image::kNext], 1);
  KitDrawImage(kSkipButtonX, kButtonY, OpeningImages[story_image::kLeave], 1);
  if (page > 0) KitDrawImage(kBackButtonX, kButtonY, OpeningImages[story_image::kBack], 1);

  if (KitKeyDown(dik::kRight)) {
    if (page < story_image::kLastPage) {
      turnTo(page + 1);
    } else {
      leaveForPlay();
    }
  }
  if (page > 0 && KitKeyDown(dik::kLeft)) turnTo(page - 1);
  if (KitKeyDown(dik::kLeftShift)) leaveForPlay();
}

void ShootGame::EndingFrame() {
  SwitchBgm(sound_slot::kEndingMusic);
  // Brought up without presenting, so the ending appears at full brightness.
  while (FadeLevel < 255) {
    FadeLevel += 5;
    KitSetBright(FadeLevel, FadeLevel, FadeLevel);
  }

  const int page = StoryPage;
  if (page == story_image::kFirstPage) {
    KitDrawImage(0, 0, EndingImages[story_image::kFirstPage], 0);
    KitDrawImage(kNextButtonX, kButtonY, EndingImages[story_image::kNext], 1);
    if (KitKeyDown(dik::kRight)) {
      // Route 0 (a perfect colour percentage) shows page 1, route 1 page 2.
      StoryPage = EndingRoute + 1;
      SqueezePages(SlideOffset, EndingImages[story_image::kFirstPage],
                   EndingImages[static_cast<std::size_t>(StoryPage)], SqueezeDirection::kForward);
    }
    return;
  }
  if (page != 1 && page != 2) return;

  const int pageImage = EndingImages[static_cast<std::size_t>(page)];
  KitDrawImage(0, 0, pageImage, 0);
  KitDrawImage(kNextButtonX, kButtonY, EndingImages[story_image::kLeave], 1);
  KitDrawImage(kBackButtonX, kButtonY, EndingImages[story_image::kBack], 1);
  if (KitKeyDown(dik::kRight)) {
    FadeEndingPage(FadeStep, pageImage);
    ChangeScene(scene::kTitle);
  }
  if (KitKeyDown(dik::kLeft)) {
    StoryPage = story_image::kFirstPage;
    SqueezePages(SlideOffset, pageImage, EndingImages[story_image::kFirstPage],
                 SqueezeDirection::kBackward);
  }
}
