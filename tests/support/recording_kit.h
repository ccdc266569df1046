// A Kit backend for unit tests: it records every call with its arguments,
// hands out image and sound handles, and lets a test hold keys.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/kit_backend.h"

struct KitCall {
  std::string op;  // "DrawStretched", "FillBox", "PlaySound", ...
  std::vector<double> args;
  std::string path;  // for loads
};

class RecordingKit final : public KitBackend {
 public:
  // Installs itself behind the Kit operations with the given seed.
  explicit RecordingKit(std::uint32_t seed = 1);
  ~RecordingKit() override;

  std::vector<KitCall> calls;
  std::uint32_t heldKeys = 0;
  std::set<std::string> failingPaths;  // host paths whose load fails
  std::vector<std::string> loadedPaths;
  bool closeRequested = false;
  int initResult = 0;
  long closeAfterPresents = -1;  // request a close after this many presents
  long presents = 0;

  // Calls named `op`, in order.
  std::vector<KitCall> Calls(const std::string& op) const;
  void ClearCalls() { calls.clear(); }
  // The host path that a game path like "media\Images\a.png" turns into.
  static std::string HostPath(const std::string& gamePath);

  int Init(int width, int height) override;
  void End() override { Record("End", {}); }
  bool PumpEvents() override { return closeRequested; }
  void Clear() override { Record("Clear", {}); }
  void Present() override {
    Record("Present", {});
    if (++presents == closeAfterPresents) closeRequested = true;
  }
  std::uint32_t HeldKeys() override { return heldKeys; }
  int LoadImage(const std::string& hostPath) override;
  void FreeImage(int image) override { Record("FreeImage", {double(image)}); }
  void DrawImage(int x, int y, int image, bool trans) override;
  void DrawStretched(int x1, int y1, int x2, int y2, int image, bool trans) override;
  void DrawRotated(int x, int y, double cx, double cy, double scale, double angle, int image,
                   bool trans, bool mirror) override;
  void FillBox(int x1, int y1, int x2, int y2, KitColor colour, bool fill) override;
  void DrawCircle(int x, int y, int radius, KitColor colour, bool fill) override;
  void SetBright(int r, int g, int b) override {
    Record("SetBright", {double(r), double(g), double(b)});
  }
  int LoadSound(const std::string& hostPath, int buffers) override;
  void PlaySound(int sound, int mode) override {
    Record("PlaySound", {double(sound), double(mode)});
  }
  void StopSound(int sound) override { Record("StopSound", {double(sound)}); }
  void ShowMessage(const char* caption, const char* text) override;

 private:
  void Record(std::string op, std::vector<double> args, std::string path = "");
  int nextHandle_ = 100;
};
