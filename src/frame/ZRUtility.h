#pragma once
// The frame's static toolbox: 2D geometry, colour and time formatting, random picks from
// lists, and a few platform queries.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Renderer;
class Texture;
class Transform;
}  // namespace engine

namespace Zarn {

// A colour of four bytes (red, green, blue, alpha).
using Color32 = glm::u8vec4;

class ZRUtility {
public:
  ZRUtility() = delete;

  // True when the system language is Chinese (Simplified, or without a script).
  static bool IsChinese();

  // --- geometry ------------------------------------------------------------------------
  // Counter-clockwise rotation: x' = cos·x − sin·y, y' = sin·x + cos·y.
  static void RotateSelf(float radians, glm::vec2& vector);
  static glm::vec2 RotatePos(float radians, glm::vec2 point, glm::vec2 centre);
  // Unsigned angle in degrees between (first − centre) and (second − centre); 0 when either
  // is (nearly) zero.
  static float Angle(glm::vec3 centre, glm::vec3 first, glm::vec3 second);
  // Foot of the perpendicular from `outside` to the line of slope k through `onLine`.
  static void GetProjectivePoint(glm::vec2 onLine, float k, glm::vec2 outside,
                                 glm::vec2& projection);
  // Rotation about z, in degrees as transforms take it: the angle between up (0, 1) and
  // (target − current), negated when the target lies to the right.
  static float GetTargetAngle(glm::vec3 current, glm::vec3 target);

  // --- colours -------------------------------------------------------------------------
  static bool EqualColor32(Color32 a, Color32 b) { return a == b; }
  // "RRGGBBAA", upper case; channels are clamped to 0..1 and rounded half to even.
  static std::string ColorToHex(glm::vec4 color);
  // Reads "RRGGBBAA" (at least eight hex digits; more are ignored). Anything else is logged
  // and gives transparent black.
  static glm::vec4 HexToColor(std::string_view hex);

  // --- time ----------------------------------------------------------------------------
  // "hh:mm:ss" (hours within the day) or "mm:ss" (hours dropped). Negative seconds count as 0.
  static std::string TimeToString(int seconds, bool withHours);
  // Whole seconds from 1970-01-01 00:00:00 to the current local date and time, rounded.
  static std::int64_t GetTimeStamp();

  // --- random --------------------------------------------------------------------------
  // Four bytes from the system's cryptographic source, read as a little-endian signed int.
  static int GetRandomSeed();
  // The generator behind the random picks, seeded once from GetRandomSeed.
  static std::mt19937& RandomEngine();

  template <typename T>
  static T GetRandomItemFromList(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[RandomIndex(list.size())];
  }
  template <typename T>
  static T GetRandomItemFromListDelete(std::vector<T>& list) {
    if (list.empty()) return T{};
    const std::size_t index = RandomIndex(list.size());
    T item = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return item;
  }

  // --- numbers -------------------------------------------------------------------------
  // Absolute value; the lowest int, which has no positive counterpart, gives the highest.
  static int Abs(int value);
  static bool IsOdd(int value) { return (value & 1) != 0; }

  // --- platform ------------------------------------------------------------------------
  // Whether a regular file (or a link to one) exists at the path.
  static bool isFileExists(const std::string& path);
  // Encodes the texture's pixels as JPEG at quality 100 (alpha dropped) and writes them to the
  // path, creating or replacing the file; a failed write leaves an older file as it was.
  // Textures whose pixels live only in the backend (file-backed ones) cannot be saved. Answers
  // whether the file was written; failures are logged.
  static bool SaveJPG(const std::string& path, const engine::Texture& texture);
  // True when an interface that is up and has an address is a local-area link (Ethernet or
  // Wi-Fi; on Linux both report the Ethernet link type).
  static bool IsWifi();
  // Finger id of the first touch when it has just begun; otherwise -1.
  static int InputDown();
  // Whether that pointer is over an object that receives pointer events (false without a
  // current event system).
  static bool IsPointerOverObject(int fingerId);

  // --- scene objects -------------------------------------------------------------------
  // Order of 2D renderers: sorting layer, then sorting order, then world z, each ascending;
  // negative when a comes first, 0 on a tie.
  static int RenederSorting(const engine::Renderer& a, const engine::Renderer& b);
  // The first root object of the active scene with that name, or null.
  static engine::GameObject* GetTopObject(std::string_view name);
  // Destroys every child object (deferred, as Destroy is), from the last child to the first.
  static void DestroyChildren(engine::Transform* transform);
  // Local position (0, 0, 0), no rotation, scale (1, 1, 1).
  static void ResetLocalTransform(engine::Transform* transform);

private:
  static std::size_t RandomIndex(std::size_t count);
};

namespace detail {

// One network interface as IsWifi sees it.
struct NetInterface {
  std::string name;
  bool up = false;  // administratively up and running
  bool loopback = false;
  bool hasAddress = false;  // an IPv4 or IPv6 address is assigned
};
// The decision of IsWifi, with the link types read below `sysClassNet` (normally
// "/sys/class/net").
bool HasLanLink(const std::vector<NetInterface>& interfaces, const std::string& sysClassNet);

}  // namespace detail

}  // namespace Zarn
