#pragma once
// The running application: where it keeps its files, what it is called, which platform and
// language it runs under, whether it has the focus, and its lifecycle notifications.
//
// Notifications: backends call NotifyFocus / NotifyPause while pumping events; the frame loop
// calls NotifyQuit once when it stops. Subscribers (the core forwards them to components as
// OnApplicationFocus / OnApplicationPause / OnApplicationQuit) run on the main thread, in
// subscription order. Inside a notification, Unsubscribe takes effect at once (a removed
// listener is not called again, even later in the same notification) and Subscribe from the
// next notification on.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Backend;

enum class RuntimePlatform { Android,
                             Linux,
                             Windows,
                             MacOS };

// The language of the device. The values the game distinguishes come first; a locale outside
// the known ones is Unknown.
enum class SystemLanguage {
  Unknown,
  English,
  Chinese,             // Chinese without a region or script
  ChineseSimplified,   // zh_CN, zh_SG, zh_Hans
  ChineseTraditional,  // zh_TW, zh_HK, zh_MO, zh_Hant
  Japanese,
  Korean,
  French,
  German,
  Spanish,
  Italian,
  Portuguese,
  Russian,
};

enum class AppNotification { Focus,
                             Pause,
                             Quit };

// The platform this binary was built for.
constexpr RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(_WIN32)
  return RuntimePlatform::Windows;
#elif defined(__APPLE__)
  return RuntimePlatform::MacOS;
#else
  return RuntimePlatform::Linux;
#endif
}

class Application {
public:
  static constexpr std::string_view kDefaultIdentifier = "com.quillon.puzzle";

  // --- files ---------------------------------------------------------------------------
  // The folder for the save file. Desktop: $XDG_DATA_HOME/quillon when XDG_DATA_HOME is an
  // absolute path, else $HOME/.local/share/quillon; an override (the runner's --data-dir)
  // wins. Created on first use; a failure to create it is logged and the path still answered.
  static std::string persistentDataPath();
  static void SetPersistentDataPathOverride(std::string path);  // empty: back to the default
  // The default rule alone, for given environment values (null = unset).
  static std::string DefaultPersistentDataPath(const char* xdgDataHome, const char* home);

  // --- identity ------------------------------------------------------------------------
  static const std::string& identifier();
  static void SetIdentifier(std::string id);  // from ProjectSettings; empty is refused
  static RuntimePlatform platform() { return s_platform; }
  static void SetPlatform(RuntimePlatform p) { s_platform = p; }  // tests simulate a phone
  static bool isMobilePlatform() { return s_platform == RuntimePlatform::Android; }

  // --- language ------------------------------------------------------------------------
  // The override (the runner's --lang) if set, else the locale read from LC_ALL, LC_MESSAGES
  // and LANG, the first one set and not empty.
  static SystemLanguage systemLanguage();
  static void SetSystemLanguageOverride(std::optional<SystemLanguage> language);
  // "zh_CN.UTF-8", "zh-Hant-TW", "ja_JP", "C" ... -> language. C and POSIX are English.
  static SystemLanguage LanguageFromLocale(std::string_view locale);
  // The runner's --lang: the game's codes "zh-cn", "zh-hk", "jp", "ko", "en", a locale form
  // ("ja_JP.UTF-8", "zh_TW") or an enumerator name ("Japanese"). Nothing for anything else.
  static std::optional<SystemLanguage> ParseLanguage(std::string_view text);
  static std::string_view LanguageName(SystemLanguage language);

  // --- focus, pause, quit --------------------------------------------------------------
  static bool isFocused() { return s_focused; }
  static bool isPaused() { return s_paused; }
  static bool isQuitting() { return s_quitNotified; }

  using Listener = std::function<void(AppNotification, bool)>;
  // Answers a handle for Unsubscribe; handles are never reused.
  static std::uint64_t Subscribe(Listener listener);
  static void Unsubscribe(std::uint64_t handle);

  // Raised by backends. A notification whose state equals the current one is still raised
  // (the OS may repeat itself and components expect to hear it).
  static void NotifyFocus(bool focused);
  static void NotifyPause(bool paused);
  // Raised once per run by the loop; later calls do nothing.
  static void NotifyQuit();

  // --- through the backend ---------------------------------------------------------------
  // The loop installs its backend for the run (nullptr when it stops).
  static void SetBackend(Backend* backend) { s_backend = backend; }
  static bool OpenURL(std::string_view url);
  // Asks the loop to stop after the current frame.
  static void Quit();
  static bool quitRequested() { return s_quitRequested; }

  // Everything back to the defaults (no listeners, no overrides, focused, not paused).
  static void Reset();

private:
  static void Raise(AppNotification what, bool value);

  static inline RuntimePlatform s_platform = BuildPlatform();
  static inline bool s_focused = true;
  static inline bool s_paused = false;
  static inline bool s_quitNotified = false;
  static inline bool s_quitRequested = false;
  static inline Backend* s_backend = nullptr;
};

}  // namespace engine
