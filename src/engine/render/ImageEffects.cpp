/*
 * Draws a vignette as one stretched mask texture plus up to four plain rectangles, all added to
 * the draw list's current pass. DrawVignette turns intensity and smooth into an inner and outer
 * radius, and VignetteMask supplies a texture that depends only on their ratio, so position, size
 * and colour can change without a new mask.
 */
#include "engine/render/ImageEffects.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kMaskSize = 256;
constexpr int kRatioSteps = 256;
constexpr std::size_t kMaxCachedMasks = 8;

float SmoothStep(float e0, float e1, float x) {
  // Equal edges make a hard step and avoid dividing by zero; a vignette with smooth 0 ends up
  // here.
  if (e1 <= e0) return x < e0 ? 0.f : 1.f;
  const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

float Radius(float intensity) { return 1.f - 0.5f * intensity; }

}  // namespace

float VignetteAlpha(float d, float intensity, float smooth) {
  if (intensity <= 0.f) return 0.f;
  const float r = Radius(intensity);
  const float s = std::max(smooth, 0.f);
  return SmoothStep(r - s, r + s, d);
}

std::shared_ptr<Texture> VignetteMask(float ratio) {
  static std::map<int, std::shared_ptr<Texture>> cache;
  const int step = std::clamp(int(std::lround(ratio * kRatioSteps)), 0, kRatioSteps);
  if (auto it = cache.find(step); it != cache.end()) return it->second;
  const float q = float(step) / kRatioSteps;
  std::vector<std::uint8_t> px(std::size_t(kMaskSize) * kMaskSize * 4);
  for (int y = 0; y < kMaskSize; ++y) {
    for (int x = 0; x < kMaskSize; ++x) {
      const float fx = (float(x) + 0.5f) / kMaskSize * 2.f - 1.f;
      const float fy = (float(y) + 0.5f) / kMaskSize * 2.f - 1.f;
      // Distance 1 is the middle of the square's sides, where the outer radius lies. The corners
      // beyond it are fully opaque and so join the solid bands without a seam.
      const float a = SmoothStep(q, 1.f, std::sqrt(fx * fx + fy * fy));
      std::uint8_t* p = &px[(std::size_t(y) * kMaskSize + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = std::uint8_t(std::lround(a * 255.f));
    }
  }
  // The map is ordered by step, so the entry dropped is the smallest ratio, not the oldest. Anyone
  // still holding that texture keeps it alive through the shared pointer.
  if (cache.size() >= kMaxCachedMasks) cache.erase(cache.begin());
  auto tex = std::make_shared<Texture>(kMaskSize, kMaskSize, std::move(px));
  cache.emplace(step, tex);
  return tex;
}

void DrawVignette(DrawList& image, glm::vec4 color, glm::vec2 centerUv, float intensity, float smooth) {
  if (intensity <= 0.f || color.a <= 0.f) return;
  const Rect img = image.imageRect();
  const float r = Radius(intensity);
  const float s = std::max(smooth, 0.f);
  const float outer = r + s;
  const float inner = std::max(r - s, 0.f);

  // The mask's square, in screen pixels, clipped to nothing more than needed.
  const float cx = img.x + centerUv.x * img.width;
  const float cy = img.y + centerUv.y * img.height;
  // Scaling by width and height separately makes the ellipse. Intensity 1.5 and smooth 0.1 give r
  // = 0.25 and outer = 0.35, so a centred mask spans 0.15 to 0.85 of the image.
  const Rect mask{cx - outer * img.width, cy - outer * img.height, 2.f * outer * img.width, 2.f * outer * img.height};
  image.AddRect(mask, color, VignetteMask(inner / outer));

  // Solid bands where the image lies outside the mask's square.
  const auto band = [&](float x0, float y0, float x1, float y1) {
    x0 = std::max(x0, img.xMin());
    y0 = std::max(y0, img.yMin());
    x1 = std::min(x1, img.xMax());
    y1 = std::min(y1, img.yMax());
    if (x1 > x0 && y1 > y0) image.AddRect(Rect{x0, y0, x1 - x0, y1 - y0}, color);
  };
  // The upper and lower bands take the full width and the side bands only the mask's height.
  // Overlapping bands would blend a translucent colour twice.
  band(img.xMin(), mask.yMax(), img.xMax(), img.yMax());                                                // above
  band(img.xMin(), img.yMin(), img.xMax(), mask.yMin());                                                // below
  band(img.xMin(), std::max(mask.yMin(), img.yMin()), mask.xMin(), std::min(mask.yMax(), img.yMax()));  // left
  band(mask.xMax(), std::max(mask.yMin(), img.yMin()), img.xMax(), std::min(mask.yMax(), img.yMax()));  // right
}

}  // namespace engine
