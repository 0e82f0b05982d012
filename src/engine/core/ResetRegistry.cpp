#include "engine/core/ResetRegistry.h"

#include <algorithm>
#include <mutex>
#include <tuple>

namespace engine {
namespace {

struct Entry {
  std::string name;
  ResetStage stage;
  int step;
  ResetFn reset;
};

// Never destroyed: singletons may register while static objects are being torn down.
std::vector<Entry>& Entries() {
  static auto* entries = new std::vector<Entry>;
  return *entries;
}

// A singleton may first be made on another thread (the dispatcher by an SDK callback).
std::mutex& EntriesMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

std::vector<Entry> Sorted() {
  std::vector<Entry> sorted;
  {
    std::lock_guard lock(EntriesMutex());
    sorted = Entries();
  }
  std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.stage, a.step, a.name) < std::tie(b.stage, b.step, b.name);
  });
  return sorted;
}

}  // namespace

bool RegisterReset(std::string_view name, ResetStage stage, ResetFn reset, int step) {
  std::lock_guard lock(EntriesMutex());
  std::vector<Entry>& entries = Entries();
  const bool known = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
  if (!known && reset) entries.push_back(Entry{std::string(name), stage, step, reset});
  return true;
}

void ResetProcessState() {
  // A snapshot: resets that create singletons register into the live list meanwhile.
  for (const Entry& e : Sorted()) e.reset();
}

std::vector<std::string> RegisteredResets() {
  std::vector<std::string> names;
  for (const Entry& e : Sorted()) names.push_back(e.name);
  return names;
}

}  // namespace engine
