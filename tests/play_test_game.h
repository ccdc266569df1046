// A play scene set up for unit tests: globals reset, a recording kit, a
// sound table whose handles tell their slots, and a ship ready to steer.
#pragma once

#include <memory>
#include <vector>

#include "app/globals.h"
#include "app/shoot_game.h"
#include "platform/key_map.h"
#include "platform/kit.h"
#include "support/recording_kit.h"
#include "support/sound_table.h"

struct PlayTestGame {
  PlayTestGame() {
    ResetGlobals();
    FillSoundSlots();
    for (int i = 0; i < 8; ++i) ShotImages[static_cast<std::size_t>(i)] = 300 + i;
    for (int i = 0; i < 17; ++i) game->FontImages[static_cast<std::size_t>(i)] = 400 + i;
    for (int i = 0; i < 8; ++i) game->HudImages[static_cast<std::size_t>(i)] = 500 + i;
    // Ship sets: level 600..603, left 610..611, right 620..621.
    for (int i = 0; i < 4; ++i) game->PlayerGroup.AnimTable.AddImage(0, 600 + i);
    for (int i = 0; i < 2; ++i) game->PlayerGroup.AnimTable.AddImage(1, 610 + i);
    for (int i = 0; i < 2; ++i) game->PlayerGroup.AnimTable.AddImage(2, 620 + i);
    for (int k = 0; k < 3; ++k) game->PlayerGroup.AnimTable.SetPeriod(k, 6);
    game->PlayerGroup.hitMarkImage = 700;
    game->ResetPlay();
  }

  CharaRecord& Ship() { return game->PlayerGroup.ShipList.First(); }

  // Puts the ship under the player's control at a point.
  void TakeControlAt(float x, float y) {
    Ship().x = x;
    Ship().y = y;
    game->ControlEnabled = 1;
  }

  // Sound slots started since the last call.
  std::vector<int> TakeSlotsPlayed() {
    std::vector<int> slots = SlotsOfCalls(kit, "PlaySound");
    kit.ClearCalls();
    return slots;
  }

  RecordingKit kit{7};
  std::unique_ptr<ShootGame> game = std::make_unique<ShootGame>();
};

// A record of an ordinary list with a hit circle, for collision tests.
inline CharaRecord Target(float x, float y, int hitH, int life) {
  CharaRecord record;
  record.x = x;
  record.y = y;
  record.hitW = hitH;
  record.hitH = hitH;
  record.life = life;
  record.collide = 1;
  return record;
}
