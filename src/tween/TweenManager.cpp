#include "tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "tween/TweenNode.h"

namespace tween::detail {
namespace {

// Nodes in fixed chunks: a node never moves while callbacks create new ones mid-pass, and
// neighbouring slots stay neighbours in memory for the per-frame walk.
class NodePool {
public:
  static constexpr std::uint32_t kChunk = 256;

  Node& operator[](std::uint32_t i) { return m_chunks[i / kChunk][i % kChunk]; }
  std::uint32_t size() const { return m_size; }
  void grow() {
    if (m_size % kChunk == 0) m_chunks.push_back(std::make_unique<Node[]>(kChunk));
    ++m_size;
  }

private:
  std::vector<std::unique_ptr<Node[]>> m_chunks;
  std::uint32_t m_size = 0;
};

struct State {
  State() { nodes.grow(); }  // slot 0 stays empty, so index 0 never names a tween

  NodePool nodes;
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> topLevel;  // creation order; also holds dead and adopted nodes until purged
  bool advancing = false;
};

State& S() {
  static State state;
  return state;
}

bool OwnerGone(const Node& n) { return n.owner && engine::Object::Resolve(n.owner) == nullptr; }

engine::Object* OwnerOf(const Node& n) { return n.owner ? engine::Object::Resolve(n.owner) : nullptr; }

void MarkChildrenDead(Node& n) {
  for (const SeqChild& c : n.children) {
    Node& child = At(c.node);
    if (!child.alive) continue;
    child.alive = false;
    MarkChildrenDead(child);
  }
}

// Puts the slot back: children first, then the node itself with its generation moved on,
// so that every handle naming it is stale from now on.
void Release(std::uint32_t index) {
  Node& n = At(index);
  if (!n.inUse) return;
  for (const SeqChild& c : n.children) Release(c.node);
  std::uint32_t generation = n.generation + 1;
  if (generation == 0) generation = 1;
  n = Node{};
  n.generation = generation;
  S().freeSlots.push_back(index);
}

void Start(Node& n, engine::Object* owner) {
  n.started = true;
  if (n.kind == NodeKind::Property && !n.fromSet) {
    const glm::vec4 endValue = n.end;  // holds the requested end until now
    n.start = n.get(owner);
    n.end = n.relative ? n.start + endValue : endValue;
    n.change = n.end - n.start;
  }
  if (n.onStart) n.onStart();
}

void Apply(Node& n, engine::Object* owner, float progress) {
  const glm::vec4 value = n.start + n.change * Evaluate(n.ease, progress);
  n.set(owner, value);
  if (n.onUpdate) n.onUpdate();
}

bool RenderProperty(Node& n, engine::Object* owner, double t) {
  t = std::max(t, 0.0);
  long long loop = 0;
  double progress = 1.0;
  bool done = false;
  if (n.loops >= 0 && t >= double(n.duration) * n.loops) {
    done = true;
    loop = n.loops - 1;
  } else if (n.duration > 0.f) {
    loop = static_cast<long long>(std::floor(t / n.duration));
    progress = (t - double(loop) * n.duration) / n.duration;
  }
  if (n.loopType == LoopType::Yoyo && (loop & 1)) progress = 1.0 - progress;
  Apply(n, owner, static_cast<float>(progress));
  return done;
}

// Back to the start of the timeline, latest child first, so that the earliest child's start
// value wins where several children animate the same value.
void Rewind(Node& seq) {
  for (std::size_t i = seq.children.size(); i-- > 0;) {
    SeqChild& c = seq.children[i];
    Node& child = At(c.node);
    c.lastLocal = -1.0;
    child.reachedEnd = false;
    if (!child.alive || !child.started) continue;
    if (child.kind == NodeKind::Property) {
      if (OwnerGone(child)) {
        QuietKill(child);
        continue;
      }
      child.set(OwnerOf(child), child.start);
    } else if (child.kind == NodeKind::Sequence) {
      Rewind(child);
      child.lastLoop = 0;
    }
  }
}

// Puts every reached child at its time for timeline time `time`. Callbacks fire when the
// timeline passes them going forward.
void RenderChildren(Node& seq, double time, bool forward) {
  for (std::size_t i = 0; i < seq.children.size(); ++i) {
    SeqChild& c = seq.children[i];
    Node& child = At(c.node);
    if (!child.alive) continue;
    if (child.kind == NodeKind::Callback) {
      if (forward && time >= c.start && !child.reachedEnd) {
        child.reachedEnd = true;
        if (child.onStart) child.onStart();
        if (!seq.alive) return;
      }
      continue;
    }
    double local = time - c.start;
    if (local < 0.0) {
      if (c.lastLocal < 0.0) continue;  // not reached yet
      local = 0.0;                      // played backwards past its start
    }
    local = std::min(local, c.length);
    if (local == c.lastLocal) continue;
    c.lastLocal = local;
    const bool atEnd = Render(child, local);
    if (!seq.alive) return;
    if (atEnd && child.alive && !child.reachedEnd) {
      child.reachedEnd = true;
      if (child.onComplete) child.onComplete();
      if (!seq.alive) return;
    }
  }
}

bool RenderSequence(Node& n, double t) {
  const double span = n.duration;
  t = std::max(t, 0.0);
  long long loop = 0;
  double inner = 0.0;
  bool done = false;
  if (n.loops >= 0 && t >= span * n.loops) {
    done = true;
    loop = n.loops - 1;
    inner = span;
  } else if (span > 0.0) {
    loop = static_cast<long long>(std::floor(t / span));
    inner = t - double(loop) * span;
  }
  const bool yoyo = n.loopType == LoopType::Yoyo;
  if (loop != n.lastLoop) {
    // Finish the pass that was playing (its last callbacks and end values), then begin anew.
    const bool wasBackwards = yoyo && (n.lastLoop & 1);
    RenderChildren(n, wasBackwards ? 0.0 : span, !wasBackwards);
    if (!n.alive) return false;
    if (!yoyo) Rewind(n);
    n.lastLoop = loop;
  }
  const bool backwards = yoyo && (loop & 1);
  RenderChildren(n, backwards ? span - inner : inner, !backwards);
  if (n.alive && n.onUpdate) n.onUpdate();
  return done;
}

void Finish(Node& n) {
  n.alive = false;
  MarkChildrenDead(n);
  if (n.onComplete) n.onComplete();
  if (n.onKill) n.onKill();
}

// Drops dead and adopted nodes from the top-level list, keeping the order of the rest.
void Purge() {
  State& s = S();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < s.topLevel.size(); ++i) {
    const std::uint32_t index = s.topLevel[i];
    Node& n = At(index);
    if (n.inSequence) continue;  // its sequence owns it now
    if (!n.alive) {
      Release(index);
      continue;
    }
    s.topLevel[kept++] = index;
  }
  s.topLevel.resize(kept);
}

}  // namespace

Node& At(std::uint32_t index) { return S().nodes[index]; }

TweenId IdOf(std::uint32_t index) { return {index, At(index).generation}; }

Node* Lookup(TweenId id) {
  State& s = S();
  if (id.index == 0 || id.index >= s.nodes.size()) return nullptr;
  Node& n = s.nodes[id.index];
  return (n.inUse && n.alive && n.generation == id.generation) ? &n : nullptr;
}

std::uint32_t Allocate(NodeKind kind) {
  State& s = S();
  std::uint32_t index;
  if (!s.freeSlots.empty()) {
    index = s.freeSlots.back();
    s.freeSlots.pop_back();
  } else {
    index = s.nodes.size();
    s.nodes.grow();
  }
  Node& n = s.nodes[index];
  n.kind = kind;
  n.inUse = true;
  n.alive = true;
  s.topLevel.push_back(index);
  return index;
}

double PlayLength(const Node& n) {
  if (n.loops < 0) return std::numeric_limits<double>::infinity();
  return double(n.duration) * n.loops;
}

bool Render(Node& n, double local) {
  engine::Object* owner = nullptr;
  if (n.owner) {
    owner = engine::Object::Resolve(n.owner);
    if (!owner) {
      QuietKill(n);
      return false;
    }
  }
  if (!n.started) {
    if (local < n.delay) return false;
    Start(n, owner);
    if (!n.alive) return false;
    if (n.owner) owner = engine::Object::Resolve(n.owner);  // OnStart may have destroyed it
    if (n.owner && !owner) {
      QuietKill(n);
      return false;
    }
  }
  switch (n.kind) {
    case NodeKind::Property: return RenderProperty(n, owner, local - n.delay);
    case NodeKind::Sequence: return RenderSequence(n, local - n.delay);
    case NodeKind::Callback: return true;
  }
  return true;
}

void KillNode(Node& n, bool complete) {
  if (!n.alive || n.killing) return;
  n.killing = true;
  if (complete) {
    if (n.loops < 0) n.loops = 1;  // an endless tween completes at the end of one loop
    Render(n, n.delay + PlayLength(n));
    if (!n.alive) return;  // its owner is gone: quietly
  }
  n.alive = false;
  MarkChildrenDead(n);
  if (complete && n.onComplete) n.onComplete();
  if (n.onKill) n.onKill();
}

void QuietKill(Node& n) {
  n.alive = false;
  MarkChildrenDead(n);
}

void ForEachTopLevel(const std::function<void(Node&)>& fn) {
  State& s = S();
  const std::size_t count = s.topLevel.size();
  for (std::size_t i = 0; i < count; ++i) {
    Node& n = At(s.topLevel[i]);
    if (n.alive && !n.inSequence) fn(n);
  }
}

}  // namespace tween::detail

namespace tween {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kTweenManagerReset =
    engine::RegisterReset("tween::TweenManager", engine::ResetStage::Packages, [] {
      TweenManager::RemoveFrameHook();
      TweenManager::Reset();
    });

using namespace detail;

void TweenManager::Advance(float scaledDt, float unscaledDt) {
  State& s = S();
  if (s.advancing) {
    engine::LogWarning("tween: Advance called from inside a tween callback; ignored");
    return;
  }
  s.advancing = true;
  const double scaled = std::isfinite(scaledDt) ? std::max(0.f, scaledDt) : 0.0;
  const double unscaled = std::isfinite(unscaledDt) ? std::max(0.f, unscaledDt) : 0.0;
  // Tweens created by callbacks during this pass land behind `count` and wait a frame.
  const std::size_t count = s.topLevel.size();
  for (std::size_t i = 0; i < count; ++i) {
    Node& n = At(s.topLevel[i]);
    if (!n.alive || n.inSequence) continue;
    if (n.paused) {
      if (OwnerGone(n)) QuietKill(n);
      continue;
    }
    n.position += n.unscaled ? unscaled : scaled;
    if (Render(n, n.position) && n.alive) Finish(n);
  }
  s.advancing = false;
  Purge();
}

int TweenManager::RunningCount() {
  int count = 0;
  ForEachTopLevel([&](Node&) { ++count; });
  return count;
}

void TweenManager::Reset() {
  State& s = S();
  if (s.advancing) {
    // The pass still walks the slots; stop everything now and let the pass clean up.
    ForEachTopLevel([](Node& n) { QuietKill(n); });
    return;
  }
  for (std::uint32_t i = 1; i < s.nodes.size(); ++i)
    if (s.nodes[i].inUse && !s.nodes[i].inSequence) Release(i);
  for (std::uint32_t i = 1; i < s.nodes.size(); ++i)
    if (s.nodes[i].inUse) Release(i);  // children of sequences that were never purged
  s.topLevel.clear();
}

}  // namespace tween
