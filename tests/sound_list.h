// The game's list of sounds (media_src/sounds/sounds.txt, SHOOT_SOUND_LIST) as
// the tests read it: one entry a slot, in slot order.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ListedSound {
  std::string kind;   // "music" (played looping) or "effect" (played once)
  std::string entry;  // FOLDER/NAME below media/Sounds
  std::string slotName;

  bool Music() const { return kind == "music"; }

  // The game's path of its file: "media\Sounds\FOLDER\NAME.mp3".
  std::string GamePath() const {
    std::string path = "media\\Sounds\\";
    for (const char c : entry) path += c == '/' ? '\\' : c;
    return path + ".mp3";
  }

  // Its recipe below media_src/sounds: music/NAME.score or effects/NAME.sfx.
  std::string Recipe() const {
    const std::string name = entry.substr(entry.find('/') + 1);
    return Music() ? "music/" + name + ".score" : "effects/" + name + ".sfx";
  }
};

// The list's folder, media_src/sounds.
inline std::string SoundSourceDir() {
  const std::string list = SHOOT_SOUND_LIST;
  return list.substr(0, list.rfind('/'));
}

// Every listed sound; a line that is not one, or a missing list, fails the
// calling test.
inline std::vector<ListedSound> ReadSoundList() {
  std::ifstream list(SHOOT_SOUND_LIST);
  EXPECT_TRUE(list.is_open()) << SHOOT_SOUND_LIST;
  std::vector<ListedSound> sounds;
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ListedSound sound;
    std::string rest;
    fields >> sound.kind >> sound.entry >> sound.slotName >> rest;
    const bool ok = (sound.kind == "music" || sound.kind == "effect") &&
                    sound.entry.find('/') != std::string::npos && !sound.slotName.empty() &&
                    rest.empty();
    EXPECT_TRUE(ok) << "not a sound line: " << line;
    if (ok) sounds.push_back(sound);
  }
  return sounds;
}
