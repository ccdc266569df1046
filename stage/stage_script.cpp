#include "stage/stage_script.h"

#include "app/shoot_game.h"

void RunStageScript(ShootGame& /*game*/) {}
