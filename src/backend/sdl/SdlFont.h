#pragma once
// Fonts and rasterised text for the SDL backend.
//
// The font face comes from fontconfig by the game's language code, from the Noto CJK
// collection: "zh-cn" Simplified (SC), "zh-hk" Hong Kong (HK), "jp" Japanese (JP), "ko"
// Korean (KR); "en" and unknown codes use the SC face, which carries Latin too. Each code
// gets its own regional glyph forms for the same code points. SDL_ttf has no fallback chain,
// so the face is picked here and nowhere else.
//
// SdlTextCache rasterises a TextRequest once (white, for colour modulation) and keeps the
// texture while it is drawn; entries unused for a while are dropped.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontFace {
  std::string file;
  int index = 0;       // face inside a collection (.ttc)
  std::string family;  // what fontconfig matched, for logs and tests
};

class SdlFonts {
public:
  SdlFonts();
  ~SdlFonts();
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  // The face for a language code through fontconfig; none when nothing usable is installed.
  static std::optional<FontFace> FindFace(std::string_view languageCode);
  // The fontconfig family asked for a language code ("Noto Sans CJK JP").
  static std::string_view FamilyFor(std::string_view languageCode);

  // An open font for (language, pixel size), or null (logged once per language).
  TTF_Font* Get(std::string_view languageCode, int pixelSize);

  // White text on transparent pixels, or null for empty text or a missing font.
  SDL_Surface* Rasterise(const TextRequest& request);

private:
  std::map<std::string, std::optional<FontFace>, std::less<>> m_faces;
  std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
  bool m_ttfReady = false;
};

class SdlTextCache {
public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
  };

  SdlTextCache(SDL_Renderer* renderer, SdlFonts& fonts) : m_renderer(renderer), m_fonts(fonts) {}
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // The texture for a request, rasterised on first use; null when there is nothing to draw.
  const Entry* Get(const TextRequest& request, std::uint64_t frame);
  // Drops textures not used in the last `frames` frames.
  void Trim(std::uint64_t frame, std::uint64_t frames = 120);
  std::size_t size() const { return m_entries.size(); }

private:
  SDL_Renderer* m_renderer;
  SdlFonts& m_fonts;
  std::unordered_map<std::string, Entry> m_entries;
};

}  // namespace engine
