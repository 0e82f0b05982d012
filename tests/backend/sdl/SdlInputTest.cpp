/*
 * Feeds hand-made SDL events to the input translator and checks the engine state that results.
 * Each event passes through the translator together with a view size, which turns window points or
 * normalized finger positions into screen pixels with y pointing up. The results land in static
 * engine state: touches, keys, screen size and application notifications. Tests start a new input
 * frame between events wherever a press or release must stop counting as new.
 */
#include <SDL.h>

#include "backend/sdl/SdlInput.h"
#include "common/RenderFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

// Coordinates are window points from the top left. The default source is an ordinary mouse;
// passing SDL_TOUCH_MOUSEID marks an event SDL derived from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// Positions are fractions of the window, 0 to 1 from the top left. The default touch device is an
// arbitrary one that differs from SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

}  // namespace

class SdlInputTest : public RenderTest {
protected:
  // A 540x960 window on a display with two pixels per point.
  SdlViewSize view{540, 960, 1080, 1920};
  // Keeps state between events, such as which finger has which id and whether quit was asked for.
  // Each test gets a new one with its fixture.
  SdlInput input;

  void Feed(const SDL_Event& e) { input.Translate(e, view); }
  void NextFrame() { Input::BeginFrame(); }
};

TEST_F(SdlInputTest, LeftMouseIsFingerZeroInScreenPixels) {
  NextFrame();
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Two pixels per point turn (10, 20) into (20, 40) from the top, and flipping y gives 1920 - 40
  // = 1880.
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(20.f, 1920.f - 40.f));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20));
  NextFrame();
  Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 20));
  // The engine numbers the right button 1, not by SDL's own constant. Releasing it leaves the left
  // button's touch alone, which ends only with the next event.
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  // Mouse events SDL makes up from touches are not a second pointer.
  NextFrame();
  NextFrame();
  // The earlier touch has ended and gone by now, so a count of 0 shows that this press added
  // nothing.
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, RealFingersStartAboveTheMouse) {
  NextFrame();
  // SDL's ids 501 and 502 become 1 and 2, leaving 0 to the mouse. The first lands at 0.5 * 1080 =
  // 540 and (1 - 0.25) * 1920 = 1440.
  Feed(Finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERDOWN, 502, 0.f, 1.f));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(540.f, 1440.f));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_TRUE(Input::touchSupported());

  NextFrame();
  Feed(Finger(SDL_FINGERUP, 501, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERMOTION, 777, 0.5f, 0.5f));                 // never went down: ignored
  Feed(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));  // made up from the mouse
  // The lifted finger still counts during the frame it ended in; together with finger 2 that makes
  // two, so neither ignored event added a touch.
  EXPECT_EQ(Input::touchCount(), 2);
  NextFrame();
  Feed(Finger(SDL_FINGERDOWN, 503, 0.5f, 0.5f));  // takes the freed id
  // The new finger reuses id 1 but is listed after finger 2, so an index into the touches is not a
  // finger id.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST_F(SdlInputTest, KeysEscapeAsBackAndNoRepeats) {
  NextFrame();
  Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  Feed(Key(SDL_KEYDOWN, SDLK_a));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetButtonDown("Cancel"));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  NextFrame();
  // The new frame has cleared the first press, so only this repeat could make the key count as
  // newly down.
  Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE, true));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Feed(Key(SDL_KEYUP, SDLK_ESCAPE));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

  // The Back key shares Escape's code, and a key without a counterpart maps to None.
  const std::pair<SDL_Keycode, KeyCode> table[] = {{SDLK_AC_BACK, KeyCode::Escape}, {SDLK_z, KeyCode::Z}, {SDLK_7, KeyCode::Alpha7}, {SDLK_F12, KeyCode::F12}, {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_CAPSLOCK, KeyCode::None}};
  for (auto [sdl, key] : table) EXPECT_EQ(SdlInput::KeyFromSdl(sdl), key) << sdl;
}

TEST_F(SdlInputTest, WindowAndApplicationEvents) {
  std::vector<std::pair<AppNotification, bool>> heard;
  Application::Subscribe([&](AppNotification what, bool value) { heard.emplace_back(what, value); });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // Focus changes and minimizing are separate notifications: losing focus alone does not pause.
  for (Uint8 ev : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                   SDL_WINDOWEVENT_FOCUS_GAINED}) {
    e.window.event = ev;
    Feed(e);
  }
  EXPECT_EQ(heard, (std::vector<std::pair<AppNotification, bool>>{{AppNotification::Focus, false},
                                                                  {AppNotification::Pause, true},
                                                                  {AppNotification::Pause, false},
                                                                  {AppNotification::Focus, true}}));
  // A resize without a live window takes the event's size.
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.windowID = 999;
  e.window.data1 = 720;
  e.window.data2 = 1280;
  Feed(e);
  // The event's size is used as it is, not doubled by the view's two pixels per point.
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);

  // None of the window events above, minimizing included, counts as a request to quit.
  EXPECT_FALSE(input.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Feed(quit);
  EXPECT_TRUE(input.quitRequested());
}
