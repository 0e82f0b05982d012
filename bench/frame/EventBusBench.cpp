// ExecuteEvent to 1, 10 and 100 listeners beside a plain vector of std::function,
// Boost.Signals2 and an ECS-style type-indexed dispatcher, and a frame with churn (add one,
// dispatch, remove one, purge).
#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/AllocCounter.h"
#include "frame/ZREventManager.h"

namespace {

using Zarn::ZREventArgs;
using Zarn::ZREventManager;

// Every listener of every contestant does the same work.
long g_sink = 0;
void Listen(std::string_view, const ZREventArgs& args) { g_sink += 1 + static_cast<long>(args.size()); }

// Tags beside the measured one, so that the lookup is not into a one-element map.
void AddOtherTags(ZREventManager& bus, std::vector<int>& owners, int count) {
  owners.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    bus.AddEvent("Other_" + std::to_string(i), &Listen, &owners[static_cast<std::size_t>(i)]);
  }
}

void BM_Bus_Execute(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZREventManager bus;
  std::vector<int> targets(static_cast<std::size_t>(n)), others;
  for (int& t : targets) bus.AddEvent("QNUI_GameUI_UpdateStageBtn", &Listen, &t);
  AddOtherTags(bus, others, 40);
  const ZREventArgs empty;
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) bus.ExecuteEvent("QNUI_GameUI_UpdateStageBtn", empty);
  bench::ReportAllocations(state, start);
}
BENCHMARK(BM_Bus_Execute)->Arg(1)->Arg(10)->Arg(100);

// A literal tag and a payload of two values built at the call, as game code writes it.
void BM_Bus_ExecuteSmallPayload(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZREventManager bus;
  std::vector<int> targets(static_cast<std::size_t>(n)), others;
  for (int& t : targets) bus.AddEvent("DeleteItem", &Listen, &t);
  AddOtherTags(bus, others, 40);
  int id = 0;
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) bus.ExecuteEvent("DeleteItem", {++id, true});
  bench::ReportAllocations(state, start);
}
BENCHMARK(BM_Bus_ExecuteSmallPayload)->Arg(1)->Arg(10)->Arg(100);

void BM_Plain_VectorOfFunction(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::function<void(std::string_view, const ZREventArgs&)>> listeners;
  for (int i = 0; i < n; ++i) listeners.emplace_back(&Listen);
  const ZREventArgs empty;
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) {
    for (std::size_t i = listeners.size(); i-- > 0;) listeners[i]("QNUI_GameUI_UpdateStageBtn", empty);
  }
  bench::ReportAllocations(state, start);
}
BENCHMARK(BM_Plain_VectorOfFunction)->Arg(1)->Arg(10)->Arg(100);

void BM_Signals2(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  boost::signals2::signal<void(std::string_view, const ZREventArgs&)> signal;
  for (int i = 0; i < n; ++i) signal.connect(&Listen);
  const ZREventArgs empty;
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) signal("QNUI_GameUI_UpdateStageBtn", empty);
  bench::ReportAllocations(state, start);
}
BENCHMARK(BM_Signals2)->Arg(1)->Arg(10)->Arg(100);

// The peer a user would pick for typed events: an ECS-style dispatcher. Every event type gets
// a dense id once, at start-up; Trigger indexes the per-type pools by it and calls each
// connected delegate (a function pointer and an instance, bound to a member function at
// compile time) with the event struct.
namespace peer {

inline std::size_t NextTypeId() {
  static std::size_t next = 0;
  return next++;
}
template <class E>
inline const std::size_t kTypeId = NextTypeId();

template <class E>
struct Delegate {
  void (*call)(void* instance, const E& event) = nullptr;
  void* instance = nullptr;

  template <auto Member, class T>
  static Delegate Bind(T* object) {
    return {[](void* self, const E& event) { (static_cast<T*>(self)->*Member)(event); }, object};
  }
};

struct PoolBase {
  virtual ~PoolBase() = default;
};
template <class E>
struct Pool : PoolBase {
  std::vector<Delegate<E>> calls;
};

class TypeDispatcher {
public:
  template <class E, auto Member, class T>
  void Connect(T* object) {
    PoolOf<E>().calls.push_back(Delegate<E>::template Bind<Member>(object));
  }

  template <class E>
  void Trigger(const E& event) {
    const std::size_t id = kTypeId<E>;
    if (id >= m_pools.size() || !m_pools[id]) return;
    for (const Delegate<E>& d : static_cast<Pool<E>&>(*m_pools[id]).calls) d.call(d.instance, event);
  }

private:
  template <class E>
  Pool<E>& PoolOf() {
    const std::size_t id = kTypeId<E>;
    if (id >= m_pools.size()) m_pools.resize(id + 1);
    if (!m_pools[id]) m_pools[id] = std::make_unique<Pool<E>>();
    return static_cast<Pool<E>&>(*m_pools[id]);
  }

  std::vector<std::unique_ptr<PoolBase>> m_pools;
};

}  // namespace peer

// The measured event for the peer: one int, as the bus's payload below carries one.
struct StageBtnEvent {
  int state = 0;
};
template <int K>
struct OtherEvent {
  int value = 0;
};

// A listener as game code writes one: an object whose member reacts to the event. Both sides
// do the same work with the event's one value.
struct Listener {
  void OnBus(const ZREventArgs& args) { g_sink += 1 + args[0].As<int>(); }
  void OnPeer(const StageBtnEvent& event) { g_sink += 1 + event.state; }
  template <int K>
  void OnOther(const OtherEvent<K>& event) {
    g_sink += event.value;
  }
};

template <int... K>
void ConnectOthers(peer::TypeDispatcher& dispatcher, Listener& listener, std::integer_sequence<int, K...>) {
  (dispatcher.Connect<OtherEvent<K>, &Listener::OnOther<K>>(&listener), ...);
}

void BM_Peer_Trigger(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  peer::TypeDispatcher dispatcher;
  Listener other;
  ConnectOthers(dispatcher, other, std::make_integer_sequence<int, 40>{});
  std::vector<Listener> listeners(static_cast<std::size_t>(n));
  for (Listener& l : listeners) dispatcher.Connect<StageBtnEvent, &Listener::OnPeer>(&l);
  int value = 0;
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) dispatcher.Trigger(StageBtnEvent{++value & 3});
  bench::ReportAllocations(state, start);
}
BENCHMARK(BM_Peer_Trigger)->Arg(1)->Arg(10)->Arg(100);

// The same listeners on the bus, registered as game code registers them (a lambda capturing
// the owner) under `key` (the tag's text or the interned tag), beside 40 other tags.
struct BusWithListeners {
  template <class Key>
  BusWithListeners(const Key& key, int n) : listeners(static_cast<std::size_t>(n)) {
    AddOtherTags(bus, others, 40);
    for (Listener& l : listeners)
      bus.AddEvent(
          key, [self = &l](std::string_view, const ZREventArgs& a) { self->OnBus(a); }, &l);
  }
  ZREventManager bus;
  std::vector<int> others;
  std::vector<Listener> listeners;
};

// Sent by the tag's text with a one-int payload built at the call.
void BM_Bus_ExecuteString(benchmark::State& state) {
  BusWithListeners f("QNUI_GameUI_UpdateStageBtn", static_cast<int>(state.range(0)));
  int value = 0;
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) f.bus.ExecuteEvent("QNUI_GameUI_UpdateStageBtn", {++value & 3});
  bench::ReportAllocations(state, start);
}
BENCHMARK(BM_Bus_ExecuteString)->Arg(1)->Arg(10)->Arg(100);

// The same with the tag interned once by the sender, as a caller that sends it often keeps it.
void BM_Bus_ExecuteTag(benchmark::State& state) {
  const Zarn::ZREventTag tag("QNUI_GameUI_UpdateStageBtn");
  BusWithListeners f(tag, static_cast<int>(state.range(0)));
  int value = 0;
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) f.bus.ExecuteEvent(tag, {++value & 3});
  bench::ReportAllocations(state, start);
}
BENCHMARK(BM_Bus_ExecuteTag)->Arg(1)->Arg(10)->Arg(100);

// The pre-interned tag with the payload built once, as BM_Bus_Execute sends: what the bus itself
// costs beside the payload's construction.
void BM_Bus_ExecuteTagPrebuilt(benchmark::State& state) {
  const Zarn::ZREventTag tag("QNUI_GameUI_UpdateStageBtn");
  BusWithListeners f(tag, static_cast<int>(state.range(0)));
  const ZREventArgs args{1};
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) f.bus.ExecuteEvent(tag, args);
  bench::ReportAllocations(state, start);
}
BENCHMARK(BM_Bus_ExecuteTagPrebuilt)->Arg(1)->Arg(10)->Arg(100);

// One frame with churn at 100 listeners: a newcomer registers, the tag is sent, the newcomer
// is removed and the late-frame purge runs. The second argument is the number of other tags
// on the bus; the purge's cost must not follow it.
void BM_Bus_ChurnFrame(benchmark::State& state) {
  ZREventManager bus;
  std::vector<int> targets(100), others;
  for (int& t : targets) bus.AddEvent("ChangeStage", &Listen, &t);
  AddOtherTags(bus, others, static_cast<int>(state.range(0)));
  int newcomer = 0;
  const ZREventArgs args{1};
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) {
    bus.AddEvent("ChangeStage", &Listen, &newcomer);
    bus.ExecuteEvent("ChangeStage", args);
    bus.RemoveEvent("ChangeStage", &newcomer);
    bus.Update();
  }
  bench::ReportAllocations(state, start);
}
BENCHMARK(BM_Bus_ChurnFrame)->ArgName("otherTags")->Arg(10)->Arg(1000)->Arg(100000);

// k of 100 listeners removed, purged and registered again, with 10 or 100,000 other tags:
// the cost follows k and not the number of tags.
void BM_Bus_RemovePurgeReadd(benchmark::State& state) {
  const int removals = static_cast<int>(state.range(0));
  ZREventManager bus;
  std::vector<int> targets(100), others;
  for (int& t : targets) bus.AddEvent("ChangeStage", &Listen, &t);
  AddOtherTags(bus, others, static_cast<int>(state.range(1)));
  for (auto _ : state) {
    for (int i = 0; i < removals; ++i) bus.RemoveEvent("ChangeStage", &targets[static_cast<std::size_t>(i)]);
    bus.Update();
    for (int i = 0; i < removals; ++i) bus.AddEvent("ChangeStage", &Listen, &targets[static_cast<std::size_t>(i)]);
  }
}
BENCHMARK(BM_Bus_RemovePurgeReadd)->ArgNames({"removals", "otherTags"})->Args({1, 10})->Args({1, 100000})->Args({50, 10})->Args({50, 100000});

}  // namespace
