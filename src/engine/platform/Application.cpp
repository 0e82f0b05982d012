/*
 * Keeps the process-wide application state and answers questions about the data folder,
 * identifier, language, focus, pause and quitting. Part of that state sits in one function-local
 * object reached through A(), the rest in static members of the class, and Reset restores both.
 * Language lookups turn locale text or environment variables into an enum value, with an override
 * taking precedence. Notifications store the new state first and then call the subscribed
 * listeners, while opening URLs and quitting go through a backend pointer that may be null.
 */
#include "engine/platform/Application.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/platform/Backend.h"

namespace engine {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kApplicationReset = RegisterReset("engine::Application", ResetStage::Engine, &Application::Reset, 12);

namespace {

// Kept in a function-local object so that code running from another file's static
// initialiser still finds it constructed.
struct AppState {
  CallbackList<AppNotification, bool> listeners;
  std::string identifier{Application::kDefaultIdentifier};
  // Empty means no override, in which case the path is worked out from the environment.
  std::string dataPathOverride;
  std::string ensuredDataPath;  // the folder already created, so saves do not hit the disk twice
  std::optional<SystemLanguage> languageOverride;
};

AppState& A() {
  static AppState state;
  return state;
}

// The cast to unsigned char matters: passing a negative char to std::tolower is undefined, and
// bytes of non-ASCII text can be negative.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A variable that is set but empty counts as unset, so LC_ALL="" lets the lookup move on to the
// next name.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

struct NamedLanguage {
  std::string_view name;
  SystemLanguage language;
};

// LanguageName indexes this table by enum value, so the rows must stay in the order of
// SystemLanguage. ParseLanguage also searches it by name.
constexpr NamedLanguage kLanguageNames[] = {
    {"Unknown", SystemLanguage::Unknown},
    {"English", SystemLanguage::English},
    {"Chinese", SystemLanguage::Chinese},
    {"ChineseSimplified", SystemLanguage::ChineseSimplified},
    {"ChineseTraditional", SystemLanguage::ChineseTraditional},
    {"Japanese", SystemLanguage::Japanese},
    {"Korean", SystemLanguage::Korean},
    {"French", SystemLanguage::French},
    {"German", SystemLanguage::German},
    {"Spanish", SystemLanguage::Spanish},
    {"Italian", SystemLanguage::Italian},
    {"Portuguese", SystemLanguage::Portuguese},
    {"Russian", SystemLanguage::Russian},
};
// Only the number of rows is checked, with Russian taken as the last enumerator. Swapped rows
// would still compile, and a language added after Russian means changing this line too.
static_assert(std::size(kLanguageNames) == std::size_t(SystemLanguage::Russian) + 1,
              "every SystemLanguage needs a name");

// ISO 639-1 codes of the languages other than Chinese.
constexpr std::pair<std::string_view, SystemLanguage> kIsoCodes[] = {
    {"en", SystemLanguage::English},
    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"es", SystemLanguage::Spanish},
    {"it", SystemLanguage::Italian},
    {"pt", SystemLanguage::Portuguese},
    {"ru", SystemLanguage::Russian},
};

}  // namespace

// --- files -------------------------------------------------------------------------------

std::string Application::DefaultPersistentDataPath(const char* xdgDataHome, const char* home) {
  namespace fs = std::filesystem;
  // The base directory rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) {
    return (fs::path(xdgDataHome) / "quillon").string();
  }
  if (home && *home) return (fs::path(home) / ".local" / "share" / "quillon").string();
  // The error_code overload keeps a failed lookup of the working directory from throwing; "." then
  // stands in for it.
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  return ((ec ? fs::path(".") : cwd) / "quillon-data").string();
}

// The path is worked out again on each call, so a changed override or environment takes effect at
// the next one. The folder is created only when the path differs from the last one ensured.
std::string Application::persistentDataPath() {
  std::string path = A().dataPathOverride.empty()
                         ? DefaultPersistentDataPath(Env("XDG_DATA_HOME"), Env("HOME"))
                         : A().dataPathOverride;
  if (path != A().ensuredDataPath) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
      // ensuredDataPath stays as it was after a failure, so the next call tries again, and logs
      // again if it still fails.
      LogError("Application: cannot create the data folder " + path + ": " + ec.message());
    } else {
      A().ensuredDataPath = path;
    }
  }
  return path;
}

void Application::SetPersistentDataPathOverride(std::string path) {
  A().dataPathOverride = std::move(path);
}

// --- identity ----------------------------------------------------------------------------

const std::string& Application::identifier() { return A().identifier; }

void Application::SetIdentifier(std::string id) {
  if (id.empty()) {
    LogError("Application: refused an empty package identifier; keeping " + A().identifier);
    return;
  }
  A().identifier = std::move(id);
}

// --- language ----------------------------------------------------------------------------

SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier], or the BCP 47 form language[-Script][-REGION].
  if (auto cut = locale.find_first_of(".@"); cut != std::string_view::npos) {
    // "ja_JP.UTF-8" becomes "ja_JP", and "C.UTF-8" becomes "C", which the exact comparison below
    // needs.
    locale = locale.substr(0, cut);
  }
  if (locale.empty()) return SystemLanguage::Unknown;
  if (locale == "C" || locale == "POSIX") return SystemLanguage::English;

  std::vector<std::string> parts;
  std::size_t start = 0;
  // The `<=` makes the loop run at least once, so parts[0] exists. For "zh-Hant-TW" start goes 0,
  // 3, 8 and then 11, past the size of 10, leaving "zh", "Hant" and "TW".
  while (start <= locale.size()) {
    std::size_t end = locale.find_first_of("_-", start);
    if (end == std::string_view::npos) end = locale.size();
    parts.push_back(std::string(locale.substr(start, end - start)));
    start = end + 1;
  }
  const std::string lang = Lower(parts[0]);

  if (lang == "zh") {
    // A script subtag decides before a region does: zh-Hant-CN is still Traditional.
    for (std::size_t i = 1; i < parts.size(); ++i) {
      const std::string p = Upper(parts[i]);
      if (p == "HANS") return SystemLanguage::ChineseSimplified;
      if (p == "HANT") return SystemLanguage::ChineseTraditional;
    }
    // Reached only when no script subtag was found, so "zh_HK" is decided by its region.
    for (std::size_t i = 1; i < parts.size(); ++i) {
      const std::string p = Upper(parts[i]);
      if (p == "CN" || p == "SG") return SystemLanguage::ChineseSimplified;
      if (p == "TW" || p == "HK" || p == "MO") return SystemLanguage::ChineseTraditional;
    }
    // Plain "zh", or a region not listed above.
    return SystemLanguage::Chinese;
  }
  // Only the language part is compared: "en_US" and "en_GB" both give English.
  for (const auto& [code, language] : kIsoCodes) {
    if (lang == code) return language;
  }
  return SystemLanguage::Unknown;
}

// Tries the game's codes, then the enumerator names regardless of case, and finally the locale
// rules.
std::optional<SystemLanguage> Application::ParseLanguage(std::string_view text) {
  const std::string lower = Lower(text);
  // The game's own language codes first; "jp" is not an ISO code, so it needs its own row.
  if (lower == "zh-cn") return SystemLanguage::ChineseSimplified;
  if (lower == "zh-hk") return SystemLanguage::ChineseTraditional;
  if (lower == "jp") return SystemLanguage::Japanese;
  for (const auto& entry : kLanguageNames) {
    // Unknown is skipped so that the text "unknown" ends as nullopt rather than as a successfully
    // parsed language.
    if (entry.language != SystemLanguage::Unknown && lower == Lower(entry.name)) {
      return entry.language;
    }
  }
  // Gets the original text, not the lowered copy, because "C" and "POSIX" are matched with their
  // case: "C" gives English, "c" gives nothing.
  const SystemLanguage fromLocale = LanguageFromLocale(text);
  if (fromLocale == SystemLanguage::Unknown) return std::nullopt;
  return fromLocale;
}

std::string_view Application::LanguageName(SystemLanguage language) {
  const auto i = std::size_t(language);
  // A value outside the enum, negative ones included after the cast, is named "Unknown" instead of
  // reading past the table.
  return i < std::size(kLanguageNames) ? kLanguageNames[i].name : "Unknown";
}

SystemLanguage Application::systemLanguage() {
  if (A().languageOverride) return *A().languageOverride;
  // The first variable that is set decides, even if its language is not recognized: LC_ALL=sv_SE
  // with LANG=ja_JP gives Unknown, not Japanese.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = Env(name)) return LanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

void Application::SetSystemLanguageOverride(std::optional<SystemLanguage> language) {
  A().languageOverride = language;
}

// --- notifications -----------------------------------------------------------------------

std::uint64_t Application::Subscribe(Listener listener) { return A().listeners.Add(std::move(listener)); }

void Application::Unsubscribe(std::uint64_t handle) { A().listeners.Remove(handle); }

// A listener may subscribe or unsubscribe while it is being told.
void Application::Raise(AppNotification what, bool value) { A().listeners.Invoke(what, value); }

// The flag is stored before the listeners run, so one that asks isFocused() sees the new value.
// NotifyPause keeps the same order.
void Application::NotifyFocus(bool focused) {
  s_focused = focused;
  Raise(AppNotification::Focus, focused);
}

void Application::NotifyPause(bool paused) {
  s_paused = paused;
  Raise(AppNotification::Pause, paused);
}

void Application::NotifyQuit() {
  if (s_quitNotified) return;
  // Set before raising, so a listener that calls NotifyQuit again returns at once, and
  // isQuitting() is already true inside the listeners.
  s_quitNotified = true;
  Raise(AppNotification::Quit, true);
}

// --- through the backend -----------------------------------------------------------------

bool Application::OpenURL(std::string_view url) {
  if (url.empty()) {
    LogWarning("Application.OpenURL: empty URL ignored");
    return false;
  }
  if (!s_backend) {
    LogWarning("Application.OpenURL: no backend to open " + std::string(url));
    return false;
  }
  return s_backend->OpenURL(url);
}

// Records the request even without a backend, for whoever polls quitRequested(). Listeners are not
// told here; that happens in NotifyQuit, which has its own flag.
void Application::Quit() {
  s_quitRequested = true;
  if (s_backend) s_backend->RequestQuit();
}

// Drops listeners without raising anything to them. Clearing the quit flag lets NotifyQuit fire
// again, and the forgotten ensured path makes the next persistentDataPath call create the folder
// anew if needed.
void Application::Reset() {
  A() = AppState{};  // listener ids are never reused, so stale handles stay stale
  s_platform = BuildPlatform();
  s_focused = true;
  s_paused = false;
  s_quitNotified = false;
  s_quitRequested = false;
  // The backend is only forgotten, not destroyed; until SetBackend is called again, OpenURL
  // returns false.
  s_backend = nullptr;
}

}  // namespace engine
