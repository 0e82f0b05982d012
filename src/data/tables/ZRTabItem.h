#pragma once
// The row interfaces every table record implements, the interface of a table manager, and
// the error a table raises when its text cannot be read.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ContentError.h"

namespace engine {
class TextAsset;
}

namespace Zarn {

// String-to-string map of table fields (texts per language code, channel settings).
using ZRStringMap = std::map<std::string, std::string, std::less<>>;

// Marker of a table row.
struct ITabItem {
  virtual ~ITabItem() = default;
};

// A row indexed by one key.
template <typename TKey1>
struct ITabItemWith1Key : ITabItem {
  virtual const TKey1& GetKey1() const = 0;
};

// A row indexed by a pair of keys.
template <typename TKey1, typename TKey2>
struct ITabItemWith2Key : ITabItemWith1Key<TKey1> {
  virtual const TKey2& GetKey2() const = 0;
};

// A table's text as handed to Init: the resource path it came from (used in messages) and
// the JSON text. An absent text means the resource does not exist.
struct ZRTableText {
  std::string_view Name;
  std::optional<std::string_view> Text;

  static ZRTableText Of(std::string_view name, std::string_view text) { return {name, text}; }
  static ZRTableText Missing(std::string_view name) { return {name, std::nullopt}; }
};

// Raised by Init when a table's text is malformed or a value does not fit its field. The
// message names the resource and the JSON path, e.g. "Configs/LevelCfg: /2/Order: ...". It is
// a content error, so the engine reports it as the run's failure instead of crashing.
class ZRTableError : public engine::ContentError {
public:
  using engine::ContentError::ContentError;
};

class IConfigManager {
public:
  virtual ~IConfigManager() = default;

  // Fills the table once from its text. Logs and answers false when the text is missing or
  // the table is already filled; throws ZRTableError when the text cannot be read.
  virtual bool Init(const ZRTableText& text) = 0;

  // Loads the text resource at `path` ("Configs/LevelCfg") and passes it to Init.
  bool InitFromResource(std::string_view path);

  // Empties the table and everything derived from it. Managers live for the whole process,
  // so tests and a re-launch use this to start over; the game itself never calls it.
  virtual void Reset() = 0;
};

// Loads a table's text resource by path through the engine's resources; null when the
// resource does not exist (or the path is refused, which the resources log).
std::shared_ptr<engine::TextAsset> LoadTableText(std::string_view path);

}  // namespace Zarn
