// The opening and ending picture stories.
#include "app/shoot_game.h"

void ShootGame::OpeningFrame() {}

void ShootGame::EndingFrame() {}
