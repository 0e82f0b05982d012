/*
 * Turns text requests into textures, with caches for faces, open fonts and finished textures.
 * SdlTextCache::Get looks for the texture first; on a miss SdlFonts::Rasterise draws a surface
 * with a font from SdlFonts::Get, which asks fontconfig for the language's face once. Failures are
 * cached beside successes, so a missing font is not searched for again on each frame.
 */
#include "backend/sdl/SdlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string_view FontconfigLang(std::string_view code) {
  if (code == "zh-cn") return "zh-cn";
  if (code == "zh-hk") return "zh-hk";
  if (code == "jp") return "ja";
  if (code == "ko") return "ko";
  return "en";
}

// Only the horizontal part of the alignment matters here: upper, middle and lower variants give
// the same pixels, so vertical placement is left to whoever draws the texture.
int WrappedAlign(TextAlignment a) {
  switch (a) {
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_LEFT;
  }
}

// Holds each request field that Rasterise reads; a new one used there must be added here, or
// different texts would share a texture. The text goes last so that a '|' inside it cannot be
// taken for a field boundary.
std::string CacheKey(const TextRequest& r) {
  std::string key = r.language;
  key += '|' + std::to_string(r.pixelSize) + '|' + std::to_string(r.wrapWidth) + '|' +
         std::to_string(int(r.alignment)) + '|';
  key += r.text;
  return key;
}

}  // namespace

std::string_view SdlFonts::FamilyFor(std::string_view code) {
  if (code == "zh-hk") return "Noto Sans CJK HK";
  if (code == "jp") return "Noto Sans CJK JP";
  if (code == "ko") return "Noto Sans CJK KR";
  return "Noto Sans CJK SC";
}

std::optional<FontFace> SdlFonts::FindFace(std::string_view code) {
  // Fontconfig keeps its configuration until FcFini; let go of it when the process ends.
  static const bool ready = [] {
    if (!FcInit()) return false;
    std::atexit([] { FcFini(); });
    return true;
  }();
  if (!ready) return std::nullopt;
  const std::string family(FamilyFor(code));
  const std::string lang(FontconfigLang(code));
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  // Fontconfig expects both substitutions before a match: the first applies the configured rules,
  // the second fills in what the pattern leaves open.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  FontFace face;
  FcChar8* file = nullptr;
  FcChar8* matched = nullptr;
  // The strings returned here belong to the match, so they are copied into the face before it is
  // destroyed.
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) face.file = reinterpret_cast<char*>(file);
  if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch) face.family = reinterpret_cast<char*>(matched);
  FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
  FcPatternDestroy(match);
  if (face.file.empty()) return std::nullopt;
  // Fontconfig returns the closest font rather than failing when the family is absent, so
  // comparing names is how a substitute is noticed.
  if (face.family != family)
    LogWarning("Fonts: no \"" + family + "\" installed for \"" + std::string(code) + "\"; using \"" + face.family +
               "\" (install fonts-noto-cjk for the regional glyph forms)");
  return face;
}

SdlFonts::SdlFonts() {
  // TTF_Init counts its callers, so every SdlFonts starts and stops it once.
  if (TTF_Init() == 0) {
    m_ttfReady = true;
  } else {
    LogError(std::string("Fonts: SDL_ttf failed to start: ") + TTF_GetError());
  }
}

SdlFonts::~SdlFonts() {
  // Fonts have to be closed before TTF_Quit shuts the library down.
  for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
  if (m_ttfReady) TTF_Quit();
}

TTF_Font* SdlFonts::Get(std::string_view code, int pixelSize) {
  if (!m_ttfReady || pixelSize <= 0) return nullptr;
  auto faceIt = m_faces.find(code);
  if (faceIt == m_faces.end()) {
    auto face = FindFace(code);
    if (!face) LogError("Fonts: no font found for language \"" + std::string(code) + "\"; its text is not drawn");
    // An empty result is stored as well, which keeps the search and its log line to one per
    // language.
    faceIt = m_faces.emplace(std::string(code), std::move(face)).first;
  }
  if (!faceIt->second) return nullptr;
  const auto key = std::make_pair(std::string(code), pixelSize);
  if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
  // SDL_ttf takes a point size, but at its default 72 DPI a point equals a pixel.
  TTF_Font* font = TTF_OpenFontIndex(faceIt->second->file.c_str(), pixelSize, faceIt->second->index);
  if (!font) {
    LogError("Fonts: cannot open " + faceIt->second->file + ": " + TTF_GetError());
    // Gives up the face for the whole language, so later calls stop at the check above without
    // trying the file or logging again.
    faceIt->second.reset();
    return nullptr;
  }
  m_fonts.emplace(key, font);
  return font;
}

// The caller owns the returned surface and must free it.
SDL_Surface* SdlFonts::Rasterise(const TextRequest& r) {
  if (r.text.empty()) return nullptr;
  TTF_Font* font = Get(r.language, r.pixelSize);
  if (!font) return nullptr;
  // Alignment is state of the shared font, so it is set before each rendering.
  TTF_SetFontWrappedAlign(font, WrappedAlign(r.alignment));
  const SDL_Color white{255, 255, 255, 255};
  // A width of 0 breaks lines only at newlines. Negative widths are raised to 0, since -1 cast to
  // Uint32 would become 4294967295.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, r.text.c_str(), white, Uint32(std::max(r.wrapWidth, 0)));
  if (!s) LogWarning(std::string("Fonts: text not rasterised: ") + TTF_GetError());
  return s;
}

SdlTextCache::~SdlTextCache() {
  for (auto& [key, e] : m_entries) SDL_DestroyTexture(e.texture);
}

const SdlTextCache::Entry* SdlTextCache::Get(const TextRequest& request, std::uint64_t frame) {
  const std::string key = CacheKey(request);
  if (auto it = m_entries.find(key); it != m_entries.end()) {
    it->second.lastUsed = frame;
    // A stored failure counts as used too, so it is not retried while the text keeps being
    // requested.
    return it->second.texture ? &it->second : nullptr;
  }
  Entry e;
  e.lastUsed = frame;
  if (SDL_Surface* s = m_fonts.Rasterise(request)) {
    e.texture = SDL_CreateTextureFromSurface(m_renderer, s);
    e.width = s->w;
    e.height = s->h;
    SDL_FreeSurface(s);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  }
  // Stored even without a texture. The returned pointer survives later insertions, as
  // unordered_map does not move its elements, but not a Trim that drops the entry.
  auto& stored = m_entries.emplace(key, e).first->second;
  return stored.texture ? &stored : nullptr;
}

void SdlTextCache::Trim(std::uint64_t frame, std::uint64_t frames) {
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    // With lastUsed 100 and frames 120 the entry is kept through frame 220 and dropped at 221.
    // Adding instead of subtracting avoids unsigned wrap when lastUsed is ahead of frame.
    if (frame > it->second.lastUsed + frames) {
      SDL_DestroyTexture(it->second.texture);
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
