// The stories' page turns and fades. Each runs its own loop of cleared, drawn
// and presented frames inside one main-loop pass, and ends it early once a
// close was asked for (the window, the frame limit, a stop signal), since no
// further frame would be shown.
#pragma once

enum class SqueezeDirection {
  kForward,   // the old page shrinks toward the left edge, uncovering the new one
  kBackward,  // the new page grows from the left edge over the old one
};

// Turns from one full-screen page picture to another; `slideOffset` holds the
// progress in pixels. Presents 57 frames.
void SqueezePages(int& slideOffset, int oldPage, int newPage, SqueezeDirection direction);

// Darkens a page from full brightness to black over 255 presented frames;
// `fadeLevel` counts down from 255 and ends at 0. The brightness set on each
// frame applies to the next frame's drawing.
void FadeOpeningPage(int& fadeLevel, int page);

// Darkens a page to black over 255 presented frames; `fadeStep` counts up
// from 0 and ends at 255.
void FadeEndingPage(int& fadeStep, int page);
