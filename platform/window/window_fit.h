// How large the window opens: the whole screen must be seen on the display's
// usable area (without panels and the window's own frame).
#pragma once

struct WindowArea {
  int width = 0;
  int height = 0;
};

struct WindowPlan {
  int width = 0;  // window size when not full screen
  int height = 0;
  bool fullscreen = false;
};

// askedScale 0 means "fit": the largest whole scale that fits the usable area;
// where even scale 1 does not fit (a 1366 x 768 laptop), the game starts in
// full screen, which shows all rows letterboxed. A scale asked for is kept
// unless it would not fit, then it shrinks to the largest that fits.
WindowPlan PlanWindow(WindowArea screen, WindowArea usable, double askedScale,
                      bool askedFullscreen);
