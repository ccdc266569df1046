// What the ship sends out: the option units, volleys of notes, bomb rings,
// and the per-frame pass over ShotList that moves, draws and retires them.
#pragma once

#include "play/groups.h"

// Appends the two option units at the ship when ShotList is empty.
void AddOptionsIfNone(PlayerGroupData& group, const CharaRecord& ship);
// Fires a volley of four notes from the options when allowed.
void FireStep(PlayerGroupData& group, bool fireHeld, bool obeysPlayer, float shipSpeed);
// Starts a bomb when allowed and emits one ring per frame while it lasts.
void BombStep(PlayerGroupData& group, bool bombHeld, bool obeysPlayer, const CharaRecord& ship);
// Moves, then draws, every entry by its mover (while the ship lives), then
// erases the used entries.
void WalkShots(PlayerGroupData& group, const CharaRecord& ship);
