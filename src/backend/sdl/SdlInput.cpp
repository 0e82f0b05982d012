/*
 * Sorts SDL events by type and passes them to the engine's Input, Screen and Application.
 * Translate does the dispatching: positions go through the caller's view size, which resize events
 * update in place, so later events in the same queue already map with the new size. Real fingers
 * also pass through FingerFor, which keeps a small engine id for each one from touch down to touch
 * up.
 */
#include "backend/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

// SDL numbers the middle button before the right one, while the engine has right as 1 and middle
// as 2. Other buttons give -1, which Translate drops.
int MouseButton(Uint8 sdl) {
  switch (sdl) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

// The three ranges rely on letters, digits and F1 to F12 being consecutive in both enums: SDLK_c
// is 2 past SDLK_a and becomes KeyCode::A + 2. Unlisted keys give None and are not fed.
KeyCode SdlInput::KeyFromSdl(int k) {
  if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

// In a 540x960 window with a 1080x1920 drawable, point (100, 200) scales to (200, 400) and flips
// to (200, 1520). A window side of 0 uses scale 1 instead of dividing by zero.
glm::vec2 SdlInput::WindowToScreen(float x, float y, const SdlViewSize& v) {
  const float sx = v.windowWidth > 0 ? float(v.drawableWidth) / float(v.windowWidth) : 1.f;
  const float sy = v.windowHeight > 0 ? float(v.drawableHeight) / float(v.windowHeight) : 1.f;
  return {x * sx, float(v.drawableHeight) - y * sy};
}

// Returns the id already held by this finger, or -1 for an unknown one unless allocate is set.
int SdlInput::FingerFor(long long sdlFinger, bool allocate) {
  if (auto it = m_fingers.find(sdlFinger); it != m_fingers.end()) return it->second;
  if (!allocate) return -1;
  // The lowest free id, above the mouse's finger 0 while the mouse plays a finger.
  int id = Input::mouseAsTouch() ? 1 : 0;
  // The map is ordered by SDL's finger id, not by ours, so one pass can step onto an id it has
  // already gone past. Passes repeat until one finds no clash: with ids stored in the order 2, 1
  // and a start at 1, the result is 3.
  for (bool taken = true; taken;) {
    taken = false;
    for (const auto& kv : m_fingers)
      if (kv.second == id) {
        ++id;
        taken = true;
      }
  }
  m_fingers.emplace(sdlFinger, id);
  return id;
}

void SdlInput::Translate(const SDL_Event& e, SdlViewSize& view) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: m_quit = true; break;
    case SDL_APP_WILLENTERBACKGROUND: Application::NotifyPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: Application::NotifyPause(false); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: Application::NotifyPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: Application::NotifyPause(false); break;
        // SDL sends this for size changes made by the program as well as by the user, unlike
        // SDL_WINDOWEVENT_RESIZED.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          SDL_Window* w = SDL_GetWindowFromID(e.window.windowID);
          if (w) {
            SDL_GetWindowSize(w, &view.windowWidth, &view.windowHeight);
            SDL_Renderer* r = SDL_GetRenderer(w);
            if (!r || SDL_GetRendererOutputSize(r, &view.drawableWidth, &view.drawableHeight) != 0)
              SDL_GetWindowSizeInPixels(w, &view.drawableWidth, &view.drawableHeight);
          } else {
            // The window can no longer be looked up, so the event's size serves for both points
            // and pixels, a scale of 1.
            view.windowWidth = view.drawableWidth = e.window.data1;
            view.windowHeight = view.drawableHeight = e.window.data2;
          }
          Screen::SetSize(view.drawableWidth, view.drawableHeight);
          break;
        }
        default: break;
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::FeedMouseMove(WindowToScreen(float(e.motion.x), float(e.motion.y), view));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const int b = MouseButton(e.button.button);
      if (b < 0) break;
      // The position goes first so that the press or release lands where it happened, even without
      // a motion event before it.
      Input::FeedMouseMove(WindowToScreen(float(e.button.x), float(e.button.y), view));
      Input::FeedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      Input::FeedScroll(glm::vec2(e.wheel.preciseX, e.wheel.preciseY));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // made up from the mouse
      Input::SetTouchHardware(true);
      // SDL gives finger positions as fractions of the window, so they scale straight to drawable
      // pixels: (0.25, 0.1) on 1080x1920 becomes (270, 1728).
      const glm::vec2 at{e.tfinger.x * float(view.drawableWidth), (1.f - e.tfinger.y) * float(view.drawableHeight)};
      // Only a touch down may claim an id; a motion or release from a finger not seen going down
      // is dropped.
      const int id = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
      Input::FeedTouch(id, phase, at, TouchType::Direct);
      // Freed only after the Ended phase was fed, which needs the id; the next finger down may
      // then reuse it.
      if (e.type == SDL_FINGERUP) m_fingers.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat would feed further presses for a key that is already held.
      if (e.key.repeat) break;
      const KeyCode k = KeyFromSdl(e.key.keysym.sym);
      if (k != KeyCode::None) Input::FeedKey(k, e.type == SDL_KEYDOWN);
      break;
    }
    default: break;
  }
}

}  // namespace engine
