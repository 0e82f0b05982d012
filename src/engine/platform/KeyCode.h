#pragma once
// The keys the game and the desktop runner use. Escape doubles as the phone's back key.
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
  None,
  Escape,
  Return,
  KeypadEnter,
  Space,
  Backspace,
  Tab,
  Delete,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

// The enumerator's name ("Escape", "A", "Alpha1"); "None" for out-of-range values.
std::string_view KeyName(KeyCode key);
// The reverse, case-sensitive, by enumerator name; nothing for unknown names and "Count".
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace engine
