// A long endless-lives game driven by seeded random input: the game must keep
// running, and its memory must not grow once play has settled.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/input_script.h"
#include "platform/key_map.h"
#include "platform/random.h"
#include "support/game_runner.h"

namespace {

// Title: endless lives on, start; opening: skip; then random play.
std::string RandomPlayScript(std::uint32_t seed, std::uint64_t frames) {
  InputScript script;
  script.Append(0, 170);
  script.Append(KeyBit(LogicalKey::kSpace));
  script.Append(0, 10);
  script.Append(KeyBit(LogicalKey::kZ));
  script.Append(0, 30);
  script.Append(KeyBit(LogicalKey::kShift));
  GameRandom random(seed);
  const LogicalKey playKeys[] = {LogicalKey::kUp,    LogicalKey::kDown, LogicalKey::kLeft,
                                 LogicalKey::kRight, LogicalKey::kX,    LogicalKey::kShift,
                                 LogicalKey::kSpace};
  const std::uint32_t up = KeyBit(LogicalKey::kUp), down = KeyBit(LogicalKey::kDown);
  const std::uint32_t fire = KeyBit(LogicalKey::kZ);
  std::uint32_t previous = 0;
  while (script.FrameCount() < frames) {
    std::uint32_t keys = random.Next(2) == 0 ? 0 : fire;
    for (LogicalKey key : playKeys) {
      if (random.Next(3) == 0) keys |= KeyBit(key);
    }
    // Back on the title the run must go on, never decide on the end entry:
    // Down never comes with the decide key, and the next keys move back up.
    if (previous & down) keys = (keys & ~down) | up;
    if (keys & down) keys &= ~fire;
    script.Append(keys, static_cast<std::uint64_t>(1 + random.Next(40)));
    previous = keys;
  }
  std::ostringstream text;
  WriteInputScript(text, script);
  return text.str();
}

}  // namespace

TEST(Soak, LongEndlessGameKeepsRunningWithoutGrowing) {
  const std::string script = WriteScript("soak.txt", RandomPlayScript(2024, 200'000));

  const GameRun settled = RunGame({"--frames", "40000", "--seed", "11", "--input", script});
  ASSERT_EQ(settled.status, 0) << settled.stderrText;
  const long settledKb = settled.peakKilobytes;
  ASSERT_GT(settledKb, 0) << "GNU time is needed to measure memory";

  const GameRun full = RunGame({"--frames", "200000", "--seed", "11", "--input", script});
  ASSERT_EQ(full.status, 0) << full.stderrText;
  const long fullKb = full.peakKilobytes;

  EXPECT_EQ(full.stderrText.find("runtime error"), std::string::npos) << full.stderrText;
  ASSERT_FALSE(full.trace.empty());
  EXPECT_EQ(full.trace.back().Num("present"), 200000);
  bool endless = false, quit = false;
  for (const TraceLine& line : full.trace) {
    endless |= line.Num("scene") == 3 && line.Num("lives") > 9000;
    quit |= line.Num("scene") == 7;
  }
  EXPECT_TRUE(endless);
  EXPECT_FALSE(quit);
  // The same run, five times longer: memory may not keep growing. (Under
  // AddressSanitizer freed memory waits in quarantine, so only reports count.)
#if defined(__SANITIZE_ADDRESS__)
  static_cast<void>(fullKb);
#else
  EXPECT_LT(fullKb - settledKb, 16 * 1024)
      << settledKb << " KB after 40000 frames, " << fullKb << " KB after 200000";
#endif
}
