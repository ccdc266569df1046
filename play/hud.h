// The scrolling floor and ceiling strips behind play, and the display on top.
#pragma once

class ShootGame;

// Draws the strips chosen by the colour percentage and scrolls them left.
void DrawBackground(ShootGame& game);
// Draws the display frame, CP gauge, score, colour percentage and lives.
void DrawHud(const ShootGame& game);
