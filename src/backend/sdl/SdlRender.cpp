/*
 * Draws a list of passes made of quads and texts through SDL, keeping the textures it uploads from
 * frame to frame. Draw decodes pictures it has not met before, works out the scale from list units
 * to output pixels and hands each pass to DrawPass. DrawPass sets the mapping members and the pass
 * clip before its commands, because SetClip and DrawQuad read them. A quad takes its texture from
 * TextureFor and a text becomes a quad over its cached texture, so both end in DrawQuad. Uploads
 * are keyed by texture id and freed by Purge once their owner has gone. The functions at the end
 * run the same renderer over a plain surface.
 */
#include "backend/sdl/SdlRender.h"

#include <SDL.h>
#include <SDL_image.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

#include "backend/sdl/SdlPng.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// An absolute tolerance: output pixels when corners are compared, fractions of the texture when
// texture coordinates are.
constexpr float kEps = 0.01f;

bool Near(float a, float b) { return std::fabs(a - b) < kEps; }

// Clamping first keeps the cast in range, and rounding sends 0.5 to 128 (127.5 rounded up).
Uint8 ToByte(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

float Luminance(glm::vec4 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

void MakeGrey(SDL_Surface* s) {
  // Surfaces here are RGBA32: bytes R, G, B, A in memory order.
  for (int y = 0; y < s->h; ++y) {
    Uint8* row = static_cast<Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint8* p = row + x * 4;
      // The weights add up to 1000 and 500 rounds to nearest, so white stays 255 and pure red
      // gives (76245 + 500) / 1000 = 76. Alpha in p[3] is left alone.
      const Uint8 l = Uint8((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
      p[0] = p[1] = p[2] = l;
    }
  }
}

SDL_Texture* Upload(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

}  // namespace

// m_fonts is declared before m_text in the class, so it is built before m_text receives it and
// destroyed after it. Keep that order.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : m_renderer(renderer), m_text(renderer, m_fonts) {}

// The SDL renderer must still exist here, since SDL destroys a renderer's textures along with it.
SdlRenderer::~SdlRenderer() {
  for (auto& [id, t] : m_textures) {
    if (t.colour) SDL_DestroyTexture(t.colour);
    if (t.grey) SDL_DestroyTexture(t.grey);
  }
  if (m_target) SDL_DestroyTexture(m_target);
}

SDL_Surface* SdlRenderer::LoadSurface(const Texture& texture) {
  SDL_Surface* raw = nullptr;
  if (!texture.file().empty()) {
    raw = IMG_Load(texture.file().string().c_str());
    if (!raw) {
      LogError("Textures: cannot load " + texture.file().string() + ": " + IMG_GetError());
      return nullptr;
    }
  } else {
    // The surface only points at the texture's pixels: freeing it leaves them alone, and the
    // const_cast holds because the surface is only read from before the copy is made.
    raw = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.pixels().data()), texture.width(),
                                             texture.height(), 32, texture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!raw) return nullptr;
  }
  // PNGs with alpha decode as RGBA32 already; copying a picture the size of the screen costs
  // a few milliseconds of start-up for nothing. Generated pixels are only borrowed, so they
  // are always copied.
  if (!texture.file().empty() && raw->format->format == SDL_PIXELFORMAT_RGBA32) return raw;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return rgba;
}

// The common case, a PNG drawn in colour: decoded straight into the texture's pixel format
// and copied into the texture once. Null when that fails; the caller then takes the general
// path, which reports the problem.
SDL_Texture* SdlRenderer::UploadPng(const Texture& texture) {
  PngPixels png;
  std::string error;
  if (!DecodePngArgb8888(texture.file().string(), png, error)) return nullptr;
  return UploadPixels(png);
}

SDL_Texture* SdlRenderer::UploadPixels(const PngPixels& png) {
  SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, png.width, png.height);
  if (!t) return nullptr;
  // The pitch is in bytes, four per pixel with no padding between rows. SDL copies the pixels, so
  // the caller may drop its buffer afterwards.
  if (SDL_UpdateTexture(t, nullptr, png.pixels.get(), png.width * 4) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<const Texture>& owner, bool greyscale) {
  const Texture& texture = *owner;
  // Indexing creates the entry even if loading fails later, so the failure is remembered here and
  // DecodeNewTextures passes over the picture from then on.
  CachedTexture& c = m_textures[texture.id()];
  // The weak pointer tells when the engine let go of the texture, so the upload can go too.
  if (c.owner.expired()) c.owner = owner;
  if (c.failed) return nullptr;
  // A changed version makes both variants stale. They are dropped together, and each is made again
  // only when a draw next asks for it.
  if (c.version != texture.version()) {
    if (c.colour) SDL_DestroyTexture(c.colour);
    if (c.grey) SDL_DestroyTexture(c.grey);
    c.colour = c.grey = nullptr;
    c.version = texture.version();
  }
  // A reference into the cache entry, so whichever path below succeeds stores its result for the
  // next draw.
  SDL_Texture*& slot = greyscale ? c.grey : c.colour;
  if (slot) return slot;
  if (!greyscale && !texture.file().empty() && (slot = UploadPng(texture))) return slot;
  SDL_Surface* s = LoadSurface(texture);
  if (!s) {
    // Later draws return null at once instead of reading the file and logging the same error every
    // frame.
    c.failed = true;
    return nullptr;
  }
  if (greyscale) MakeGrey(s);
  slot = Upload(m_renderer, s);
  SDL_FreeSurface(s);
  if (!slot) {
    LogError(std::string("Textures: upload failed: ") + SDL_GetError());
    c.failed = true;
  }
  return slot;
}

void SdlRenderer::Purge() {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (it->second.owner.expired()) {
      if (it->second.colour) SDL_DestroyTexture(it->second.colour);
      if (it->second.grey) SDL_DestroyTexture(it->second.grey);
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
  // Texts have no owner to watch, so the cache gets the frame number, the same counter that
  // DrawText passes to Get.
  m_text.Trim(m_frame);
}

void SdlRenderer::SetClip(const std::optional<Rect>& clip) {
  // Without a clip the pass's own rectangle applies, so a command cannot draw outside its pass.
  Rect r = m_passClip;
  if (clip) {
    // Screen (y up) to output (y down), then intersect with the pass.
    const float x0 = m_ox + clip->xMin() * m_sx, x1 = m_ox + clip->xMax() * m_sx;
    // The y axis turns over, so the clip's upper edge becomes the smaller value: with m_oy 1080,
    // m_sy 2 and a clip from 100 to 200, the output rows run from 680 to 880.
    const float y0 = m_oy - clip->yMax() * m_sy, y1 = m_oy - clip->yMin() * m_sy;
    const float ix0 = std::max(x0, r.x), iy0 = std::max(y0, r.y);
    const float ix1 = std::min(x1, r.xMax()), iy1 = std::min(y1, r.yMax());
    // A clip that misses the pass would give a negative size; it becomes zero instead.
    r = Rect{ix0, iy0, std::max(ix1 - ix0, 0.f), std::max(iy1 - iy0, 0.f)};
  }
  const SDL_Rect sr{int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.width)), int(std::lround(r.height))};
  SDL_RenderSetClipRect(m_renderer, &sr);
}

void SdlRenderer::DrawQuad(const QuadCommand& q, SDL_Texture* tex, int tw, int th) {
  glm::vec2 p[4];
  for (int i = 0; i < 4; ++i) p[i] = {m_ox + q.pos[i].x * m_sx, m_oy - q.pos[i].y * m_sy};
  const auto& uv = q.uv;
  const bool additive = (q.flags & kDrawAdditive) != 0;
  glm::vec4 col = q.color;
  // Only solid quads are greyed here. A textured one already comes with the grey texture
  // TextureFor made.
  if ((q.flags & kDrawGreyscale) && !tex) col = glm::vec4(glm::vec3(Luminance(col)), col.a);
  const SDL_Color c{ToByte(col.r), ToByte(col.g), ToByte(col.b), ToByte(col.a)};

  const bool uvAligned = Near(uv[0].y, uv[1].y) && Near(uv[2].y, uv[3].y) && Near(uv[0].x, uv[3].x) && Near(uv[1].x, uv[2].x);
  // Corners run round the quad and the edge 0-1 must be horizontal, so a quarter turn does not
  // count as aligned and takes the rotated path below.
  const bool axisAligned = Near(p[0].y, p[1].y) && Near(p[2].y, p[3].y) && Near(p[0].x, p[3].x) && Near(p[1].x, p[2].x);
  const glm::vec2 eu = p[1] - p[0], ev = p[3] - p[0];
  const float lu = std::hypot(eu.x, eu.y), lv = std::hypot(ev.x, ev.y);
  if (lu < 1e-4f || lv < 1e-4f) return;
  // The dot product divided by both lengths is the cosine of the corner's angle, so the limit is
  // relative: edges may be about 0.06 degrees off square whatever the quad's size.
  const bool rectangle = std::fabs(eu.x * ev.x + eu.y * ev.y) < 1e-3f * lu * lv;

  SDL_Rect src{0, 0, tw, th};
  if (tex && uvAligned) {
    const float u0 = std::min(uv[0].x, uv[1].x), u1 = std::max(uv[0].x, uv[1].x);
    const float v0 = std::min(uv[0].y, uv[3].y), v1 = std::max(uv[0].y, uv[3].y);
    src = SDL_Rect{int(std::lround(u0 * tw)), int(std::lround(v0 * th)), 0, 0};
    // Both edges are rounded and then subtracted, so neighbouring pieces of an atlas meet at the
    // same texel. With tw 100, u from 0.254 to 0.506 gives texels 25 to 51, a width of 26.
    src.w = int(std::lround(u1 * tw)) - src.x;
    src.h = int(std::lround(v1 * th)) - src.y;
    if (src.w <= 0 || src.h <= 0) return;
  }

  if (tex) {
    // Modulation stays on the texture after the draw, and one texture may serve many quads, so it
    // is set every time.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
  }
  // Textures are uploaded alpha-blended; an additive draw switches for itself and back.
  struct AdditiveScope {
    SDL_Texture* t;
    ~AdditiveScope() {
      if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
  } additiveScope{additive ? tex : nullptr};
  if (additiveScope.t) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);

  if (uvAligned && axisAligned) {
    const SDL_FRect dst{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::fabs(eu.x), std::fabs(ev.y)};
    if (!tex) {
      SDL_SetRenderDrawBlendMode(m_renderer, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(m_renderer, &dst);
      return;
    }
    // A flip is needed only when position and texture run in opposite directions; if both are
    // reversed they cancel out. Vertically, p grows downwards as v does, so the two compare
    // directly.
    const bool flipH = (p[1].x < p[0].x) != (uv[1].x < uv[0].x);
    const bool flipV = (p[3].y > p[0].y) != (uv[3].y > uv[0].y);
    if (!flipH && !flipV) {
      SDL_RenderCopyF(m_renderer, tex, &src, &dst);
    } else {
      const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
      SDL_RenderCopyExF(m_renderer, tex, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
    }
    return;
  }
  if (tex && uvAligned && rectangle) {
    // A rotated rectangle: SDL rotates about the destination's centre, clockwise in y-down
    // output space, which is the angle of the bottom edge there.
    const glm::vec2 centre = (p[0] + p[2]) * 0.5f;
    const double angle = std::atan2(eu.y, eu.x) * 180.0 / M_PI;
    // The cross product tells the quad's handedness in y-down space. An upright quad with edges
    // (10, 0) and (0, -10) gives -100, not mirrored, and with v falling from corner 0 to corner 3
    // it needs no vertical flip.
    const bool mirrored = eu.x * ev.y - eu.y * ev.x > 0.f;
    // The angle already follows the edge from corner 0 to corner 1, so only the texture's
    // direction matters here.
    const bool flipH = uv[1].x < uv[0].x;
    const bool flipV = mirrored != (uv[3].y > uv[0].y);
    const SDL_FRect dst{centre.x - lu * 0.5f, centre.y - lv * 0.5f, lu, lv};
    const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(m_renderer, tex, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
    return;
  }
  // Anything else (sheared, skewed texture coordinates, rotated solid fills): two triangles.
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{SDL_FPoint{p[i].x, p[i].y}, c, SDL_FPoint{uv[i].x, uv[i].y}};
  if (tex) {
    // The tint travels in the vertex colours on this path, so the texture's own modulation is made
    // neutral.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  } else {
    SDL_SetRenderDrawBlendMode(m_renderer, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  }
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(m_renderer, tex, v, 4, kIndices, 6);
}

void SdlRenderer::DrawText(const TextCommand& t) {
  const SdlTextCache::Entry* e = m_text.Get(t.request, m_frame);
  if (!e) return;
  const float tw = float(e->width), th = float(e->height);
  const int a = int(t.request.alignment);
  // The alignment counts row by row in threes: 5 gives column 2 and row 1, right and middle.
  const int column = a % 3, row = a / 3;  // Left/Center/Right, Upper/Middle/Lower
  const Rect& b = t.box;
  // Text wider than its box gives a negative offset, so it spills evenly on both sides when
  // centred and to the left when right-aligned.
  const float x0 = b.x + (column == 0 ? 0.f : column == 1 ? (b.width - tw) * 0.5f
                                                          : b.width - tw);
  const float y0 = b.y + (row == 0 ? b.height - th : row == 1 ? (b.height - th) * 0.5f
                                                              : 0.f);
  // Box coordinates go through the text's own axes, so rotated or scaled text comes out as a
  // rotated or scaled quad.
  const auto at = [&](float x, float y) { return t.origin + t.axisX * x + t.axisY * y; };
  QuadCommand q;
  q.pos = {at(x0, y0), at(x0 + tw, y0), at(x0 + tw, y0 + th), at(x0, y0 + th)};
  q.color = t.color;
  // The text's texture has no grey variant here, and DrawQuad greys only untextured quads, so the
  // colour is greyed beforehand.
  if (t.flags & kDrawGreyscale) q.color = glm::vec4(glm::vec3(Luminance(t.color)), t.color.a);
  DrawQuad(q, e->texture, e->width, e->height);
}

// Inside the class the method's name hides the type's, hence the qualified engine::DrawPass.
void SdlRenderer::DrawPass(const engine::DrawPass& pass, float sx, float sy, int outputHeight) {
  const Rect& vp = pass.viewport;
  // The pass's rectangle on the output, y down.
  const Rect out{vp.x * sx, float(outputHeight) - vp.yMax() * sy, vp.width * sx, vp.height * sy};
  // SDL refuses textures without a width or height, so a tiny viewport still gets one pixel.
  const int tw = std::max(1, int(std::lround(out.width))), th = std::max(1, int(std::lround(out.height)));
  m_sx = sx;
  m_sy = sy;
  if (pass.offscreen) {
    // The target is kept for later passes and remade only when the size differs or the last
    // attempt failed.
    if (!m_target || m_targetW != tw || m_targetH != th) {
      if (m_target) SDL_DestroyTexture(m_target);
      m_target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, tw, th);
      m_targetW = tw;
      m_targetH = th;
      if (!m_target) LogError(std::string("Render target not available: ") + SDL_GetError());
    }
  }
  // Without a target the pass is drawn straight to the output instead of being lost.
  const bool offscreen = pass.offscreen && m_target;
  if (offscreen) {
    SDL_SetRenderTarget(m_renderer, m_target);
    // This origin puts the viewport's top left corner at (0, 0) of the target.
    m_ox = -vp.x * sx;
    m_oy = vp.yMax() * sy;
    m_passClip = Rect{0.f, 0.f, float(tw), float(th)};
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    // The target still holds the previous pass's picture, so it starts again fully transparent.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
  } else {
    m_ox = 0.f;
    m_oy = float(outputHeight);
    m_passClip = out;
  }
  SetClip(std::nullopt);
  if (pass.clear) {
    const glm::vec4 c = *pass.clear;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    // A filled rectangle rather than SDL_RenderClear, which ignores the clip and would wipe the
    // areas of other passes too.
    const SDL_FRect r{m_passClip.x, m_passClip.y, m_passClip.width, m_passClip.height};
    SDL_RenderFillRectF(m_renderer, &r);
  }
  bool clipped = false;
  for (const DrawCommand& cmd : pass.commands) {
    // The clip changes only when needed: the first unclipped command after a clipped one goes in
    // here with no clip and so gets the pass's rectangle back.
    if (cmd.clip || clipped) {
      SetClip(cmd.clip);
      clipped = cmd.clip.has_value();
    }
    if (const auto* q = std::get_if<QuadCommand>(&cmd.item)) {
      SDL_Texture* tex = nullptr;
      int w = 1, h = 1;
      if (q->texture) {
        tex = TextureFor(q->texture, (q->flags & kDrawGreyscale) != 0);
        if (!tex) continue;
        w = q->texture->width();
        h = q->texture->height();
      }
      DrawQuad(*q, tex, w, h);
    } else {
      DrawText(std::get<TextCommand>(cmd.item));
    }
  }
  if (offscreen) {
    // The output must be the target again before the copy, and the clip goes so that it cannot cut
    // the result.
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetTextureColorMod(m_target, 255, 255, 255);
    SDL_SetTextureAlphaMod(m_target, 255);
    SDL_SetTextureBlendMode(m_target, SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{out.x, out.y, out.width, out.height};
    SDL_RenderCopyF(m_renderer, m_target, nullptr, &dst);
  }
}

// A new screen brings a dozen pictures drawn for the first time; decoding them is most of its
// first frame. They are decoded side by side on the cores the process may use (the decoder
// touches nothing shared); uploading stays on this thread, as SDL's renderers require. A
// picture that fails here is left to TextureFor, which reports it.
void SdlRenderer::DecodeNewTextures(const DrawList& list) {
  std::vector<std::shared_ptr<const Texture>> fresh;
  for (const engine::DrawPass& pass : list.passes())
    for (const DrawCommand& cmd : pass.commands) {
      const auto* q = std::get_if<QuadCommand>(&cmd.item);
      if (!q || !q->texture || (q->flags & kDrawGreyscale) || q->texture->file().empty()) continue;
      // Known textures are skipped, including failed ones and those with a new version; TextureFor
      // deals with these.
      if (m_textures.contains(q->texture->id())) continue;
      if (std::find(fresh.begin(), fresh.end(), q->texture) == fresh.end()) fresh.push_back(q->texture);
    }
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
#ifdef __linux__
  cpu_set_t allowed;
  // The process may be limited to fewer cores than the machine has, so its affinity mask replaces
  // the hardware count.
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = unsigned(std::max(1, CPU_COUNT(&allowed)));
#endif
  // This thread works too, hence one less: ten pictures on eight cores give min(10, 8, 4) - 1 = 3
  // helpers. With no pictures nothing is subtracted, as the unsigned value would wrap.
  const std::size_t helpers = std::min<std::size_t>({fresh.size(), std::size_t(cores), std::size_t(4)}) - (fresh.empty() ? 0 : 1);
  if (helpers == 0) return;  // one picture or one core: TextureFor decodes as it draws
  // Sized before the threads start, so each worker writes to its own element and nothing is moved
  // under it.
  std::vector<PngPixels> pixels(fresh.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    std::string error;
    // The atomic counter gives out each index once, so no two threads decode the same picture.
    for (std::size_t i; (i = next.fetch_add(1)) < fresh.size();)
      if (!DecodePngArgb8888(fresh[i]->file().string(), pixels[i], error)) pixels[i] = {};
  };
  std::vector<std::thread> threads;
  try {
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads: this one does the rest.
  }
  work();
  // The workers hold references to locals of this method, and their results may be read only once
  // they have finished.
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    if (!pixels[i].pixels) continue;
    SDL_Texture* t = UploadPixels(pixels[i]);
    pixels[i] = {};  // the texture has its own copy
    if (!t) continue;
    // Entries are made only for successful uploads; otherwise TextureFor would not be left to try
    // and report the picture.
    CachedTexture& c = m_textures[fresh[i]->id()];
    c.owner = fresh[i];
    c.version = fresh[i]->version();
    c.colour = t;
  }
}

void SdlRenderer::Draw(const DrawList& list) {
  ++m_frame;
  DecodeNewTextures(list);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
  if (ow <= 0 || oh <= 0 || list.width() <= 0 || list.height() <= 0) return;
  // A 1280 by 720 list on a 1920 by 1080 output scales by 1.5 both ways. The axes are separate, so
  // another aspect ratio stretches the picture.
  const float sx = float(ow) / float(list.width()), sy = float(oh) / float(list.height());
  for (const engine::DrawPass& pass : list.passes()) DrawPass(pass, sx, sy, oh);
  SDL_RenderSetClipRect(m_renderer, nullptr);
  if (m_frame % 60 == 0) Purge();
}

SDL_Surface* RenderDrawListToSurface(const DrawList& list, std::string& error) {
  if (list.width() <= 0 || list.height() <= 0) {
    error = "nothing was drawn (empty screen size)";
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, list.width(), list.height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  {
    // The inner scope destroys the SdlRenderer, and with it its textures, before the SDL renderer
    // goes. The flush makes sure queued drawing has reached the surface.
    SdlRenderer draw(renderer);
    draw.Draw(list);
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyRenderer(renderer);
  return surface;
}

bool SaveDrawListPng(const DrawList& list, const std::string& file, std::string& error) {
  SDL_Surface* surface = RenderDrawListToSurface(list, error);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
  if (!ok) error = "cannot write " + file + ": " + IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
