// The title screen.
#include "app/shoot_game.h"

void ShootGame::ResetTitle() {}

void ShootGame::TitleFrame() {}
