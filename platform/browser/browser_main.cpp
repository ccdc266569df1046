// The page's entry: reads the page's options from its address, waits for the
// player's first key or click (which lets the page play sound), runs the game
// and tells the page how it ended.
#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/shoot_game.h"
#include "app/trace.h"
#include "platform/browser/browser_kit.h"
#include "platform/browser/page_options.h"
#include "platform/input_script.h"
#include "platform/kit_backend.h"

// clang-format off
EM_JS(char*, JsPageQuery, (), { return allocateUTF8(window.location.search); });
EM_ASYNC_JS(char*, JsFetchText, (const char* url, int* ok), {
  const got = await ShootPage.fetchText(UTF8ToString(url));
  HEAP32[ok >> 2] = got.error === undefined ? 1 : 0;
  return allocateUTF8(got.error === undefined ? got.text : got.error);
});
EM_ASYNC_JS(void, JsWaitForStart, (int mute), { await ShootPage.waitForStart(mute !== 0); });
EM_JS(void, JsStartTrace, (), { window.shootTrace = []; });
EM_JS(void, JsAddTraceLines, (const char* text), {
  const lines = UTF8ToString(text).split('\n');
  for (const line of lines) if (line) window.shootTrace.push(line);
});
// The recording as runs of frames with the same keys; window.shootRecord
// reads it as an input script (the text of --record), the run in progress
// included, so that it replays whatever frame the page is read at.
EM_JS(void, JsStartRecord, (), {
  const runs = [];
  window.shootRecordRuns = runs;
  Object.defineProperty(window, 'shootRecord', {
    configurable: true,
    get: () => runs.map((run) => run[0] + " " + run[1] + "\n").join(""),
  });
});
EM_JS(void, JsRecordFrame, (const char* changedTo), {
  const runs = window.shootRecordRuns;
  if (changedTo) runs.push([1, UTF8ToString(changedTo)]);
  else runs[runs.length - 1][0] += 1;
});
EM_JS(void, JsTouchScene, (int scene), { ShootTouch.setScene(scene); });
EM_JS(void, JsPageMessage, (const char* title, const char* text), {
  ShootPage.showMessage(UTF8ToString(title), [UTF8ToString(text)]);
});
EM_JS(void, JsDone, (int status), {
  window.shootStatus = status;
  window.shootDone = true;
});
// clang-format on

namespace {

std::string TakeString(char* text) {
  std::string out(text ? text : "");
  std::free(text);
  return out;
}

int Run() {
  std::string error;
  const auto options = ParsePageQuery(TakeString(JsPageQuery()), error);
  if (!options) {
    JsPageMessage("The page's address has an error", error.c_str());
    return 2;
  }
  BrowserKitConfig config;
  config.run.frameLimit = options->frames;
  config.sound = options->settings;
  config.keys = options->keys;
  config.unpaced = options->unpaced;
  config.stats = options->stats;
  if (!options->inputUrl.empty()) {
    int ok = 0;
    const std::string text = TakeString(JsFetchText(options->inputUrl.c_str(), &ok));
    if (!ok) {
      error = "cannot load the input script " + options->inputUrl + ": " + text;
      JsPageMessage("The input script cannot be loaded", error.c_str());
      return 2;
    }
    std::istringstream in(text);
    config.run.replay = InputScript::Parse(in, options->inputUrl, error);
    if (!config.run.replay) {
      JsPageMessage("The input script has an error", error.c_str());
      return 2;
    }
  }
  for (const std::uint64_t shot : options->shots) config.run.screenshots[shot] = std::string();
  if (options->record) {
    JsStartRecord();
    config.run.record = [held = std::optional<std::uint32_t>()](std::uint32_t keys) mutable {
      const bool changed = held != keys;
      held = keys;
      JsRecordFrame(changed ? KeysToText(keys).c_str() : nullptr);
    };
  }

  JsWaitForStart(options->settings.mute ? 1 : 0);

  const std::uint32_t seed =
      options->seed ? *options->seed
                    : static_cast<std::uint32_t>(
                          std::chrono::system_clock::now().time_since_epoch().count() & 0xFFFFFFFF);
  KitSetMediaRoot(".");
  auto backend = MakeBrowserKit(std::move(config));
  KitUseBackend(backend.get(), seed);
  auto game = std::make_unique<ShootGame>();
  game->Settings = options->settings;
  std::ostringstream trace;
  if (options->trace) {
    JsStartTrace();
    KitLogSounds(true);
  }
  // The touch controls follow the scene: the title's menu, the stories'
  // pages and play each have their own buttons.
  game->AfterFramePresented = [&trace, &game, traced = options->trace, scene = -1]() mutable {
    if (game->Scene != scene) {
      scene = game->Scene;
      JsTouchScene(scene);
    }
    if (!traced) return;
    WriteTraceLine(trace, *game);
    JsAddTraceLines(trace.str().c_str());
    trace.str("");
  };
  const int result = game->Run();
  game.reset();
  KitUseBackend(nullptr, seed);
  return result == 0 ? 0 : 1;
}

}  // namespace

int main() {
  JsDone(Run());
  return 0;
}
