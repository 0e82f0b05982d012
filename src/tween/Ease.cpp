/*
 * Gives easing curves a name and a plain function pointer through one constexpr table indexed by
 * the enum's value. Lookup by ease is a bounds check and an index, while lookup by name scans the
 * table and turns the row number back into an ease. Enum and table therefore have to list the
 * curves in the same order.
 */
#include "tween/Ease.h"

#include <array>
#include <cctype>

#include <tweeny/easing.h>

namespace tween {
namespace {

using E = tweeny::easing;

// One plain function per curve, so that a tween keeps a single function pointer. The ends are
// pinned: the exponential curves alone would miss 0 and 1 by up to 0.001, and a tween must
// land exactly on its end value.
template <const auto& Curve> float Run(float t) {
  // Progress outside the range is clamped too: 1.2 answers 1.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  return Curve.run(t, 0.f, 1.f);
}

struct Entry {
  std::string_view name;
  EaseFunction fn;
};

// Row i belongs to the enumerator of value i, so a new curve needs its row at the same place. A
// row left out still compiles and leaves a null function at the end.
constexpr std::array<Entry, std::size_t(Ease::Count)> kTable{{
    {"Linear", Run<E::linear>},
    {"InSine", Run<E::sinusoidalIn>},
    {"OutSine", Run<E::sinusoidalOut>},
    {"InOutSine", Run<E::sinusoidalInOut>},
    {"InQuad", Run<E::quadraticIn>},
    {"OutQuad", Run<E::quadraticOut>},
    {"InOutQuad", Run<E::quadraticInOut>},
    {"InCubic", Run<E::cubicIn>},
    {"OutCubic", Run<E::cubicOut>},
    {"InOutCubic", Run<E::cubicInOut>},
    {"InQuart", Run<E::quarticIn>},
    {"OutQuart", Run<E::quarticOut>},
    {"InOutQuart", Run<E::quarticInOut>},
    {"InQuint", Run<E::quinticIn>},
    {"OutQuint", Run<E::quinticOut>},
    {"InOutQuint", Run<E::quinticInOut>},
    {"InExpo", Run<E::exponentialIn>},
    {"OutExpo", Run<E::exponentialOut>},
    {"InOutExpo", Run<E::exponentialInOut>},
    {"InCirc", Run<E::circularIn>},
    {"OutCirc", Run<E::circularOut>},
    {"InOutCirc", Run<E::circularInOut>},
    {"InBack", Run<E::backIn>},
    {"OutBack", Run<E::backOut>},
    {"InOutBack", Run<E::backInOut>},
    {"InElastic", Run<E::elasticIn>},
    {"OutElastic", Run<E::elasticOut>},
    {"InOutElastic", Run<E::elasticInOut>},
    {"InBounce", Run<E::bounceIn>},
    {"OutBounce", Run<E::bounceOut>},
    {"InOutBounce", Run<E::bounceInOut>},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The cast matters because std::tolower is undefined for negative char values.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

EaseFunction EaseFunctionOf(Ease ease) {
  // Ease::Count is 31, fails the bound and gets row 0, so Evaluate can call the result unchecked.
  const auto i = std::size_t(ease);
  return i < kTable.size() ? kTable[i].fn : kTable[0].fn;
}

std::string_view EaseName(Ease ease) {
  const auto i = std::size_t(ease);
  return i < kTable.size() ? kTable[i].name : std::string_view{};
}

// "outback" matches row 23 and answers OutBack; an empty name matches no row.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (std::size_t i = 0; i < kTable.size(); ++i)
    if (SameIgnoringCase(kTable[i].name, name)) return Ease(i);
  return std::nullopt;
}

}  // namespace tween
