/*
 * Checks what Application answers about language, data folder, notifications and quitting. The
 * mappings that get all their input as arguments are tested with plain TEST and tables. Tests that
 * change the environment or Application's own state use the platform fixture, with ScopedEnv to
 * put changed variables back. Order matters in the notification test, where listeners come and go
 * while one is being delivered.
 */
#include "engine/platform/Application.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/PlatformFixture.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using L = SystemLanguage;

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
  // A null value removes the variable, which differs from setting it to an empty text. The old
  // value is copied before the change because the pointer from getenv may not stay valid after
  // setenv.
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Restores from the last change back to the first. A variable set twice has two entries, and
  // only the first holds its original value, so that one has to be written last.
  ~ScopedEnv() {
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

private:
  // One entry for each call of Set, not for each name. An empty optional means the variable did
  // not exist.
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

using ApplicationTest = PlatformTest;

// Encoding and modifier are ignored, as is case. A script tag beats the region, so "zh-Hant-CN" is
// traditional although "zh_CN" is simplified, and a bare "zh" stays undecided between the two.
TEST(ApplicationLanguage, LocaleStringsMapToLanguages) {
  const std::pair<const char*, L> cases[] = {
      {"zh_CN.UTF-8", L::ChineseSimplified},
      {"zh_SG", L::ChineseSimplified},
      {"zh_TW.UTF-8", L::ChineseTraditional},
      {"zh_HK", L::ChineseTraditional},
      {"zh_MO.GB18030@stroke", L::ChineseTraditional},
      {"zh", L::Chinese},
      {"zh-Hans", L::ChineseSimplified},
      {"zh-Hant-CN", L::ChineseTraditional},
      {"ja_JP.UTF-8", L::Japanese},
      {"ko_KR", L::Korean},
      {"en_US.UTF-8", L::English},
      {"EN_gb", L::English},
      {"de_DE", L::German},
      {"C", L::English},
      {"POSIX", L::English},
      {"C.UTF-8", L::English},
      {"xx_YY", L::Unknown},
      {"", L::Unknown},
  };
  for (const auto& [locale, language] : cases) {
    EXPECT_EQ(Application::LanguageFromLocale(locale), language) << locale;
  }
}

// Besides short codes this accepts locale strings and language names. Text it cannot use gives
// nullopt, not L::Unknown, so a caller can tell a bad argument from a language; even the word
// "Unknown" is refused.
TEST(ApplicationLanguage, RunnerCodesParse) {
  const std::pair<const char*, std::optional<L>> cases[] = {
      {"zh-cn", L::ChineseSimplified},
      {"ZH-CN", L::ChineseSimplified},
      {"zh-hk", L::ChineseTraditional},
      {"jp", L::Japanese},
      {"ko", L::Korean},
      {"en", L::English},
      {"ja_JP.UTF-8", L::Japanese},
      {"zh_TW", L::ChineseTraditional},
      {"Japanese", L::Japanese},
      {"klingon", std::nullopt},
      {"", std::nullopt},
      {"Unknown", std::nullopt},
  };
  for (const auto& [text, language] : cases) {
    EXPECT_EQ(Application::ParseLanguage(text), language) << text;
  }
}

TEST_F(ApplicationTest, LocaleVariablesAreReadInOrderAndOverrideWins) {
  ScopedEnv env;
  env.Set("LC_ALL", "");  // set but empty counts as unset
  env.Set("LC_MESSAGES", "ko_KR.UTF-8");
  env.Set("LANG", "ja_JP.UTF-8");
  EXPECT_EQ(Application::systemLanguage(), L::Korean);
  // Once it has a value, LC_ALL beats LC_MESSAGES, which is still set to Korean.
  env.Set("LC_ALL", "zh_HK.UTF-8");
  EXPECT_EQ(Application::systemLanguage(), L::ChineseTraditional);
  // With both of these removed, only LANG is left to decide.
  env.Set("LC_ALL", nullptr);
  env.Set("LC_MESSAGES", nullptr);
  EXPECT_EQ(Application::systemLanguage(), L::Japanese);

  Application::SetSystemLanguageOverride(L::English);
  EXPECT_EQ(Application::systemLanguage(), L::English);
  Application::SetSystemLanguageOverride(std::nullopt);
  EXPECT_EQ(Application::systemLanguage(), L::Japanese);
}

// Both variables are passed in as arguments, so this test needs no change to the real environment.
TEST(ApplicationDataPath, DefaultFollowsXdgThenHome) {
  EXPECT_EQ(Application::DefaultPersistentDataPath("/x/data", "/home/u"), "/x/data/quillon");
  EXPECT_EQ(Application::DefaultPersistentDataPath(nullptr, "/home/u"), "/home/u/.local/share/quillon");
  EXPECT_EQ(Application::DefaultPersistentDataPath("", "/home/u"), "/home/u/.local/share/quillon");
  // A relative XDG_DATA_HOME is invalid by the base directory rules and is ignored.
  EXPECT_EQ(Application::DefaultPersistentDataPath("rel/data", "/home/u"), "/home/u/.local/share/quillon");
  // With neither variable to go by, the path must still be absolute, so that it does not depend on
  // the working directory.
  const fs::path noHome = Application::DefaultPersistentDataPath(nullptr, nullptr);
  EXPECT_TRUE(noHome.is_absolute());
  EXPECT_EQ(noHome.filename(), "quillon-data");
}

TEST_F(ApplicationTest, DataFolderIsCreatedOnDemandAndOverrideWins) {
  // The process id keeps test runs at the same time out of each other's folders. A folder left by
  // an earlier run with the same id is removed next.
  const fs::path root = fs::temp_directory_path() / ("quillon-apptest-" + std::to_string(getpid()));
  fs::remove_all(root);
  ScopedEnv env;
  env.Set("XDG_DATA_HOME", root.c_str());

  const fs::path fromXdg = Application::persistentDataPath();
  EXPECT_EQ(fromXdg, root / "quillon");
  // Reading the path is what creates the folder; nothing else here has made it.
  EXPECT_TRUE(fs::is_directory(fromXdg));

  Application::SetPersistentDataPathOverride((root / "custom" / "nested").string());
  EXPECT_EQ(fs::path(Application::persistentDataPath()), root / "custom" / "nested");
  // Neither "custom" nor "nested" existed, so missing parents are created too.
  EXPECT_TRUE(fs::is_directory(root / "custom" / "nested"));

  // A folder that cannot be created is reported, not thrown.
  std::ofstream(root / "file").put('x');
  // "file" is a regular file, so no folder can be made below it. The path is still returned
  // unchanged, and the failure shows only in the log.
  Application::SetPersistentDataPathOverride((root / "file" / "sub").string());
  LogCapture log;
  EXPECT_EQ(fs::path(Application::persistentDataPath()), root / "file" / "sub");
  EXPECT_TRUE(log.Contains("cannot create the data folder"));
  fs::remove_all(root);
}

TEST_F(ApplicationTest, NotificationsReachListenersAndUnsubscribeActsAtOnce) {
  std::vector<std::string> heard;
  // Declared before the first listener because that listener captures it by reference. Its real
  // value arrives with the second Subscribe, before any notification is sent.
  std::uint64_t second = 0;
  Application::Subscribe([&](AppNotification what, bool value) {
    heard.push_back("a" + std::to_string(int(what)) + (value ? "+" : "-"));
    // Removing a later listener from inside a notification stops it hearing this one, and
    // a listener added now hears only the next notification.
    if (what == AppNotification::Pause) {
      Application::Unsubscribe(second);
      Application::Subscribe([&](AppNotification w, bool) { heard.push_back("c" + std::to_string(int(w))); });
    }
  });
  second = Application::Subscribe([&](AppNotification what, bool) { heard.push_back("b" + std::to_string(int(what))); });

  Application::NotifyFocus(false);
  EXPECT_FALSE(Application::isFocused());
  Application::NotifyPause(true);
  EXPECT_TRUE(Application::isPaused());
  Application::NotifyQuit();
  Application::NotifyQuit();  // raised once per run
  // Letters name the listener and numbers the notification. Focus reaches a and b. On pause, a
  // removes b before its turn and adds c, which has to wait, so only "a1+" is written. Quit then
  // reaches a and c, and the second quit adds nothing.
  EXPECT_EQ(heard, (std::vector<std::string>{"a0-", "b0", "a1+", "a2+", "c2"}));
}

TEST_F(ApplicationTest, OpenUrlAndQuitGoThroughTheBackend) {
  LogCapture log;
  EXPECT_FALSE(Application::OpenURL("https://example.org"));  // no backend yet
  EXPECT_TRUE(log.Contains("no backend"));
  Application::Quit();
  // The request is remembered even though there is no backend to act on it.
  EXPECT_TRUE(Application::quitRequested());
  LogCapture quiet;
  Application::SetIdentifier("");
  EXPECT_EQ(Application::identifier(), "com.quillon.puzzle");
}

}  // namespace
}  // namespace engine::test
