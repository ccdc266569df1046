// The scrolling floor and ceiling strips behind play, and the display on top.
#pragma once

class ShootGame;

// Draws the strips chosen by the colour percentage where they have scrolled to.
void DrawBackground(const ShootGame& game);
// Scrolls them on, five pixels to the left.
void ScrollBackground(ShootGame& game);
// Draws the display frame, CP gauge, score, colour percentage and lives.
void DrawHud(const ShootGame& game);
