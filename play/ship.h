// The player ship: creation, the slide-in and the per-frame update.
#pragma once

#include "play/groups.h"

class ShootGame;

// Empties ShipList and ShotList, appends a new ship (2 lives, or 9999 in
// endless mode) and zeroes the ship's counters.
void ResetShip(PlayerGroupData& group, int playMode);
// Puts the ship at (-20, 409) and takes control away until the slide-in ends.
void PlaceShipAtStart(ShootGame& game);
void SlideIn(ShootGame& game);
void UpdateShip(PlayerGroupData& group, int& controlEnabled);
// Left Shift: the ship moves slowly, shows its hit mark, and its options close in.
bool SlowKeyHeld();
