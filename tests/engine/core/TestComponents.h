/*
 * Gives the core tests components whose behaviour can be observed from outside. Recorder turns
 * hooks and bound methods into lines of one shared journal, and Everything holds values for the
 * serialization code to fill and write back. Both reach JSON through Describe and are known by
 * name once RegisterTestTypes has run, which must happen before content that names them is read.
 */
#pragma once
// Components the core tests use: a recorder that journals its lifecycle, a linker with
// references and persistent calls, and a record with every field kind.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Asset.h"

namespace engine::test {

// The static inside an inline function is one vector for the whole program, so components and test
// files see the same list. It is returned by reference so that tests can clear it. Entries pile up
// until someone does.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// An interface some test components implement (found with GetComponent<I>).
class IPoke {
public:
  virtual ~IPoke() = default;
  virtual void Poke() = 0;
};

// Writes "<label>:<Hook>" for each lifecycle call; optional actions run inside Update.
class Recorder : public Component, public IPoke {
public:
  std::string label = "R";
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onLateUpdate;
  // Counted but not journalled, so a poke leaves the expected hook order untouched.
  int pokes = 0;

  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  // Logs before running the action, so whatever the action writes to the journal comes after this
  // object's own "Update" line.
  void Update() override {
    Log("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    Log("LateUpdate");
    if (onLateUpdate) onLateUpdate(*this);
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void Poke() override { ++pokes; }
  // The label is the one field added to those of the base, so actions and pokes are not part of
  // the JSON form.
  void Describe(FieldVisitor& v) override {
    Component::Describe(v);
    v.Field("label", label);
  }

  // Bindable methods.
  void Say(std::string_view word) { Journal().push_back(label + ":Say " + std::string(word)); }
  // Takes an int so that a numeric "arg" in a persistent call can be bound: 7 gives "r:Count 7"
  // for the label "r".
  void Count(int n) { Journal().push_back(label + ":Count " + std::to_string(n)); }
  void Ping() { Journal().push_back(label + ":Ping"); }

private:
  void Log(const char* hook) { Journal().push_back(label + ":" + hook); }
};

enum class Mood { Calm,
                  Angry };
// The numbers must equal the enumerators' values. The order shows in the error for an unknown
// name, "expected one of Calm, Angry".
inline constexpr EnumEntry kMoodNames[] = {{"Calm", 0}, {"Angry", 1}};

// A plain struct can be a field, or an element of a vector, by having its own Describe. The
// initial values stand in for keys the JSON leaves out: {"low": 2} reads as 2 and 10.
struct Limits {
  int low = 0;
  int high = 10;
  void Describe(FieldVisitor& v) {
    v.Field("low", low);
    v.Field("high", high);
  }
  friend bool operator==(const Limits&, const Limits&) = default;
};

// Every field kind, for the serialization tests.
class Everything : public Component {
public:
  bool flag = false;
  int count = 0;
  float speed = 1.f;
  double precise = 0.0;
  std::string text;
  glm::vec2 v2{0.f};
  glm::vec3 v3{0.f};
  glm::vec4 colour{1.f};
  Mood mood = Mood::Calm;
  Ref<GameObject> sibling;
  Ref<Recorder> recorder;
  // Refers to an interface, so a component of any registered type that implements IPoke can be the
  // target.
  Ref<IPoke> poker;
  AssetRef<TextAsset> text_asset;
  PersistentEvent onDone;
  std::vector<int> numbers;
  std::map<std::string, float> weights;
  std::optional<glm::vec2> maybe;
  Limits limits;
  std::vector<Limits> ranges;

  // The strings are the JSON keys and may differ from the member names, as "textAsset" does. A
  // member that is not listed here is neither read nor written.
  void Describe(FieldVisitor& v) override {
    Component::Describe(v);
    v.Field("flag", flag);
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("precise", precise);
    v.Field("text", text);
    v.Field("v2", v2);
    v.Field("v3", v3);
    v.Field("colour", colour);
    v.Enum("mood", mood, kMoodNames);
    v.Field("sibling", sibling);
    v.Field("recorder", recorder);
    v.Field("poker", poker);
    v.Field("textAsset", text_asset);
    v.Field("onDone", onDone);
    v.Field("numbers", numbers);
    v.Field("weights", weights);
    v.Field("maybe", maybe);
    v.Field("limits", limits);
    v.Field("ranges", ranges);
  }
};

// The names given here are what "type" and "method" in JSON refer to. A Recorder method left out
// can't be called from a persistent event, even if it is public.
inline void RegisterTestTypes(TypeRegistry& r) {
  r.Register<Recorder>("Recorder")
      .Base<Component>()
      .Method("Say", &Recorder::Say)
      .Method("Count", &Recorder::Count)
      .Method("Ping", &Recorder::Ping);
  r.Register<Everything>("Everything").Base<Component>();
}

}  // namespace engine::test
