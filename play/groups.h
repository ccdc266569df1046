// The two actor groups of the play scene.
#pragma once

#include <array>

#include "assets/anim_table.h"
#include "play/chara.h"
#include "play/flag.h"

// Where an option unit was drawn last.
struct OptionPoint {
  float x = 0.0f;
  float y = 0.0f;
};

struct PlayerGroupData {
  CharaList ShipList;
  CharaList ShotList;
  ::AnimTable AnimTable;
  int shotCooldown = 0;
  int bombCooldown = 0;
  int bombFrames = 0;
  int bombStarted = flag::kOff;  // kOn only in the frame a bomb started
  int hitMarkImage = 0;
  // By option lane; volleys leave from here (kept from run to run).
  std::array<OptionPoint, 2> optionPos{};
};

struct EnemyGroupData {
  CharaList BossList;
  CharaList EnemyList;
  CharaList EnemyBulletList;
  AnimTable BossAnimTable;
  AnimTable EnemyAnimTable;
  std::array<int, 22> EnemyBulletImages{};
};
