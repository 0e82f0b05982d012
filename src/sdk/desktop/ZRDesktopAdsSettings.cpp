/*
 * Parses the override list into the ad settings. Apply splits the list at commas, handles the bare
 * words and the id lists first, and sends the remaining values through Number and a range check.
 * Ids are stored through BaseId, the same form IsDenied and AlwaysFails look up.
 */
#include "sdk/desktop/ZRDesktopAdsSettings.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace Zarn {
namespace {

// Keeps empty parts: "a,,b" gives three parts and an empty text gives one, so callers skip empties
// themselves. The parts are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

std::optional<double> Number(std::string_view text) {
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "2s" is refused. The finite check is needed because
  // from_chars also accepts "inf" and "nan".
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::string ZRDesktopAdsSettings::BaseId(std::string_view adsID) {
  constexpr std::string_view kZh = "-zh";
  if (adsID.ends_with(kZh)) adsID.remove_suffix(kZh.size());
  return std::string(adsID);
}

std::optional<std::string> ZRDesktopAdsSettings::Apply(std::string_view overrides) {
  // All items are applied to a copy that replaces the settings only at the end, so in
  // "fill=0.5,seed=x" the bad seed also discards the fill. A later number overrides an earlier
  // one, while fail and deny ids add up.
  ZRDesktopAdsSettings next = *this;
  for (std::string_view item : Split(overrides, ',')) {
    if (item.empty()) continue;
    if (item == "off") {
      next.off = true;
      continue;
    }
    if (item == "debug") {
      next.debug = true;
      continue;
    }
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos) return "--ads: '" + std::string(item) + "' is not name=value, off or debug";
    const std::string_view name = item.substr(0, eq);
    const std::string_view value = item.substr(eq + 1);
    auto bad = [&](const char* why) { return "--ads: " + std::string(name) + "=" + std::string(value) + ": " + why; };
    if (name == "fail" || name == "deny") {
      std::set<std::string>& ids = name == "fail" ? next.failLoad : next.denied;
      for (std::string_view id : Split(value, '+'))
        if (!id.empty()) ids.insert(BaseId(id));
      continue;
    }
    const std::optional<double> number = Number(value);
    if (!number) return bad("not a number");
    if (name == "fill") {
      if (*number < 0 || *number > 1) return bad("a fill rate lies between 0 and 1");
      next.fill = static_cast<float>(*number);
    } else if (name == "seed") {
      // The upper bound is the largest 32-bit unsigned value, which keeps the cast below in range;
      // 7 passes and 7.5 does not.
      if (*number < 0 || *number > 4294967295.0 || *number != std::floor(*number)) return bad("a whole number");
      next.seed = static_cast<std::uint32_t>(*number);
    } else if (name == "delay" || name == "video" || name == "interstitial") {
      if (*number < 0 || *number > 3600) return bad("seconds between 0 and 3600");
      float& field = name == "delay" ? next.loadDelay : name == "video" ? next.videoSeconds
                                                                        : next.interstitialSeconds;
      field = static_cast<float>(*number);
    } else {
      return "--ads: unknown setting '" + std::string(name) + "' (fill, seed, delay, video, interstitial, fail, deny)";
    }
  }
  *this = std::move(next);
  return std::nullopt;
}

}  // namespace Zarn
