/*
 * Translates key codes to names and back through one table indexed by the enumerator's value.
 */
#include "engine/platform/KeyCode.h"

#include <array>

namespace engine {

namespace {

// Keep the names in the enum's order by hand: the check below looks only at the last slot, so two
// swapped names would still compile.
constexpr std::array<std::string_view, std::size_t(KeyCode::Count)> kNames = {
    "None",
    "Escape",
    "Return",
    "KeypadEnter",
    "Space",
    "Backspace",
    "Tab",
    "Delete",
    "UpArrow",
    "DownArrow",
    "LeftArrow",
    "RightArrow",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
};
// A missing or extra name leaves an empty slot at the end (aggregate initialisation pads it).
static_assert(!kNames.back().empty(), "KeyCode and its names are out of step");

}  // namespace

// A negative value becomes a huge index in the cast, so the single comparison covers both ends;
// Count equals the table size and also gives "None".
std::string_view KeyName(KeyCode key) {
  const auto i = std::size_t(key);
  return i < kNames.size() ? kNames[i] : "None";
}

// The name "None" is a match and gives KeyCode::None, which differs from the empty result.
std::optional<KeyCode> KeyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return KeyCode(i);
  }
  return std::nullopt;
}

}  // namespace engine
