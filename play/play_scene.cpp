// The play scene's per-frame driver.
#include "app/shoot_game.h"

void ShootGame::PlayFrame() {}

void ShootGame::ResetPlay() {}
