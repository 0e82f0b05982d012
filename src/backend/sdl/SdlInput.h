#pragma once
// Translation of SDL events into the engine's neutral platform calls, and nothing else:
// Input::Feed*, Screen::SetSize, Application::NotifyFocus / NotifyPause, and a quit flag.
//
//   mouse         position and buttons 0 (left), 1 (right), 2 (middle); Input turns the left
//                 button into finger 0 of a touch device by default
//   touch         real fingers, ids from 1 up while the mouse plays finger 0 (from 0 when it
//                 does not); SDL's mouse events made up from touches are skipped
//   keys          the engine's KeyCode; Escape is also the phone's back key
//   window        resize -> Screen size in drawable pixels; focus; minimise/restore -> pause
//   application   SDL_QUIT and the mobile background events
// Window coordinates (y down, in window points) become screen pixels (y up, drawable pixels).
#include <map>

#include <glm/vec2.hpp>

#include "engine/platform/KeyCode.h"

union SDL_Event;

namespace engine {

struct SdlViewSize {
  int windowWidth = 0;  // points, as SDL reports mouse positions
  int windowHeight = 0;
  int drawableWidth = 0;  // pixels: the Screen size
  int drawableHeight = 0;
};

class SdlInput {
public:
  // Feeds one event. `view` maps positions; a resize event updates it.
  void Translate(const SDL_Event& event, SdlViewSize& view);
  bool quitRequested() const { return m_quit; }
  void clearQuit() { m_quit = false; }

  static KeyCode KeyFromSdl(int sdlKeycode);
  static glm::vec2 WindowToScreen(float x, float y, const SdlViewSize& view);

private:
  int FingerFor(long long sdlFinger, bool allocate);

  bool m_quit = false;
  std::map<long long, int> m_fingers;  // SDL finger id -> engine finger id
};

}  // namespace engine
