/*
 * Encrypts named strings into files and reads them back, falling back to a backup when the main
 * file is unusable. Init must supply a key before WriteData or LoadData will do anything. Writing
 * goes through ZRWriteFileAtomic; loading tries the file and then its backup through
 * ReadCandidate, and hands rejects to MoveAside. WriteData and LoadData record failures in
 * m_lastError and log them. The JSON helpers are separate and use no store state.
 */
#include "data/ZRSaveData.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Zarn {
namespace {

// A function-local static is built on first use, so the setting can be used even during the
// start-up of other static objects.
std::string& DefaultKeySetting() {
  static std::string key;
  return key;
}

std::string ErrorText(int error) { return std::generic_category().message(error); }

// Counts nesting while the parser walks the text and stops it past the cap. Builds nothing.
class DepthCheck final : public nlohmann::json_sax<nlohmann::json> {
public:
  explicit DepthCheck(int maxDepth) : m_maxDepth(maxDepth) {}
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  // Returning false makes the parser stop. With a cap of 64, the 64th nested container is accepted
  // and the 65th ends the walk; objects and arrays share the one counter.
  bool start_object(std::size_t) override { return ++m_depth <= m_maxDepth; }
  bool key(string_t&) override { return true; }
  // The comma expression lowers the depth and then answers true, so closing a container never
  // stops the parser.
  bool end_object() override { return --m_depth, true; }
  bool start_array(std::size_t) override { return ++m_depth <= m_maxDepth; }
  bool end_array() override { return --m_depth, true; }
  // Answering false makes sax_parse return false for malformed text.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

private:
  int m_maxDepth;
  int m_depth = 0;
};

}  // namespace

ZRSaveData& ZRSaveData::SP() {
  static ZRSaveData m_instance;
  return m_instance;
}

ZRSaveData::ZRSaveData(std::string folder, IZRFileOps* ops)
    : m_folder(std::move(folder)), m_ops(ops ? ops : &ZRDefaultFileOps()) {}

std::string ZRSaveData::DefaultFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::string(xdg) + "/quillon";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.local/share/quillon";
  }
  return ".";
}

void ZRSaveData::SetDefaultKey(std::string key) { DefaultKeySetting() = std::move(key); }

void ZRSaveData::Init() {
  if (DefaultKeySetting().empty()) {
    engine::LogError("ZRSaveData.Init: no key given and no default key configured");
    // Drops any earlier key, so later reads and writes are refused instead of running under a key
    // the caller did not ask for.
    m_bkey.reset();
    return;
  }
  Init(DefaultKeySetting());
}

void ZRSaveData::Init(std::string_view key) {
  const auto bytes = ZRUtf8Bytes(key);
  m_bkey = ZRBytes(bytes.begin(), bytes.end());
}

void ZRSaveData::SetFileOps(IZRFileOps* ops) { m_ops = ops ? ops : &ZRDefaultFileOps(); }

std::string ZRSaveData::PathOf(const std::string& name) const {
  if (m_folder.empty()) return name;
  return m_folder.back() == '/' ? m_folder + name : m_folder + "/" + name;
}

// An error also answers false after being logged, so false does not prove that the file is absent.
// LoadData asks m_ops directly to tell the two apart.
bool ZRSaveData::isExists(const std::string& name) const {
  bool exists = false;
  if (int error = m_ops->Exists(PathOf(name), exists)) {
    engine::LogError("Cannot look for save " + PathOf(name) + ": " + ErrorText(error));
    return false;
  }
  return exists;
}

bool ZRSaveData::WriteData(const std::string& name, std::string_view data) {
  if (!m_bkey) {
    m_lastError = "the store has no key (Init was not called)";
    engine::LogError("Save " + PathOf(name) + " not written: " + m_lastError);
    return false;
  }
  const ZRBytes bytes = ZREncrypt::Encrypt(ZRUtf8Bytes(data), *m_bkey);
  // The previous file becomes the backup in the same call, just before the new one takes its name.
  const ZRWriteResult result = ZRWriteFileAtomic(*m_ops, m_folder, name, bytes, BackupName(name));
  if (result) {
    m_lastError.clear();
    return true;
  }
  m_lastError = std::string(result.step) + ": " + ErrorText(result.error);
  // The replaced flag separates a failure before the rename, where the old save still stands, from
  // a failed folder sync after it.
  engine::LogError("Save " + PathOf(name) + " not written (" + m_lastError + "); " +
                   (result.replaced ? "the new save is in place but may not be durable yet"
                                    : "the previous save is unchanged"));
  return false;
}

std::string ZRSaveData::ReadData(const std::string& name) { return LoadData(name).text; }

// Runs three checks in order: read within the size cap, decrypt, validate. The first to fail sets
// the reason. The key is dereferenced unchecked, so callers must make sure it is set, as LoadData
// does.
std::optional<std::string> ZRSaveData::ReadCandidate(const std::string& name,
                                                     const Validator& validator,
                                                     std::string& reason) {
  ZRBytes bytes;
  if (int error = ZRReadFile(*m_ops, PathOf(name), m_maxFileSize, bytes)) {
    reason = error == EFBIG ? "larger than " + std::to_string(m_maxFileSize) + " bytes"
                            : ErrorText(error);
    return std::nullopt;
  }
  auto text = ZREncrypt::DecryptToString(bytes, *m_bkey);
  if (!text) {
    reason = "wrong key or damaged";
    return std::nullopt;
  }
  // Without a validator, any text that decrypts is accepted.
  if (validator && !validator(*text)) {
    reason = "decrypted text is not a valid save";
    return std::nullopt;
  }
  return text;
}

void ZRSaveData::MoveAside(const std::string& name, const std::string& reason) {
  // Takes the first free number, so earlier rejects are kept: with -1 and -2 present, the file
  // becomes name.unreadable-3. After 999 the file stays where it is.
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = name + ".unreadable-" + std::to_string(n);
    bool taken = false;
    if (m_ops->Exists(PathOf(aside), taken) == 0 && taken) continue;
    if (int error = m_ops->Rename(PathOf(name), PathOf(aside))) {
      engine::LogError("Unreadable save " + PathOf(name) + " (" + reason +
                       ") could not be moved aside: " + ErrorText(error));
    } else {
      engine::LogWarning("Unreadable save " + PathOf(name) + " (" + reason + ") kept as " +
                         PathOf(aside));
    }
    // One rename attempt only; a failure is logged and no other number is tried.
    return;
  }
  engine::LogError("Unreadable save " + PathOf(name) + " (" + reason +
                   ") left in place: no free name to move it to");
}

ZRLoadResult ZRSaveData::LoadData(const std::string& name, const Validator& validator) {
  ZRLoadResult result;
  if (!m_bkey) {
    m_lastError = "the store has no key (Init was not called)";
    engine::LogError("Save " + PathOf(name) + " not read: " + m_lastError);
    result.source = ZRLoadSource::Failed;
    return result;
  }
  const std::string backup = BackupName(name);
  bool hasPrimary = false;
  bool hasBackup = false;
  // Both lookups finish before any file is moved, so a folder that cannot be examined gives Failed
  // with nothing changed.
  int error = m_ops->Exists(PathOf(name), hasPrimary);
  if (error == 0) error = m_ops->Exists(PathOf(backup), hasBackup);
  if (error != 0) {
    m_lastError = ErrorText(error);
    engine::LogError("Save " + PathOf(name) + " not read: " + m_lastError);
    result.source = ZRLoadSource::Failed;
    return result;
  }
  m_lastError.clear();
  // The result still holds its default source, Missing.
  if (!hasPrimary && !hasBackup) return result;

  std::string reason;
  if (hasPrimary) {
    if (auto text = ReadCandidate(name, validator, reason)) {
      result.text = std::move(*text);
      result.source = ZRLoadSource::Primary;
      return result;
    }
    // Must come before the backup is restored. With the bad file out of the way, the WriteData
    // below finds no target to back up and so leaves the good backup alone.
    MoveAside(name, reason);
  }
  if (hasBackup) {
    std::string backupReason;
    if (auto text = ReadCandidate(backup, validator, backupReason)) {
      engine::LogWarning("Save " + PathOf(name) + " restored from its backup " + PathOf(backup));
      result.text = std::move(*text);
      result.source = ZRLoadSource::Backup;
      // The result is not checked: the caller gets the restored text even if writing it back
      // fails, and LastError then tells of the failure.
      WriteData(name, result.text);
      return result;
    }
    MoveAside(backup, backupReason);
  }
  // Reached when no existing candidate could be used, including when only a backup existed and it
  // was bad.
  result.source = ZRLoadSource::Reset;
  return result;
}

bool ZRSaveData::IsJsonText(const std::string& text) {
  DepthCheck check(kMaxJsonDepth);
  try {
    return nlohmann::json::sax_parse(text, &check);
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

bool ZRSaveData::ParseJson(std::string_view text, nlohmann::json& out, int maxDepth) {
  DepthCheck check(maxDepth);
  try {
    // The text is walked twice. The first pass builds nothing and limits the nesting, so the parse
    // below never builds a tree deeper than maxDepth. A refusal here leaves out unchanged.
    if (!nlohmann::json::sax_parse(text, &check)) return false;
    out = nlohmann::json::parse(text);
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

}  // namespace Zarn
