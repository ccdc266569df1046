// libFuzzer target for the input-script reader: any text must either be
// refused with a short, printable message or read into a script that writes
// back to the same script.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  const auto script = InputScript::Parse(in, "fuzz", error);
  if (!script) {
    if (error.rfind("fuzz:", 0) != 0) std::abort();  // every refusal names the file and line
    // The message quotes a bounded part of the line, control bytes made visible.
    if (error.size() > 300) std::abort();
    for (const char c : error) {
      if (static_cast<unsigned char>(c) < 0x20) std::abort();
    }
    return 0;
  }
  std::ostringstream written;
  WriteInputScript(written, *script);
  std::istringstream again(written.str());
  const auto reread = InputScript::Parse(again, "again", error);
  if (!reread || reread->FrameCount() != script->FrameCount()) std::abort();
  for (std::uint64_t frame = 0; frame < script->FrameCount() && frame < 512; ++frame) {
    if (reread->KeysAt(frame) != script->KeysAt(frame)) std::abort();
  }
  return 0;
}
