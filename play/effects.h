// Coloured particles of hits and explosions, kept in EffectList.
#pragma once

#include "play/chara.h"

namespace effect {
enum : int {
  kSparks = 0,     // a shot hit an enemy or boss
  kBurst = 1,      // an enemy destroyed, a boss phase ended, the screen cleared
  kBossBurst = 2,  // a boss destroyed
  kShipBurst = 3,  // the ship hit
};
}  // namespace effect

// Appends one burst of the given type at (x, y). `value` widens the angle steps
// of a kBurst; other types ignore it. Unknown types append nothing.
void SpawnEffect(int type, CharaList& effects, float x, float y, int value);
// Moves and shrinks every living particle; faded ones leave the list.
void UpdateEffects(CharaList& effects);
void DrawEffects(const CharaList& effects);
