// The frame's collision pass: damage to enemies and bosses, scoring, and the
// loss of lives when the ship is touched.
#pragma once

#include "play/chara.h"

class ShootGame;

// Which lists a pair comes from: target first, hitter second.
namespace pair_type {
enum : int { kBossByShot = 0, kEnemyByShot = 1, kShipByBullet = 2, kShipByBody = 3 };
}  // namespace pair_type

void CollideAll(ShootGame& game);
// Tests one pair and, when the circles overlap, applies that pair type's rule.
void ResolveHit(CharaRecord& target, ShootGame& game, CharaRecord& hitter, int pairType);
// The ship was hit: every ordinary enemy bursts, enemies and bullets go at the
// end of the frame, and the gauge is refilled.
void ClearScreen(ShootGame& game);
// Strictly overlapping circles of radius hitH / 2 (integer halves).
bool CirclesOverlap(const CharaRecord& target, const CharaRecord& hitter);
