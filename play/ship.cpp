#include "play/ship.h"

#include "app/shoot_game.h"

void ResetShip(PlayerGroupData& /*group*/, int /*playMode*/) {}

void PlaceShipAtStart(ShootGame& /*game*/) {}

void SlideIn(ShootGame& /*game*/) {}

void UpdateShip(PlayerGroupData& /*group*/, int& /*controlEnabled*/) {}
