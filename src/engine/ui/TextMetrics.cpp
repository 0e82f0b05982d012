#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
TextMetrics* g_installed = nullptr;

// Decodes one UTF-8 code point; malformed input decodes as narrow replacement characters.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2
                          : c >= 0xC0   ? 1
                                        : 0;
  char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F
                                    : extra == 1   ? c & 0x1F
                                                   : c;
  if (extra && i + extra >= s.size()) {
    i = s.size();  // a sequence cut off at the end is one replacement character
    return U'?';
  }
  ++i;
  for (int k = 0; k < extra; ++k, ++i) {
    const unsigned char n = static_cast<unsigned char>(s[i]);
    if ((n & 0xC0) != 0x80) return U'?';
    cp = (cp << 6) | (n & 0x3F);
  }
  return cp;
}

bool IsWide(char32_t cp) { return cp >= 0x1100; }
}  // namespace

TextMetrics& TextMetrics::Current() {
  static FixedTextMetrics fixed;
  return g_installed ? *g_installed : fixed;
}

void TextMetrics::Install(TextMetrics* metrics) { g_installed = metrics; }

glm::vec2 FixedTextMetrics::Measure(std::string_view text, int pixelSize, std::string_view, float wrapWidth) {
  const float em = float(std::max(0, pixelSize));
  const float lineHeight = em * 1.2f;
  if (text.empty()) return {0.f, 0.f};
  float widest = 0.f;
  int lines = 1;
  float lineWidth = 0.f;
  // Width of the pending word (narrow characters since the last break opportunity).
  float word = 0.f;
  auto breakLine = [&] {
    widest = std::max(widest, lineWidth);
    ++lines;
    lineWidth = 0.f;
  };
  auto place = [&](float w) {
    if (wrapWidth > 0.f && lineWidth > 0.f && lineWidth + w > wrapWidth + 1e-3f) breakLine();
    lineWidth += w;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = NextCodePoint(text, i);
    if (cp == U'\n') {
      place(word);
      word = 0.f;
      widest = std::max(widest, lineWidth);
      ++lines;
      lineWidth = 0.f;
      continue;
    }
    if (IsWide(cp)) {
      place(word);
      word = 0.f;
      place(em);
      continue;
    }
    if (cp == U' ') {
      place(word);
      word = 0.f;
      // A space at the end of a full line is dropped rather than carried over.
      if (!(wrapWidth > 0.f && lineWidth + em * 0.5f > wrapWidth + 1e-3f)) lineWidth += em * 0.5f;
      continue;
    }
    word += em * 0.5f;
  }
  place(word);
  widest = std::max(widest, lineWidth);
  return {widest, lineHeight * float(lines)};
}

}  // namespace engine
