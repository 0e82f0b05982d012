/*
 * Pins down the ZRUtility helpers with fixed inputs and hand-worked results: time text, colour
 * hex, plane geometry, random picks, integer edge cases, file and network probes, touch input and
 * language. The helpers are called directly and share no fixture. Some tests change process-wide
 * state such as the TZ variable, the touch input or the language override, and undo it before they
 * end so that later tests start as before. Error paths are checked too: bad input must give a
 * neutral value, and for colours also a log line.
 */
#include "frame/ZRUtility.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace Zarn {
namespace {

TEST(ZRUtilityTest, TimeToString) {
  struct Case {
    int seconds;
    bool hours;
    const char* expected;
  };
  // 3725 s is 1 h, 2 min and 5 s. 90061 s is one day plus 01:01:01, and the day is dropped just as
  // the hours are when the flag is false. Negative input reads as zero instead of giving minus
  // signs inside the fields.
  const Case cases[] = {
      {3600 + 120 + 5, true, "01:02:05"},
      {3600 + 120 + 5, false, "02:05"},  // hours dropped, not folded into minutes
      {86400 + 3600 + 60 + 1, true, "01:01:01"},
      {0, true, "00:00:00"},
      {59, false, "00:59"},
      {-5, true, "00:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZRUtility::TimeToString(c.seconds, c.hours), c.expected) << c.seconds;
  }
}

TEST(ZRUtilityTest, TimeStampCountsLocalTime) {
  // POSIX "UTC-3" is three hours ahead of UTC.
  const char* old = std::getenv("TZ");
  // The text is copied before setenv runs, because setenv may overwrite or free the storage that
  // old points into. After that, old serves only to tell a set TZ from an unset one.
  const std::string saved = old ? old : "";
  ::setenv("TZ", "UTC-3", 1);
  ::tzset();
  // Both clocks are read while the changed zone is in force. The second may turn between the two
  // reads, giving 10801 instead of 10800, hence the slack of 2 in the check.
  const std::int64_t utc = std::time(nullptr);
  const std::int64_t local = ZRUtility::GetTimeStamp();
  if (old) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
  EXPECT_NEAR(static_cast<double>(local - utc), 3 * 3600.0, 2.0);
}

TEST(ZRUtilityTest, ColorHexRoundTrip) {
  EXPECT_EQ(ZRUtility::ColorToHex({1, 0, 0, 1}), "FF0000FF");
  EXPECT_EQ(ZRUtility::HexToColor("FF0000FF"), glm::vec4(1, 0, 0, 1));
  // 0.5 * 255 = 127.5 rounds to even; out-of-range channels are clamped to two digits.
  EXPECT_EQ(ZRUtility::ColorToHex({0.5f, 2.f, -1.f, 0.1f}), "80FF001A");
  // Lower-case digits are accepted and text after the eighth digit is ignored: 0a, 80, ff and CC
  // are 10, 128, 255 and 204, and the trailing 99 has no effect.
  EXPECT_EQ(ZRUtility::HexToColor("0a80ffCC99"), glm::vec4(10, 128, 255, 204) / 255.f);

  // The capture must exist before the two bad strings are parsed. One is too short and one holds
  // non-hex letters; both give the zero vector and one log line apiece, which makes the count of
  // two.
  engine::LogCapture capture;
  EXPECT_EQ(ZRUtility::HexToColor("FF00"), glm::vec4(0));
  EXPECT_EQ(ZRUtility::HexToColor("FF00zz00"), glm::vec4(0));
  EXPECT_EQ(capture.Lines().size(), 2u);
  EXPECT_TRUE(capture.Contains("FF00zz00"));

  EXPECT_TRUE(ZRUtility::EqualColor32({1, 2, 3, 4}, {1, 2, 3, 4}));
  // Only the fourth component differs, so a comparison that skipped alpha would fail here.
  EXPECT_FALSE(ZRUtility::EqualColor32({1, 2, 3, 4}, {1, 2, 3, 5}));
}

TEST(ZRUtilityTest, Geometry) {
  const float eps = 1e-5f;
  glm::vec2 v(1, 0);
  // The angle is in radians, positive is counter-clockwise, and v is changed in place. The results
  // of Angle and GetTargetAngle further down are in degrees.
  ZRUtility::RotateSelf(glm::half_pi<float>(), v);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(v, glm::vec2(0, 1), eps)));
  // The point comes before the centre: (3, 1) lies (2, 0) from (1, 1), half a turn makes that (-2,
  // 0), and adding the centre back gives (-1, 1).
  EXPECT_TRUE(glm::all(glm::epsilonEqual(
      ZRUtility::RotatePos(glm::pi<float>(), {3, 1}, {1, 1}), glm::vec2(-1, 1), eps)));

  // The first argument is the corner. The sides are (1, 0) and (0, 2), so their different lengths
  // must not affect the right angle.
  EXPECT_NEAR(ZRUtility::Angle({1, 1, 0}, {2, 1, 0}, {1, 3, 0}), 90.f, 1e-4f);
  EXPECT_NEAR(ZRUtility::Angle({0, 0, 0}, {1, 0, 0}, {-1, 0, 0}), 180.f, 1e-4f);
  // A side of length zero has no direction, and normalising it would divide by zero. The result
  // must be exactly 0, not NaN.
  EXPECT_EQ(ZRUtility::Angle({1, 1, 0}, {1, 1, 0}, {2, 2, 0}), 0.f) << "zero-length side";

  glm::vec2 foot;
  // The line is given by a point and a slope. The perpendicular through (2, 0) is y = 2 - x, which
  // meets y = x + 1 at x = 0.5, y = 1.5.
  ZRUtility::GetProjectivePoint({0, 1}, 1.f, {2, 0}, foot);  // line y = x + 1
  EXPECT_TRUE(glm::all(glm::epsilonEqual(foot, glm::vec2(0.5f, 1.5f), eps)));
  // With slope 0 the perpendicular is vertical and has no finite slope, so the usual -1/k cannot
  // be used. The foot keeps the x of the point, 5, and the y of the line, 2.
  ZRUtility::GetProjectivePoint({0, 2}, 0.f, {5, -3}, foot);  // horizontal line y = 2
  EXPECT_TRUE(glm::all(glm::epsilonEqual(foot, glm::vec2(5, 2), eps)));

  // Target to the right: clockwise (negative); to the left: counter-clockwise.
  EXPECT_NEAR(ZRUtility::GetTargetAngle({0, 0, 0}, {1, 0, 0}), -90.f, 1e-4f);
  // Angles are measured from the +y axis in the xy plane. The offset here is (-1, 1), halfway
  // between up and left, and the z difference of 5 must not count.
  EXPECT_NEAR(ZRUtility::GetTargetAngle({1, 1, 5}, {0, 2, 0}), 45.f, 1e-4f);
  EXPECT_NEAR(ZRUtility::GetTargetAngle({0, 0, 0}, {0, -3, 0}), 180.f, 1e-4f);
}

TEST(ZRUtilityTest, RandomPicks) {
  // A copy of the generator, taken before the empty-list calls. Equal state afterwards proves that
  // neither call advanced it.
  std::mt19937 before = ZRUtility::RandomEngine();
  EXPECT_EQ(ZRUtility::GetRandomItemFromList(std::vector<int>{}), 0);
  std::vector<std::string> none;
  EXPECT_EQ(ZRUtility::GetRandomItemFromListDelete(none), "");
  EXPECT_TRUE(before == ZRUtility::RandomEngine()) << "an empty list draws no number";

  // The deleting pick has to shrink the list, or the loop would not end. Sorting the draws removes
  // the random order, so the comparison shows that no item was lost or drawn twice.
  std::vector<int> list{1, 2, 3, 4};
  std::vector<int> drawn;
  while (!list.empty()) drawn.push_back(ZRUtility::GetRandomItemFromListDelete(list));
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4}));

  // Four random bytes: 64 draws that are all equal would be a broken source.
  const int first = ZRUtility::GetRandomSeed();
  bool varied = false;
  for (int i = 0; i < 64 && !varied; ++i) varied = ZRUtility::GetRandomSeed() != first;
  EXPECT_TRUE(varied);
}

TEST(ZRUtilityTest, Numbers) {
  EXPECT_EQ(ZRUtility::Abs(-7), 7);
  EXPECT_EQ(ZRUtility::Abs(7), 7);
  // With 32-bit ints, INT_MIN is -2147483648 and its negation does not fit, so the result is held
  // at INT_MAX, 2147483647.
  EXPECT_EQ(ZRUtility::Abs(INT_MIN), INT_MAX);
  // In C++ -3 % 2 is -1, so a parity test that compares the remainder with 1 would miss negative
  // odd numbers.
  EXPECT_TRUE(ZRUtility::IsOdd(-3));
  EXPECT_FALSE(ZRUtility::IsOdd(-4));
  EXPECT_TRUE(ZRUtility::IsOdd(INT_MAX));
}

TEST(ZRUtilityTest, FilesAndNetworkLinks) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test runs that share the temp folder apart.
  const fs::path root = fs::temp_directory_path() / ("zr_utility_" + std::to_string(::getpid()));
  fs::create_directories(root / "net");
  std::ofstream(root / "file") << "x";
  EXPECT_TRUE(ZRUtility::isFileExists((root / "file").string()));
  EXPECT_FALSE(ZRUtility::isFileExists(root.string())) << "a folder is not a file";
  EXPECT_FALSE(ZRUtility::isFileExists((root / "missing").string()));

  // A fake /sys/class/net: a Wi-Fi card, a bridge (no device) and a raw-IP cellular link.
  auto iface = [&](const char* name, int type, bool device) {
    fs::create_directories(root / "net" / name);
    std::ofstream(root / "net" / name / "type") << type << "\n";
    if (device) fs::create_directories(root / "net" / name / "device");
  };
  iface("wlan0", 1, true);
  iface("docker0", 1, false);
  iface("rmnet0", 519, true);
  const std::string net = (root / "net").string();
  using detail::NetInterface;
  // Judging by the labelled cases below, the flags after the name mean up, loopback and has an
  // address. Cases two to five each spoil one condition that this entry and its folder meet.
  const NetInterface wlan{"wlan0", true, false, true};
  EXPECT_TRUE(detail::HasLanLink({wlan}, net));
  EXPECT_FALSE(detail::HasLanLink({{"wlan0", false, false, true}}, net)) << "down";
  EXPECT_FALSE(detail::HasLanLink({{"wlan0", true, false, false}}, net)) << "no address";
  EXPECT_FALSE(detail::HasLanLink({{"docker0", true, false, true}}, net)) << "virtual";
  EXPECT_FALSE(detail::HasLanLink({{"rmnet0", true, false, true}}, net)) << "cellular";
  EXPECT_FALSE(detail::HasLanLink({{"lo", true, true, true}}, net));
  fs::remove_all(root);
}

TEST(ZRUtilityTest, InputDownAndLanguage) {
  engine::Input::Reset();
  EXPECT_EQ(ZRUtility::InputDown(), -1);
  engine::Input::BeginFrame();
  // BeginFrame separates the frames: a touch that began in the current frame gives its id, 3,
  // while the same touch moving in the next frame gives -1.
  engine::Input::FeedTouch(3, engine::TouchPhase::Began, {10, 10});
  EXPECT_EQ(ZRUtility::InputDown(), 3);
  engine::Input::BeginFrame();
  engine::Input::FeedTouch(3, engine::TouchPhase::Moved, {12, 10});
  EXPECT_EQ(ZRUtility::InputDown(), -1) << "a moving touch has not just begun";
  engine::Input::Reset();

  using engine::SystemLanguage;
  for (auto [lang, chinese] : {std::pair{SystemLanguage::ChineseSimplified, true},
                               std::pair{SystemLanguage::Chinese, true},
                               std::pair{SystemLanguage::ChineseTraditional, false},
                               std::pair{SystemLanguage::Japanese, false}}) {
    engine::Application::SetSystemLanguageOverride(lang);
    EXPECT_EQ(ZRUtility::IsChinese(), chinese) << engine::Application::LanguageName(lang);
  }
  // Lifts the override, which would otherwise stay set for tests that run later in this process.
  engine::Application::SetSystemLanguageOverride(std::nullopt);
}

}  // namespace
}  // namespace Zarn
