/*
 * Implements the tween handles as edits to nodes: a call looks its id up, and a stale id finds no
 * node, so the call does nothing. Setup calls store values in the node, and the From calls also
 * write the start value to the animated object at once. Sequence calls go through Place, which
 * links a child to its parent and extends the timeline, then through GrowHolders, which passes the
 * new length up to enclosing sequences. Timelines have to be complete before they play, as later
 * additions are refused. The Kill functions walk the top-level nodes.
 */
#include "tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tween/TweenNode.h"

namespace tween {

using namespace detail;

namespace {

// NaN, infinity and negative values become 0. Insert relies on this: a time of -1 lands at 0 and
// is not taken for Place's "at the end" mark.
float CheckedSeconds(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0.f) return seconds;
  engine::LogWarning(std::string("tween: ") + what + " must be a finite number of seconds >= 0; using 0");
  return 0.f;
}

// The node a setup call may change: live, and for timing changes not yet playing and not
// placed on a sequence's timeline.
Node* Settable(TweenId id, const char* what, bool timing) {
  Node* n = Lookup(id);
  if (!n) return nullptr;
  // Delay and loops were counted into the slot's length when the tween was placed; changing them
  // now would leave that length out of date.
  if (timing && n->inSequence) {
    engine::LogWarning(std::string("tween: ") + what + " of a tween inside a sequence ignored; set it up before adding it");
    return nullptr;
  }
  if (timing && n->started) return nullptr;
  return n;
}

// Null means either no owner or a destroyed one; callers check n.owner to tell the two apart.
engine::Object* OwnerObject(const Node& n) {
  return n.owner ? engine::Object::Resolve(n.owner) : nullptr;
}

// Climbs from the sequence through its parents; index 0, never a tween, ends the walk. If A holds
// B, adding A to B meets A on the way up and is refused. Such a cycle would keep the other parent
// walks from ending.
bool IsAncestorOrSelf(const Node& candidate, std::uint32_t seqIndex) {
  for (std::uint32_t i = seqIndex; i != 0;) {
    const Node& n = At(i);
    if (&n == &candidate) return true;
    i = n.inSequence ? n.parent : 0;
  }
  return false;
}

// True when the sequence or one that holds it has begun to play: its timeline is fixed then.
bool TimelinePlays(const Node& seq) {
  for (const Node* n = &seq;; n = &At(n->parent)) {
    if (n->started || n->position > 0.0) return true;
    if (!n->inSequence) return false;
  }
}

// A sequence inside another one grew: the slots holding it grow along, up to the top.
void GrowHolders(Node& seq) {
  for (Node* n = &seq; n->inSequence;) {
    Node& holder = At(n->parent);
    for (SeqChild& c : holder.children) {
      if (&At(c.node) != n) continue;
      // Only the slot's length changes; later slots keep their start. If a nested sequence at 2
      // grows from 1 to 4 seconds, a holder of 3 seconds becomes 6, and a tween placed at 3 stays
      // there.
      c.length = n->delay + PlayLength(*n);
      holder.duration = static_cast<float>(std::max<double>(holder.duration, c.start + c.length));
    }
    n = &holder;
  }
}

// Puts `child` on the timeline of `seq` at `start` (negative: at the end).
bool Place(TweenId seqId, std::uint32_t childIndex, double start, bool remember) {
  Node* seq = Lookup(seqId);
  if (!seq || seq->kind != NodeKind::Sequence) return false;
  // At checks no generation, so the caller must pass the index of a live node.
  Node& child = At(childIndex);
  // The checks come before any change, so a refused child and its sequence stay as they were.
  const char* refusal = nullptr;
  if (TimelinePlays(*seq))
    refusal = "the sequence already plays";
  else if (child.inSequence)
    refusal = "the tween already belongs to a sequence";
  else if (child.started || child.position > 0.0)
    refusal = "the tween already plays";
  else if (IsAncestorOrSelf(child, seqId.index))
    refusal = "a sequence cannot hold itself";
  if (refusal) {
    engine::LogWarning(std::string("tween: cannot add to sequence: ") + refusal);
    return false;
  }
  // An endless child would have an infinite length, and nothing could be appended after it.
  if (child.loops < 0) {
    engine::LogWarning("tween: endless loops inside a sequence play once");
    child.loops = 1;
  }
  if (start < 0.0) start = seq->duration;
  child.inSequence = true;
  child.parent = seqId.index;
  // The slot covers the delay and all loops: a delay of 0.5 and three loops of 2 seconds take 6.5.
  // Appended to a 1 second timeline, it starts at 1 and the duration becomes 7.5.
  const double length = child.kind == NodeKind::Callback ? 0.0 : child.delay + PlayLength(child);
  seq->children.push_back({childIndex, start, length, -1.0});
  seq->duration = static_cast<float>(std::max<double>(seq->duration, start + length));
  // Only Append sets this, so joined or inserted tweens do not move the point that the next Join
  // uses.
  if (remember) seq->lastAppendStart = start;
  GrowHolders(*seq);
  return true;
}

}  // namespace

bool Tween::IsActive() const { return Lookup(m_id) != nullptr; }

bool Tween::IsPlaying() const {
  const Node* n = Lookup(m_id);
  while (n && n->inSequence) n = &At(n->parent);
  return n && n->alive && !n->paused;
}

Tween& Tween::SetDelay(float seconds) {
  if (Node* n = Settable(m_id, "SetDelay", true)) n->delay = CheckedSeconds(seconds, "delay");
  return *this;
}

// Accepted at any time while the tween lives, even after it started; Ease::Count and above become
// Linear.
Tween& Tween::SetEase(Ease ease) {
  if (Node* n = Lookup(m_id)) n->ease = ease < Ease::Count ? ease : Ease::Linear;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (Node* n = Settable(m_id, "SetLoops", true)) {
    n->loops = count == -1 ? -1 : std::max(count, 1);
    n->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (Node* n = Settable(m_id, "SetRelative", false); n && !n->started) n->relative = relative;
  return *this;
}

Tween& Tween::From() {
  Node* n = Lookup(m_id);
  if (!n || n->kind != NodeKind::Property || n->started || n->fromSet) return *this;
  engine::Object* owner = OwnerObject(*n);
  // The owner is gone, and a getter made by ToOn would dereference the null object.
  if (n->owner && !owner) return *this;
  const glm::vec4 current = n->get(owner);
  // With a current value of 5 and an end of 2 this plays from 2 to 5; if relative, from 7 to 5.
  // fromSet then makes a further From call do nothing.
  n->start = n->relative ? current + n->end : n->end;
  n->end = current;
  n->change = n->end - n->start;
  n->fromSet = true;
  n->set(owner, n->start);
  return *this;
}

Tween& Tween::FromPacked(const glm::vec4& value) {
  Node* n = Lookup(m_id);
  if (!n || n->kind != NodeKind::Property || n->started || n->fromSet) return *this;
  engine::Object* owner = OwnerObject(*n);
  if (n->owner && !owner) return *this;
  // The offset counts from the current value, not from `value`: at 10 with an offset of 5, From(2)
  // plays from 2 to 15. It has to be read before the setter below overwrites it.
  if (n->relative) n->end += n->get(owner);
  n->start = value;
  n->change = n->end - n->start;
  n->fromSet = true;
  n->set(owner, n->start);
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (Node* n = Lookup(m_id)) n->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(const engine::Object* target) {
  if (Node* n = Lookup(m_id)) n->target = target ? target->handle() : engine::Handle{};
  return *this;
}

// Fills in the target only if there is none, so an earlier target stays when the owner changes.
// ToOn's lambdas cast the owner to the type they were made for, so a new owner must be of that
// type.
Tween& Tween::SetOwner(const engine::Object* owner) {
  if (Node* n = Lookup(m_id)) {
    n->owner = owner ? owner->handle() : engine::Handle{};
    if (!n->target) n->target = n->owner;
  }
  return *this;
}

// Each event holds one function; setting it again replaces the earlier one.
Tween& Tween::OnStart(std::function<void()> fn) {
  if (Node* n = Lookup(m_id)) n->onStart = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (Node* n = Lookup(m_id)) n->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (Node* n = Lookup(m_id)) n->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  if (Node* n = Lookup(m_id)) n->onKill = std::move(fn);
  return *this;
}

Tween& Tween::Pause() {
  if (Node* n = Lookup(m_id)) n->paused = true;
  return *this;
}

Tween& Tween::Play() {
  if (Node* n = Lookup(m_id)) n->paused = false;
  return *this;
}

void Tween::Kill(bool complete) {
  if (Node* n = Lookup(m_id)) KillNode(*n, complete);
}

float Tween::Duration() const {
  const Node* n = Lookup(m_id);
  return n ? static_cast<float>(PlayLength(*n)) : 0.f;
}

Sequence& Sequence::Append(Tween tween) {
  // Looking up the full id first keeps a stale handle from placing a newer tween that reuses its
  // index.
  if (Lookup(tween.id())) Place(m_id, tween.id().index, -1.0, true);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  const Node* seq = Lookup(m_id);
  if (seq && Lookup(tween.id())) Place(m_id, tween.id().index, seq->lastAppendStart, false);
  return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
  if (Lookup(tween.id())) Place(m_id, tween.id().index, CheckedSeconds(time, "insert time"), false);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  Node* seq = Lookup(m_id);
  if (!seq || seq->kind != NodeKind::Sequence) return *this;
  if (TimelinePlays(*seq)) {
    engine::LogWarning("tween: cannot add to sequence: the sequence already plays");
    return *this;
  }
  // An interval is only added duration, with no slot of its own. A Join after it still lines up
  // with the last appended tween.
  seq->duration += CheckedSeconds(seconds, "interval");
  GrowHolders(*seq);
  return *this;
}

namespace {

// A callback node on the timeline at `start` (negative: at the end).
void AddCallback(TweenId seqId, double start, std::function<void()> fn) {
  if (!Lookup(seqId)) return;
  const std::uint32_t index = Allocate(NodeKind::Callback);
  At(index).onStart = std::move(fn);
  // A refused callback node is removed, or it would remain as a top-level node outside the
  // sequence.
  if (!Place(seqId, index, start, false)) QuietKill(At(index));
}

}  // namespace

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  AddCallback(m_id, -1.0, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  AddCallback(m_id, CheckedSeconds(time, "callback time"), std::move(fn));
  return *this;
}

Sequence NewSequence() {
  const std::uint32_t index = Allocate(NodeKind::Sequence);
  return Sequence(IdOf(index));
}

int Kill(const engine::Object* target, bool complete) {
  if (!target) return 0;
  const engine::Handle handle = target->handle();
  // Null unless the target is a GameObject; then only an exact handle match counts. Killing a
  // component does not reach tweens aimed at its GameObject.
  const auto* go = dynamic_cast<const engine::GameObject*>(target);
  auto matches = [&](const Node& n) {
    if (!n.target) return false;
    if (n.target == handle) return true;
    if (!go) return false;
    const auto* c = dynamic_cast<const engine::Component*>(engine::Object::Resolve(n.target));
    return c && c->gameObject() == go;
  };
  int count = 0;
  std::function<void(Node&)> visit = [&](Node& n) {
    if (!n.alive) return;
    if (matches(n)) {
      KillNode(n, complete);
      ++count;
      // A matching sequence counts as one, and its children are not visited.
      return;
    }
    // Indexing, unlike iterators, stays valid if a callback run by KillNode adds to this list.
    for (std::size_t i = 0; i < n.children.size(); ++i) visit(At(n.children[i].node));
  };
  ForEachTopLevel(visit);
  return count;
}

// Counts top-level nodes only: a sequence holding three tweens adds 1.
int KillAll(bool complete) {
  int count = 0;
  ForEachTopLevel([&](Node& n) {
    KillNode(n, complete);
    ++count;
  });
  return count;
}

namespace detail {

Tween CreateProperty(Getter get, Setter set, const glm::vec4& end, float duration,
                     engine::Handle owner) {
  const std::uint32_t index = Allocate(NodeKind::Property);
  Node& n = At(index);
  n.get = std::move(get);
  n.set = std::move(set);
  n.end = end;  // the requested end; resolved against the start value when the tween starts
  n.duration = CheckedSeconds(duration, "duration");
  n.owner = owner;
  // The owner doubles as the target, so Kill(object) finds the tween without a SetTarget call.
  n.target = owner;
  return Tween(IdOf(index));
}

void LogMissingOwner() { engine::LogWarning("tween: no object to tween; nothing started"); }

}  // namespace detail
}  // namespace tween
