#pragma once
// SdlRenderer: draws an engine DrawList with an SDL_Renderer. Used by the window backend and
// by the screenshot path (a software renderer on a surface, no window at all).
//
// Quads that are axis-aligned rectangles (the common case) go through SDL_RenderCopyF, rotated
// rectangles through SDL_RenderCopyExF, anything else through SDL_RenderGeometry, so the
// software rasteriser takes its fast blitting paths whenever it can. Textures are uploaded on
// first use and kept by the engine texture's id until the texture dies; a greyscale variant is
// made on first greyscale draw. Offscreen passes draw into a target texture of their own that
// is copied to the screen at the end of the pass.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "backend/sdl/SdlFont.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Texture;
struct PngPixels;

class SdlRenderer {
public:
  // Does not take ownership of the SDL renderer.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws the list on the renderer's current output, whose size in pixels is the list's
  // screen size scaled to the output.
  void Draw(const DrawList& list);

  SDL_Renderer* renderer() const { return m_renderer; }
  SdlFonts& fonts() { return m_fonts; }
  std::size_t cachedTextures() const { return m_textures.size(); }
  std::size_t cachedTexts() const { return m_text.size(); }

  // The SDL texture for an engine texture (loaded on first use); null when it cannot load.
  SDL_Texture* TextureFor(const std::shared_ptr<const Texture>& texture, bool greyscale);

private:
  struct CachedTexture {
    std::weak_ptr<const Texture> owner;
    SDL_Texture* colour = nullptr;
    SDL_Texture* grey = nullptr;
    std::uint32_t version = 0;
    bool failed = false;
  };

  void DrawPass(const DrawPass& pass, float scaleX, float scaleY, int outputHeight);
  void DrawQuad(const QuadCommand& q, SDL_Texture* texture, int texW, int texH);
  void DrawText(const TextCommand& t);
  void SetClip(const std::optional<Rect>& clip);
  SDL_Surface* LoadSurface(const Texture& texture);
  SDL_Texture* UploadPng(const Texture& texture);
  SDL_Texture* UploadPixels(const PngPixels& png);
  void DecodeNewTextures(const DrawList& list);
  void Purge();

  SDL_Renderer* m_renderer;
  SdlFonts m_fonts;
  SdlTextCache m_text;
  std::unordered_map<std::uint64_t, CachedTexture> m_textures;
  SDL_Texture* m_target = nullptr;  // offscreen passes
  int m_targetW = 0, m_targetH = 0;
  std::uint64_t m_frame = 0;

  // Mapping of the pass being drawn: screen (y up) -> output pixels (y down).
  float m_sx = 1.f, m_sy = 1.f, m_ox = 0.f, m_oy = 0.f;
  Rect m_passClip;  // output pixels
};

// Draws a list into a new surface of its screen size with the software renderer and saves it
// as PNG. False with a reason in `error`.
bool SaveDrawListPng(const DrawList& list, const std::string& file, std::string& error);
// The same into a surface the caller frees with SDL_FreeSurface (tests read pixels from it).
SDL_Surface* RenderDrawListToSurface(const DrawList& list, std::string& error);

}  // namespace engine
