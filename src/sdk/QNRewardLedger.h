#pragma once
// QNRewardLedger: a rewarded video the player watched to the end is never lost.
//
// When a video is rewarded, the grant it stands for (a level's hint or answer) is appended to
// "RewardLedger.log" in the data folder and synced to disk before the caller's handler runs.
// Once a save of the player's progress holds the grant's effect, a "done" line follows. At the
// next start every grant without its "done" line is applied again (when the progress lacks it)
// and then marked. The effect is a flag in the progress, so applying it twice changes nothing:
// every grant reaches the player exactly once, whenever the process dies.
//
// One JSON object per line: {"seq":3,"level":"s1","grant":"tip"} and {"seq":3,"done":true}.
// A torn last line (the process died while writing it) is dropped at start, and the file is
// rewritten then with only the open grants, so it stays small.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "frame/ZRSingleton.h"

namespace Zarn {

enum class QNRewardKind { Tip,
                          Answer };

// What a rewarded video unlocks.
struct QNRewardGrant {
  std::string level;
  QNRewardKind kind = QNRewardKind::Tip;
};

class QNRewardLedger : public ZRSingleton<QNRewardLedger> {
public:
  static constexpr const char* kFileName = "RewardLedger.log";

  // Reads the ledger in `folder` (the data folder when empty) and listens to the progress's
  // saves. Call after the progress is loaded.
  void Init(const std::string& folder = {});
  // Applies the open grants that the progress lacks (their save follows) and marks those it
  // holds already.
  void Recover();

  // Appends the grant durably; answers its number, or none when it could not be written
  // (logged; the caller still grants, the grant is then only as safe as the next save).
  std::optional<std::uint64_t> Record(const QNRewardGrant& grant);
  // A save reached the disk: marks every open grant whose effect it holds.
  void OnSaved();

  std::size_t OpenCount() const { return m_open.size(); }
  const std::string& FilePath() const { return m_path; }

  void Reset();

private:
  friend class ZRSingleton<QNRewardLedger>;
  QNRewardLedger() = default;

  bool append(const std::string& line);
  bool markDone(std::uint64_t seq);
  static bool holds(const QNRewardGrant& grant);

  std::string m_path;
  std::uint64_t m_nextSeq = 1;
  std::map<std::uint64_t, QNRewardGrant> m_open;
  bool m_dirty = false;  // the last append failed; the next one rewrites the file
};

}  // namespace Zarn
