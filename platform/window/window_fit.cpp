/*
 * Works out the opening window size from the screen's shape, the usable area and the scale asked
 * for, keeping the proportions up to rounding.
 */
#include "platform/window/window_fit.h"

#include <algorithm>
#include <cmath>

WindowPlan PlanWindow(WindowArea screen, WindowArea usable, double askedScale,
                      bool askedFullscreen) {
  // Unknown usable area (no display information): assume the screen fits.
  if (usable.width <= 0 || usable.height <= 0) usable = screen;
  const double fits = std::min(static_cast<double>(usable.width) / screen.width,
                               static_cast<double>(usable.height) / screen.height);
  WindowPlan plan;
  plan.fullscreen = askedFullscreen;
  double scale = askedScale;
  if (askedScale <= 0.0) {
    scale = std::max(1.0, std::floor(fits));
    if (fits < 1.0) plan.fullscreen = true;
  }
  // Also shrinks the fitted scale of 1. A 1024 x 768 screen in a usable 1366 x 728 fits at about
  // 0.948, so the plan is full screen with a 971 x 728 window.
  scale = std::min(scale, fits);
  plan.width = std::max(1, static_cast<int>(std::lround(screen.width * scale)));
  plan.height = std::max(1, static_cast<int>(std::lround(screen.height * scale)));
  plan.width = std::min(plan.width, std::max(1, usable.width));
  plan.height = std::min(plan.height, std::max(1, usable.height));
  return plan;
}
