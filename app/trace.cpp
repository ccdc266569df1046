/*
 * Writes the state of the game as one line of JSON per call. WriteTraceLine reads the globals, the
 * ShootGame object and the kit's statistics and passes the values to a JsonLine, which opens the
 * object when built, puts in the commas and closes the object when destroyed. Sounds are given as
 * positions in SoundSlots, so that table must be filled before a sound can be named by its slot.
 */
#include "app/trace.h"

#include <string>

#include "app/float_text.h"
#include "app/globals.h"
#include "app/shoot_game.h"
#include "enemy/kinds.h"
#include "platform/kit_backend.h"

namespace {

// Searches from the front and returns the first index that holds the handle: with slots {7, 9,
// 12}, handle 9 gives 1. A negative or unknown handle gives -1.
int SlotOfSound(int sound) {
  if (sound < 0) return -1;
  for (std::size_t i = 0; i < SoundSlots.size(); ++i) {
    if (SoundSlots[i] == sound) return static_cast<int>(i);
  }
  return -1;
}

class JsonLine {
 public:
  explicit JsonLine(std::ostream& out) : out_(out) { out_ << '{'; }
  // The closing brace comes from the destructor, so the object must live until the last value is
  // written, and the stream must outlive it.
  ~JsonLine() { out_ << "}\n"; }
  JsonLine(const JsonLine&) = delete;
  JsonLine& operator=(const JsonLine&) = delete;

  // Starts a member; its value is then written to the returned stream.
  std::ostream& Key(const char* key) {
    out_ << (first_ ? "" : ",") << '"' << key << "\":";
    first_ = false;
    return out_;
  }
  void Int(const char* key, long long value) { Key(key) << value; }
  void Float(const char* key, float value) { Key(key) << ShortestFloatText(value); }
  void Null(const char* key) { Key(key) << "null"; }

 private:
  std::ostream& out_;
  bool first_ = true;
};

}  // namespace

void WriteTraceLine(std::ostream& out, const ShootGame& game) {
  const KitStats& stats = KitGetStats();
  const CharaList& ships = game.PlayerGroup.ShipList;
  const CharaList& bosses = game.EnemyGroup.BossList;

  JsonLine line(out);
  line.Int("frame", FrameCount);
  line.Int("present", static_cast<long long>(stats.presents));
  line.Int("scene", game.Scene);
  line.Int("stagePhase", game.StagePhase);
  line.Int("stageFrame", StageFrame);
  line.Int("score", Score);
  line.Float("color", ColorPercent);
  line.Int("cp", CpGauge);
  // First() is asked for only when the list has a ship; otherwise null is written, so the line
  // keeps the same keys.
  if (ships.Empty()) {
    line.Null("lives");
  } else {
    line.Int("lives", ships.First().life);
  }
  line.Int("control", game.ControlEnabled);
  if (ships.Empty()) {
    line.Null("shipX");
    line.Null("shipY");
  } else {
    line.Float("shipX", ships.First().x);
    line.Float("shipY", ships.First().y);
  }
  line.Int("shots", static_cast<long long>(game.PlayerGroup.ShotList.CountLiving()));
  line.Int("enemies", static_cast<long long>(game.EnemyGroup.EnemyList.CountLiving()));
  line.Int("bosses", static_cast<long long>(bosses.CountLiving()));
  line.Int("bullets", static_cast<long long>(game.EnemyGroup.EnemyBulletList.CountLiving()));
  line.Int("effects", static_cast<long long>(game.EffectList.CountLiving()));
  if (bosses.Empty()) {
    line.Null("bossKind");
    line.Null("bossPhase");
    line.Null("bossLife");
  } else {
    line.Float("bossKind", KindRow(bosses.First().enemyKind).traceNumber);
    line.Int("bossPhase", bosses.First().bossPhase);
    line.Int("bossLife", bosses.First().life);
  }
  line.Int("gameOver", game.GameOverFlag);
  line.Int("playMode", game.PlayMode);
  line.Int("titlePhase", game.TitlePhase);
  line.Int("menuChoice", game.MenuChoice);
  line.Int("storyPage", game.StoryPage);
  line.Int("fadeLevel", game.FadeLevel);
  line.Int("endingRoute", game.EndingRoute);
  line.Key("bright") << '[' << stats.brightR << ',' << stats.brightG << ',' << stats.brightB << ']';
  line.Int("bgm", SlotOfSound(CurrentBgm));
  // This is the stream the line itself writes to, and the array stays open until the bracket
  // below, so no other member may be started in between.
  std::ostream& sounds = line.Key("sounds") << '[';
  const char* separator = "";
  for (int sound : KitTakeSoundsStarted()) {
    sounds << separator << SlotOfSound(sound);
    separator = ",";
  }
  sounds << ']';
}
