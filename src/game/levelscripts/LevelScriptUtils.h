#pragma once
// Small helpers the level scripts share.
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace Zarn {

// Moves the object by `delta` given in its own axes: turned by its world rotation, not scaled.
void TranslateInOwnAxes(engine::Transform& t, glm::vec3 delta);

// The first `count` characters (UTF-8 code points) of `text`; all of it when it has fewer.
std::string Utf8Prefix(std::string_view text, std::size_t count);
// The number of characters (UTF-8 code points) of `text`.
std::size_t Utf8Length(std::string_view text);

}  // namespace Zarn
