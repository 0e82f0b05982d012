#pragma once
// Easing curves: maps the linear progress t of a tween (0..1) to the eased progress.
//
// Every curve answers 0 at t = 0 and 1 at t = 1; the back and elastic curves leave 0..1 on the
// way (out-back overshoots by about 10%). The curves are the classic Penner equations as the
// tweeny package provides them; this table only gives them names and one calling form.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tween {

enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Count
};

// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

using EaseFunction = float (*)(float t);

// The curve behind an ease; an out-of-range value answers the linear curve.
EaseFunction EaseFunctionOf(Ease ease);
inline float Evaluate(Ease ease, float t) { return EaseFunctionOf(ease)(t); }

// Names as content writes them: the enumerator's name ("OutBack"), matched without regard to
// case. Unknown names answer nothing.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace tween
