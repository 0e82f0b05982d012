#pragma once
// The encrypted store: named strings kept as files in the persistent-data folder, each file
// the bare XXTEA ciphertext (ZREncrypt) of the string's UTF-8 bytes under the store's key.
//
// Saves are written atomically (temporary file, sync, rename, folder sync) and the previous
// good file is kept as name + ".bak". A file that cannot be read back (too large, wrong key,
// damaged, not the expected text) is never deleted: the backup is used if it reads,
// otherwise the file is moved aside under a new name and the caller starts afresh. Errors are
// logged and answered, never thrown. Neither the key nor any decrypted text is logged.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "data/ZREncrypt.h"
#include "data/ZRFileOps.h"

namespace Zarn {

// Where a loaded text came from.
enum class ZRLoadSource {
  Missing,  // no file: a first run
  Primary,  // the file itself
  Backup,   // the file was unreadable; its backup was used and written back as the file
  Reset,    // the file (and any backup) was unreadable and moved aside: start afresh
  Failed,   // the store has no key or the folder cannot be read; nothing was touched
};

struct ZRLoadResult {
  std::string text;
  ZRLoadSource source = ZRLoadSource::Missing;
  bool found() const { return source == ZRLoadSource::Primary || source == ZRLoadSource::Backup; }
};

class ZRSaveData {
public:
  // Decides whether a decrypted text is usable. The store itself holds any string; a caller
  // that stores JSON (the progress manager) passes IsJsonText or a parser of its own.
  using Validator = std::function<bool(const std::string&)>;

  static constexpr std::uint64_t kDefaultMaxFileSize = 1u << 20;
  static constexpr int kMaxJsonDepth = 64;

  static ZRSaveData& SP();

  // folder: the persistent-data folder (the launch fills it from the application); the
  // default is DefaultFolder(). ops: the file system, the real one when null.
  explicit ZRSaveData(std::string folder = DefaultFolder(), IZRFileOps* ops = nullptr);

  // $XDG_DATA_HOME/quillon, else $HOME/.local/share/quillon, else the working folder.
  static std::string DefaultFolder();

  // The key Init uses when it is given none. It is a setting: the launch fills it from the
  // configuration asset; until then Init without a key leaves the store without one.
  static void SetDefaultKey(std::string key);

  void Init();
  void Init(std::string_view key);
  bool HasKey() const { return m_bkey.has_value(); }

  void SetFolder(std::string folder) { m_folder = std::move(folder); }
  const std::string& Folder() const { return m_folder; }
  void SetFileOps(IZRFileOps* ops);
  void SetMaxFileSize(std::uint64_t bytes) { m_maxFileSize = bytes; }

  // Whether folder + "/" + name exists.
  bool isExists(const std::string& name) const;

  // Stores the string under the name. False (and one log line) on any error; the previous
  // file is then untouched, or already replaced when only the final folder sync failed.
  bool WriteData(const std::string& name, std::string_view data);

  // The stored string, whatever it holds; "" when there is none or it could not be decrypted.
  std::string ReadData(const std::string& name);

  // Reads the named file with recovery; see ZRLoadSource. The validator, when given, sees each
  // decrypted candidate (file, then backup) and may keep what it parsed.
  ZRLoadResult LoadData(const std::string& name, const Validator& validator = nullptr);

  // The error of the last failed write or read, for messages ("" after a success).
  const std::string& LastError() const { return m_lastError; }

  static std::string BackupName(const std::string& name) { return name + ".bak"; }

  // JSON with a nesting cap, checked without recursion before anything is built: a
  // 100,000-deep document must not overflow the stack of the library's recursive copy.
  static bool IsJsonText(const std::string& text);
  static bool ParseJson(std::string_view text, nlohmann::json& out, int maxDepth = kMaxJsonDepth);

private:
  std::string PathOf(const std::string& name) const;
  // Decrypts and validates one file; the reason it failed otherwise.
  std::optional<std::string> ReadCandidate(const std::string& name, const Validator& validator,
                                           std::string& reason);
  // Renames an unreadable file to name + ".unreadable-N" and logs one line naming it.
  void MoveAside(const std::string& name, const std::string& reason);

  std::optional<ZRBytes> m_bkey;
  std::string m_folder;
  IZRFileOps* m_ops;
  std::uint64_t m_maxFileSize = kDefaultMaxFileSize;
  std::string m_lastError;
};

}  // namespace Zarn
