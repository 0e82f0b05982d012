/*
 * Computes small answers from its arguments or from the system: rotations and angles, hex colours,
 * clock text, random indexes, file and network queries. The angle methods share one helper for the
 * arithmetic and differ in the vectors they pass and in the sign. The list pickers in the header
 * go through RandomIndex to a single generator, which is created and seeded on first use and is
 * the only state kept between calls. The network query works in two steps: IsWifi gathers the
 * interfaces from the system, then HasLanLink decides from that list and the link files below a
 * given directory.
 */
#include "frame/ZRUtility.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/random.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace Zarn {

bool ZRUtility::IsChinese() {
  const engine::SystemLanguage lang = engine::Application::systemLanguage();
  return lang == engine::SystemLanguage::ChineseSimplified ||
         lang == engine::SystemLanguage::Chinese;
}

// --- geometry --------------------------------------------------------------------------

void ZRUtility::RotateSelf(float radians, glm::vec2& v) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  // Both components need the old x and y, so the new vector is built whole before it replaces v. A
  // quarter turn takes (1, 0) to (0, 1).
  v = glm::vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

glm::vec2 ZRUtility::RotatePos(float radians, glm::vec2 point, glm::vec2 centre) {
  glm::vec2 offset = point - centre;
  RotateSelf(radians, offset);
  return centre + offset;
}

namespace {

// The threshold applies to the product of the two lengths and keeps a zero vector from causing a
// division by zero.
float UnsignedAngleDegrees(glm::vec3 a, glm::vec3 b) {
  const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denominator < 1e-15f) return 0.f;
  // Rounding can push the quotient of parallel vectors slightly past 1, where acos would return
  // NaN.
  const float cosine = std::clamp(glm::dot(a, b) / denominator, -1.f, 1.f);
  return glm::degrees(std::acos(cosine));
}

}  // namespace

float ZRUtility::Angle(glm::vec3 centre, glm::vec3 first, glm::vec3 second) {
  return UnsignedAngleDegrees(first - centre, second - centre);
}

// The slope form y = kx + b cannot express a vertical line. With onLine (0, 1), k = 1 and outside
// (2, 1), b is 1, x is (2 + 0) / 2 = 1 and the foot is (1, 2).
void ZRUtility::GetProjectivePoint(glm::vec2 onLine, float k, glm::vec2 outside,
                                   glm::vec2& projection) {
  const float b = onLine.y - k * onLine.x;
  const float x = (outside.x + (outside.y - b) * k) / (k * k + 1.f);
  projection = glm::vec2(x, b + k * x);
}

float ZRUtility::GetTargetAngle(glm::vec3 current, glm::vec3 target) {
  // Dropping z keeps a difference in depth from widening the angle.
  const glm::vec3 dir(target.x - current.x, target.y - current.y, 0.f);
  const float angle = UnsignedAngleDegrees(glm::vec3(0.f, 1.f, 0.f), dir);
  // Positive angles turn counter-clockwise, so a target directly to the right gives -90 and one to
  // the left 90. A target straight below gives 180, and an equal position gives 0.
  return current.x < target.x ? -angle : angle;
}

// --- colours ---------------------------------------------------------------------------

std::string ZRUtility::ColorToHex(glm::vec4 color) {
  auto byte = [](float channel) {
    // std::nearbyint follows the default rounding mode: to nearest, halves to even.
    const float clamped = std::clamp(std::isnan(channel) ? 0.f : channel, 0.f, 1.f);
    // The clamp bounds the result to 0..255, so each channel prints as exactly two digits and the
    // text fills its nine chars with the terminator. A channel of 0.5 becomes 127.5, then 128,
    // written as 80.
    return static_cast<unsigned>(std::nearbyint(clamped * 255.f));
  };
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(color.r), byte(color.g),
                byte(color.b), byte(color.a));
  return text;
}

glm::vec4 ZRUtility::HexToColor(std::string_view hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  glm::vec4 color(0.f);
  if (hex.size() >= 8) {
    for (int channel = 0; channel < 4; ++channel) {
      const int hi = digit(hex[2 * channel]);
      const int lo = digit(hex[2 * channel + 1]);
      if (hi < 0 || lo < 0) {
        // One bad digit discards the channels already decoded, so a caller never gets a partly
        // read colour.
        engine::LogError("ZRUtility::HexToColor: \"" + std::string(hex) +
                         "\" is not an RRGGBBAA colour");
        return glm::vec4(0.f);
      }
      // The pair "80" gives 8 * 16 + 0 = 128, stored as about 0.502.
      color[channel] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return color;
  }
  engine::LogError("ZRUtility::HexToColor: \"" + std::string(hex) +
                   "\" has fewer than eight hex digits");
  return color;
}

// --- time ------------------------------------------------------------------------------

std::string ZRUtility::TimeToString(int seconds, bool withHours) {
  const int s = std::max(seconds, 0);
  char text[40];  // room for any int, so the formatter can prove nothing is cut
  if (withHours) {
    // Whole days are taken off: 90061 seconds are 25 hours less 24, which prints as 01:01:01.
    const int hours = s / 3600 - (s / 86400) * 24;
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, (s % 3600) / 60, s % 60);
  } else {
    std::snprintf(text, sizeof text, "%02d:%02d", (s % 3600) / 60, s % 60);
  }
  return text;
}

std::int64_t ZRUtility::GetTimeStamp() {
  const auto now = std::chrono::system_clock::now();
  const double utcSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is the local zone's offset east of UTC in seconds, daylight saving included, so at
  // UTC+8 the result is 28800 ahead of the Unix time.
  return std::llround(utcSeconds + static_cast<double>(local.tm_gmtoff));
}

// --- random ----------------------------------------------------------------------------

int ZRUtility::GetRandomSeed() {
  unsigned char bytes[4] = {};
  std::size_t got = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
  // continues from what it has and gives up only on another error.
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      break;
    }
  }
  std::uint32_t word;
  if (got == sizeof bytes) {
    // Assembling by shifts gives the same number whatever the machine's byte order: bytes 1, 0, 0,
    // 0 make 1.
    word = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
  } else {
    // getrandom is missing or refused: the library's non-deterministic source instead.
    word = std::random_device{}();
  }
  return static_cast<int>(word);
}

std::mt19937& ZRUtility::RandomEngine() {
  static std::mt19937 engine(static_cast<std::uint32_t>(GetRandomSeed()));
  return engine;
}

// The count must be at least 1, since 0 - 1 would wrap to the largest index. The list pickers
// return early on an empty list for this reason.
std::size_t ZRUtility::RandomIndex(std::size_t count) {
  std::uniform_int_distribution<std::size_t> pick(0, count - 1);
  return pick(RandomEngine());
}

// --- numbers ---------------------------------------------------------------------------

int ZRUtility::Abs(int value) {
  // Negating INT_MIN would overflow a signed int, which is undefined behaviour, so it is answered
  // before the negation.
  if (value == INT_MIN) return INT_MAX;
  return value < 0 ? -value : value;
}

// --- platform --------------------------------------------------------------------------

bool ZRUtility::isFileExists(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports a missing or unreadable path as false instead of throwing.
  return std::filesystem::is_regular_file(path, ec);
}

namespace detail {

bool HasLanLink(const std::vector<NetInterface>& interfaces, const std::string& sysClassNet) {
  namespace fs = std::filesystem;
  for (const NetInterface& nif : interfaces) {
    if (!nif.up || nif.loopback || !nif.hasAddress) continue;
    const fs::path dir = fs::path(sysClassNet) / nif.name;
    std::ifstream typeFile(dir / "type");
    int type = -1;
    if (!(typeFile >> type) || type != 1) continue;  // 1: Ethernet link type (wired or Wi-Fi)
    // Bridges, veth pairs and tunnels have no device behind them.
    std::error_code ec;
    if (fs::exists(dir / "device", ec)) return true;
  }
  return false;
}

}  // namespace detail

int ZRUtility::InputDown() {
  if (engine::Input::touchCount() <= 0) return -1;
  const engine::Touch first = engine::Input::GetTouch(0);
  return first.phase == engine::TouchPhase::Began ? first.fingerId : -1;
}

bool ZRUtility::IsWifi() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  std::vector<detail::NetInterface> interfaces;
  // The system lists an interface once per address, so entries with the same name are merged: a
  // packet entry and an IPv4 entry for one name become one interface with an address.
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name) continue;
    auto it = std::find_if(interfaces.begin(), interfaces.end(),
                           [a](const detail::NetInterface& n) { return n.name == a->ifa_name; });
    if (it == interfaces.end()) {
      interfaces.push_back({a->ifa_name});
      // push_back may reallocate the vector, so the iterator is taken afresh.
      it = interfaces.end() - 1;
    }
    it->up = it->up || ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING));
    it->loopback = it->loopback || (a->ifa_flags & IFF_LOOPBACK);
    // An entry can come without an address, in which case ifa_addr is null.
    const int family = a->ifa_addr ? a->ifa_addr->sa_family : AF_UNSPEC;
    it->hasAddress = it->hasAddress || family == AF_INET || family == AF_INET6;
  }
  // The names were copied into strings above, so the list can be released before the decision.
  freeifaddrs(list);
  return detail::HasLanLink(interfaces, "/sys/class/net");
}

}  // namespace Zarn
