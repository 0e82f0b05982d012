/*
 * Keeps a journal of earned rewards, one JSON object per line, until the player's progress holds
 * them. Record appends a grant line under a new sequence number, and OnSaved, the listener given
 * to QNUserDataManager, appends a done line for each open grant the progress now shows. Init
 * replays the file into m_open and Recover applies what is still open there, so Init has to run
 * before Recover. Once an append fails, m_dirty makes the next one rewrite the whole file from
 * m_open.
 */
#include "sdk/QNRewardLedger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/QNUserDataManager.h"
#include "data/ZREncrypt.h"
#include "data/ZRFileOps.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace Zarn {
namespace {

const char* KindName(QNRewardKind kind) { return kind == QNRewardKind::Answer ? "answer" : "tip"; }

std::string GrantLine(std::uint64_t seq, const QNRewardGrant& g) {
  // The replace handler keeps dump from throwing on a level name that is not valid UTF-8. A tip
  // for level "a" under number 3 becomes {"grant":"tip","level":"a","seq":3}, since the keys are
  // sorted.
  return nlohmann::json{{"seq", seq}, {"level", g.level}, {"grant", KindName(g.kind)}}.dump(
             -1, ' ', false, nlohmann::json::error_handler_t::replace) +
         "\n";
}

std::string DoneLine(std::uint64_t seq) { return nlohmann::json{{"seq", seq}, {"done", true}}.dump() + "\n"; }

}  // namespace

void QNRewardLedger::Init(const std::string& folder) {
  m_dirty = false;
  m_open.clear();
  m_nextSeq = 1;
  const std::string dir = folder.empty() ? engine::Application::persistentDataPath() : folder;
  m_path = (std::filesystem::path(dir) / kFileName).string();
  QNUserDataManager::SP().SetSavedListener([] { QNRewardLedger::SP().OnSaved(); });

  ZRBytes bytes;
  const int error = ZRReadFile(ZRDefaultFileOps(), m_path, 1u << 20, bytes);
  // No file is the normal first run: the ledger stays empty and the first append creates it.
  if (error == ENOENT) return;
  if (error) {
    engine::LogError("QNRewardLedger: cannot read " + m_path + ": " + std::strerror(error));
    return;
  }
  const std::string text(bytes.begin(), bytes.end());
  bool damaged = false;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      damaged = true;  // the last write did not finish
      break;
    }
    // With exceptions turned off, bad text gives a discarded value, which the is_object test below
    // rejects.
    const nlohmann::json line = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
    start = end + 1;
    if (!line.is_object() || !line.contains("seq") || !line["seq"].is_number_unsigned()) {
      damaged = true;
      continue;
    }
    const std::uint64_t seq = line["seq"].get<std::uint64_t>();
    // Done lines raise the number too, so a new grant cannot be settled by an old mark: after
    // numbers 4 and 7 the next is 8.
    m_nextSeq = std::max(m_nextSeq, seq + 1);
    if (line.contains("done")) {
      m_open.erase(seq);
    } else if (line.contains("level") && line["level"].is_string() && line.contains("grant")) {
      // Any value other than "answer" is read as a tip.
      const bool answer = line["grant"] == "answer";
      m_open[seq] = QNRewardGrant{line["level"].get<std::string>(), answer ? QNRewardKind::Answer : QNRewardKind::Tip};
    } else {
      damaged = true;
    }
  }
  // The file is rewritten with the open grants alone: a torn line goes, and the file never
  // grows beyond what is still owed to the player.
  if (damaged || m_open.size() * 2 + 8 < static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'))) {
    // Settled grants leave lines behind, and the limit allows for some before a rewrite: with one
    // open grant it is 1 * 2 + 8 = 10, so an undamaged file is rewritten from 11 lines on.
    std::string compact;
    for (const auto& [seq, grant] : m_open) compact += GrantLine(seq, grant);
    const auto written = ZRWriteFileAtomic(ZRDefaultFileOps(), dir, kFileName, ZRUtf8Bytes(compact));
    if (!written) engine::LogError("QNRewardLedger: cannot rewrite " + m_path + " (" + written.step + ")");
    if (damaged) engine::LogWarning("QNRewardLedger: dropped a damaged line of " + m_path);
  }
}

bool QNRewardLedger::holds(const QNRewardGrant& grant) {
  const std::optional<UserLevelData> data = QNUserDataManager::SP().GetLevelData(grant.level);
  // An unknown level also answers false, which is why Recover asks for the level data again to
  // tell the two cases apart.
  if (!data) return false;
  return grant.kind == QNRewardKind::Answer ? data->IsAnswer : data->IsTip;
}

void QNRewardLedger::Recover() {
  // Collected first and marked after the loop, because markDone erases from m_open and would
  // invalidate the loop's iterator.
  std::vector<std::uint64_t> settled;
  for (const auto& [seq, grant] : m_open) {
    if (holds(grant)) {
      settled.push_back(seq);
      continue;
    }
    if (!QNUserDataManager::SP().GetLevelData(grant.level)) {
      // A level the progress does not know (locked, or gone from the tables) cannot take it.
      engine::LogWarning("QNRewardLedger: grant " + std::to_string(seq) + " names level '" + grant.level +
                         "', which has no progress; dropped");
      settled.push_back(seq);
      continue;
    }
    engine::LogInfo("QNRewardLedger: granting the " + std::string(KindName(grant.kind)) + " of level '" +
                    grant.level + "' that an earlier run owed");
    // The number is not added to `settled`: the change still has to be saved, and OnSaved marks it
    // then. Should the process die before that, the next start grants it again.
    if (grant.kind == QNRewardKind::Answer)
      QNUserDataManager::SP().ChangeLevelDataAnswer(grant.level);
    else
      QNUserDataManager::SP().ChangeLevelDataTip(grant.level);
  }
  for (std::uint64_t seq : settled) markDone(seq);
}

std::optional<std::uint64_t> QNRewardLedger::Record(const QNRewardGrant& grant) {
  // An empty path means Init has not run since the start or the last Reset, so the ledger is
  // loaded from the default folder first.
  if (m_path.empty()) Init();
  // The number is used up even when the append fails, so a later grant does not share it with a
  // line left half written. Only a grant that reached the disk enters m_open.
  const std::uint64_t seq = m_nextSeq++;
  if (!append(GrantLine(seq, grant))) return std::nullopt;
  m_open[seq] = grant;
  return seq;
}

void QNRewardLedger::OnSaved() {
  std::vector<std::uint64_t> settled;
  for (const auto& [seq, grant] : m_open)
    if (holds(grant)) settled.push_back(seq);
  for (std::uint64_t seq : settled) markDone(seq);
}

bool QNRewardLedger::markDone(std::uint64_t seq) {
  // Only forgotten once the mark is on disk; otherwise the next start settles it instead.
  if (!append(DoneLine(seq))) return false;
  m_open.erase(seq);
  return true;
}

bool QNRewardLedger::append(const std::string& line) {
  if (m_dirty) {
    // An earlier append failed and may have left part of a line: the whole ledger is written
    // afresh instead, so that no later line is glued to the broken one.
    std::string all;
    // When markDone comes here, its grant is still in m_open: number 5 is written as a grant and
    // then as done, which the next Init reads as settled.
    for (const auto& [seq, grant] : m_open) all += GrantLine(seq, grant);
    all += line;
    const std::filesystem::path path(m_path);
    const auto written = ZRWriteFileAtomic(ZRDefaultFileOps(), path.parent_path().string(),
                                           path.filename().string(), ZRUtf8Bytes(all));
    if (!written) {
      engine::LogError("QNRewardLedger: cannot rewrite " + m_path + " (" + written.step + ")");
      return false;
    }
    m_dirty = false;
    return true;
  }
  bool created = false;
  // Tried without O_CREAT first, to learn whether the file is new and its folder needs a sync as
  // well.
  int fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    created = true;
  }
  if (fd < 0) {
    engine::LogError("QNRewardLedger: cannot open " + m_path + ": " + std::strerror(errno));
    return false;
  }
  ZRPosixFileOps ops;
  int error = ZRWriteAll(ops, fd, ZRUtf8Bytes(line));
  // Skipped after a failed write, so the first error is the one reported; the line counts as
  // recorded only when both steps succeed.
  if (!error) error = ops.Sync(fd);
  ops.Close(fd);
  if (!error && created) {
    // A new file's name is only durable once its folder is synced.
    int dirFd = -1;
    const std::string dir = std::filesystem::path(m_path).parent_path().string();
    if (ops.Open(dir, ZROpenMode::Directory, dirFd) == 0) {
      ops.Sync(dirFd);
      ops.Close(dirFd);
    }
  }
  if (error) {
    engine::LogError("QNRewardLedger: cannot append to " + m_path + ": " + std::strerror(error));
    // A failed sync sets this too. The flag stays until a full rewrite succeeds, and that rewrite
    // leaves out a grant whose append failed, as it never entered m_open.
    m_dirty = true;
  }
  return error == 0;
}

void QNRewardLedger::Reset() {
  m_dirty = false;
  // The empty path makes the next Record load the ledger again.
  m_path.clear();
  m_nextSeq = 1;
  m_open.clear();
}

}  // namespace Zarn
