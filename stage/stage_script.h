// The stage timeline: spawn schedules, warnings, bosses, the clear, results and
// game-over pictures, and the hand-over to the ending or the title.
#pragma once

class ShootGame;

void RunStageScript(ShootGame& game);
