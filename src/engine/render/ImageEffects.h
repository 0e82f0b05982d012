#pragma once
// Image effects the engine can draw onto a camera's image; shaders (Shader.h) call these.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class DrawList;
class Texture;

// A vignette: the image darkens towards `color` away from `centerUv` (texture coordinates of
// the image, (0,0) bottom-left, (0.5,0.5) its middle). The clear region is an ellipse of
// radius 1 - intensity / 2 in image widths and heights, so intensity 1 starts the border
// half-way to the sides and 1.5 leaves a quarter; intensity 0 or below shows nothing.
// `smooth` is the half-width of the soft edge, in the same units. color.a scales the whole.
//
// Drawn as a generated mask (white, alpha rising across the edge) stretched over the ellipse,
// plus solid bands of the colour around it: four quads at most, any backend.
void DrawVignette(DrawList& image, glm::vec4 color, glm::vec2 centerUv, float intensity, float smooth);

// Opacity of the vignette at a point `d` away from the centre (image units), for tests and
// for the mask itself.
float VignetteAlpha(float d, float intensity, float smooth);

// The mask texture for a ratio inner/outer edge radius, cached by the ratio at 1/256 steps.
std::shared_ptr<Texture> VignetteMask(float innerOverOuter);

}  // namespace engine
