/*
 * Gives the level scripts rotation-aware movement and text counting that does not split a UTF-8
 * character. The text functions look at lead bytes only and do not validate the input.
 */
#include "game/levelscripts/LevelScriptUtils.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Transform.h"

namespace Zarn {

// Rotates x and y by the angle in degrees and passes z through: at 90, (-1, 0, 0) becomes (0, -1,
// 0).
void TranslateInOwnAxes(engine::Transform& t, glm::vec3 delta) {
  const float a = glm::radians(t.rotation());
  const float c = std::cos(a), s = std::sin(a);
  t.Translate(glm::vec3(delta.x * c - delta.y * s, delta.x * s + delta.y * c, delta.z));
}

namespace {
// Continuation bytes of UTF-8 are 10xxxxxx; every other byte starts a character.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

std::size_t Utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += StartsCharacter(c) ? 1 : 0;
  return n;
}

std::string Utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!StartsCharacter(text[i])) continue;
    // Cuts just before the lead byte of the next character, so trailing bytes stay whole: "éa"
    // with count 1 stops at byte 2. Count 0 gives an empty string.
    if (seen == count) return std::string(text.substr(0, i));
    ++seen;
  }
  return std::string(text);
}

}  // namespace Zarn
