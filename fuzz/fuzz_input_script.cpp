// The input-script parser and player: any text either parses or fails with one line naming
// the file and the JSON path; a script that parses plays on the headless backend for a few
// seconds of frames (objects it names are not found, which it reports).
#include <string>

#include "FuzzCheck.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/headless/InputScript.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto script = engine::InputScript::Parse(fuzz::Text(data, size), "fuzz.json", error);
  if (!script) {
    fuzz::Check(error.rfind("fuzz.json: ", 0) == 0, "a parse error that does not name the file");
    return 0;
  }
  engine::HeadlessBackend backend;
  backend.SetScript(std::move(*script));
  for (int frame = 0; frame < 240 && !backend.ScriptDone(); ++frame) {
    backend.StartFrame();
    backend.PumpEvents();
  }
  return 0;
}
