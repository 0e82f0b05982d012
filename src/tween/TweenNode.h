#pragma once
// Inside the tween package: the slots behind tween handles and the operations on them.
// Not for use outside src/tween.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "tween/Tween.h"

namespace tween::detail {

enum class NodeKind : std::uint8_t { Property,
                                     Sequence,
                                     Callback };

// A tween placed on a sequence's timeline.
struct SeqChild {
  std::uint32_t node = 0;
  double start = 0.0;       // seconds from the start of the sequence
  double length = 0.0;      // the child's delay plus all its loops
  double lastLocal = -1.0;  // the child time rendered last; -1 before it was reached
};

struct Node {
  std::uint32_t generation = 1;
  NodeKind kind = NodeKind::Property;
  bool inUse = false;    // the slot holds a tween (alive or waiting to be cleaned up)
  bool alive = false;    // not completed or killed
  bool killing = false;  // Kill runs (guards against re-entry from its callbacks)
  bool paused = false;
  bool started = false;  // the delay is over; start values are known
  bool fromSet = false;  // From() fixed the start value already
  bool relative = false;
  bool unscaled = false;
  bool inSequence = false;
  bool reachedEnd = false;  // inside a sequence: OnComplete ran for this pass of the timeline
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  int loops = 1;  // -1: endless
  float delay = 0.f;
  float duration = 0.f;   // one loop (a sequence: its timeline)
  double position = 0.0;  // top level: seconds advanced since creation, delay included

  engine::Handle owner;  // empty: no owner
  engine::Handle target;
  std::uint32_t parent = 0;  // the sequence holding this node

  // What every frame touches comes first (one or two cache lines); the rest follows.
  glm::vec4 start{0.f}, change{0.f};
  Setter set;
  std::function<void()> onUpdate;

  glm::vec4 end{0.f};
  Getter get;
  std::function<void()> onStart, onComplete, onKill;  // a Callback node runs onStart

  // Sequences.
  std::vector<SeqChild> children;
  double lastAppendStart = 0.0;
  long long lastLoop = 0;
};

// Slot access. Lookup answers the node behind a live handle, else nullptr.
Node* Lookup(TweenId id);
Node& At(std::uint32_t index);
TweenId IdOf(std::uint32_t index);
// A fresh slot, registered as a top-level tween.
std::uint32_t Allocate(NodeKind kind);

// Seconds of all loops without the delay (infinity when endless).
double PlayLength(const Node& node);

// Puts the node at `local` seconds of its own time (delay included); answers whether it is at
// its end. Starts the node, calls OnStart and OnUpdate as they fall due.
bool Render(Node& node, double local);
// Stop with callbacks (OnComplete when `complete`, then OnKill), and silently.
void KillNode(Node& node, bool complete);
void QuietKill(Node& node);

// Visits every live top-level node; the visitor may kill.
void ForEachTopLevel(const std::function<void(Node&)>& fn);

}  // namespace tween::detail
