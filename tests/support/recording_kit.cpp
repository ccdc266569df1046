/*
 * Stands in for the real Kit backend and turns what the game does into a list of KitCall entries.
 * Constructing the kit sets the media root and installs it; from then on drawing, sound and
 * message calls go through Record, which appends them with numbers as doubles in parameter order.
 * Tests read the list back with Calls, and steer the outcome through the public fields.
 */
#include "support/recording_kit.h"

#include "platform/media_path.h"

RecordingKit::RecordingKit(std::uint32_t seed) {
  KitSetMediaRoot("/fixture");
  KitUseBackend(this, seed);
}

RecordingKit::~RecordingKit() {
  // Uninstalls just itself: if another backend has been installed meanwhile, that one stays.
  if (KitCurrentBackend() == this) KitUseBackend(nullptr, 1);
}

std::string RecordingKit::HostPath(const std::string& gamePath) {
  return HostMediaPath("/fixture", gamePath);
}

std::vector<KitCall> RecordingKit::Calls(const std::string& op) const {
  std::vector<KitCall> found;
  for (const KitCall& call : calls) {
    if (call.op == op) found.push_back(call);
  }
  return found;
}

void RecordingKit::Record(std::string op, std::vector<double> args, std::string path) {
  calls.push_back(KitCall{std::move(op), std::move(args), std::move(path)});
}

int RecordingKit::Init(int width, int height) {
  Record("Init", {double(width), double(height)});
  return initResult;
}

int RecordingKit::LoadImage(const std::string& hostPath) {
  Record("LoadImage", {}, hostPath);
  loadedPaths.push_back(hostPath);
  // Images and sounds share one counter, so the first load gets 100 and no two successful loads
  // have the same handle. A failed load takes no number.
  return failingPaths.count(hostPath) ? -1 : nextHandle_++;
}

void RecordingKit::DrawImage(int x, int y, int image, bool trans) {
  Record("DrawImage", {double(x), double(y), double(image), double(trans)});
}

void RecordingKit::DrawStretched(int x1, int y1, int x2, int y2, int image, bool trans) {
  Record("DrawStretched",
         {double(x1), double(y1), double(x2), double(y2), double(image), double(trans)});
}

void RecordingKit::DrawRotated(int x, int y, double cx, double cy, double scale, double angle,
                               int image, bool trans, bool mirror) {
  Record("DrawRotated", {double(x), double(y), cx, cy, scale, angle, double(image), double(trans),
                         double(mirror)});
}

void RecordingKit::FillBox(int x1, int y1, int x2, int y2, KitColor colour, bool fill) {
  // A colour takes three places, so fill is argument 7 here.
  Record("FillBox", {double(x1), double(y1), double(x2), double(y2), double(colour.r),
                     double(colour.g), double(colour.b), double(fill)});
}

void RecordingKit::DrawCircle(int x, int y, int radius, KitColor colour, bool fill) {
  Record("DrawCircle", {double(x), double(y), double(radius), double(colour.r), double(colour.g),
                        double(colour.b), double(fill)});
}

int RecordingKit::LoadSound(const std::string& hostPath, int buffers) {
  Record("LoadSound", {double(buffers)}, hostPath);
  loadedPaths.push_back(hostPath);
  return failingPaths.count(hostPath) ? -1 : nextHandle_++;
}

void RecordingKit::ShowMessage(const char* caption, const char* text) {
  Record("ShowMessage", {}, std::string(caption) + "|" + text);
}
