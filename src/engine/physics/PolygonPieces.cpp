/*
 * Cuts one outline into pieces that a convex-only shape can take. ConvexPieces cleans the point
 * list, turns it counter-clockwise by the sign of SignedArea2, and returns it whole when IsConvex
 * and the point limit allow; otherwise it clips triangles off a shrinking ring. The Cross and
 * InTriangle tests used there expect counter-clockwise points, so the reversal has to come before
 * the clipping.
 */
#include "engine/physics/PolygonPieces.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Positive when a, b, c turn left: (0,0), (1,0), (1,1) gives 1.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Cross(a, b, p) >= 0.f && Cross(b, c, p) >= 0.f && Cross(c, a, p) >= 0.f;
}

}  // namespace

float SignedArea2(const std::vector<glm::vec2>& points) {
  float a = 0.f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const glm::vec2 p = points[i], q = points[(i + 1) % points.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

bool IsConvex(const std::vector<glm::vec2>& points) {
  const std::size_t n = points.size();
  if (n < 3) return false;
  // The winding's sign lets clockwise outlines pass too; a turn of zero, points in line, counts as
  // convex.
  const float sign = SignedArea2(points) >= 0.f ? 1.f : -1.f;
  for (std::size_t i = 0; i < n; ++i)
    if (sign * Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]) < 0.f) return false;
  return true;
}

std::vector<std::vector<glm::vec2>> ConvexPieces(std::vector<glm::vec2> points, int maxPoints) {
  std::vector<std::vector<glm::vec2>> pieces;
  // Drop repeated neighbours (the closing point of an outline that repeats its first).
  std::vector<glm::vec2> pts;
  for (glm::vec2 p : points)
    if (pts.empty() || glm::vec2(p - pts.back()) != glm::vec2(0.f)) pts.push_back(p);
  while (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
  if (pts.size() < 3) return pieces;
  const float area2 = SignedArea2(pts);
  if (std::fabs(area2) < 1e-9f) return pieces;
  if (area2 < 0.f) std::reverse(pts.begin(), pts.end());
  if (int(pts.size()) <= maxPoints && IsConvex(pts)) {
    pieces.push_back(std::move(pts));
    return pieces;
  }

  std::vector<glm::vec2> ring = pts;
  // Bounds the loop when no corner qualifies: a ring of 5 gets 25 tries, then clipping stops with
  // the triangles found.
  std::size_t guard = ring.size() * ring.size();
  std::size_t i = 0;
  while (ring.size() > 3 && guard-- > 0) {
    const std::size_t n = ring.size();
    const glm::vec2 a = ring[(i + n - 1) % n], b = ring[i % n], c = ring[(i + 1) % n];
    bool ear = Cross(a, b, c) > 0.f;
    for (std::size_t k = 0; ear && k < n; ++k) {
      const glm::vec2 p = ring[k];
      // Compared by value, so another point on the same spot as a corner doesn't block the ear.
      if (p == a || p == b || p == c) continue;
      if (InTriangle(p, a, b, c)) ear = false;
    }
    if (ear) {
      pieces.push_back({a, b, c});
      ring.erase(ring.begin() + std::ptrdiff_t(i % n));
      i = i % ring.size();
    } else {
      i = (i + 1) % n;
    }
  }
  if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > 0.f) pieces.push_back(ring);
  return pieces;
}

}  // namespace engine
