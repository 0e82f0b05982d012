#pragma once
// Cutting a simple polygon into convex pieces that a physics shape can take (at most eight
// points each). Pure geometry, no physics library.
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// Twice the signed area: positive when the points run counter-clockwise.
float SignedArea2(const std::vector<glm::vec2>& points);
bool IsConvex(const std::vector<glm::vec2>& points);

// Convex pieces, each counter-clockwise: the polygon itself when it is convex and has at
// most `maxPoints` points, else triangles (ear clipping). Repeated points are dropped first;
// a polygon with fewer than three points or no area gives no piece. Self-intersecting
// outlines give whatever triangles the clipping finds (never more than n - 2).
std::vector<std::vector<glm::vec2>> ConvexPieces(std::vector<glm::vec2> points, int maxPoints = 8);

}  // namespace engine
