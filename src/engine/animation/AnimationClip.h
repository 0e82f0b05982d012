#pragma once
// AnimationClip: keyframe tracks and events, played by an Animator.
//
// Resource "Animations/DoorOpen" = Resources/Animations/DoorOpen.anim.json:
//
//   {
//     "length": 1.0,                     // seconds; default: the last key or event time
//     "tracks": [
//       { "path": "",                    // object below the animator's ("Lid/Hinge"); "" itself
//         "property": "position",        // position | scale | rotation | color | alpha |
//                                        // sprite | active
//         "interpolation": "linear",     // or "step" (sprite and active always step)
//         "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [0, 2, 0] } ] }
//     ],
//     "events": [ { "time": 1.0, "function": "onZRAnimateComplete" },
//                 { "time": 0.5, "function": "onZREvent", "arg": "hit" } ]
//   }
//
// Values: position and scale (local) [x, y] (z untouched) or [x, y, z]; rotation a number of
// degrees about z (local); color [r, g, b, a] or "#RRGGBB[AA]"; alpha a number (only the
// colour's alpha); sprite a resource path, or "<atlas path>:<sprite name>" for an atlas
// sprite; active true / false. Colour and sprite go to the target's SpriteRenderer, else its
// TextMesh (colour only), else a component implementing IAnimatedVisual.
// Keys are in ascending time, all times >= 0. All keys of a track have the same number of
// components. Events call, by name, the bindable methods (TypeRegistry.h) of every component
// on the animator's object; "arg" is an optional int, float, string or bool.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/PersistentCall.h"
#include "engine/resources/Asset.h"

namespace engine {

class Sprite;

enum class AnimProperty { Position,
                          Scale,
                          Rotation,
                          Color,
                          Alpha,
                          Sprite,
                          Active };

struct AnimTrack {
  std::string path;
  AnimProperty property = AnimProperty::Position;
  bool step = false;
  int components = 1;  // of the numeric values
  std::vector<float> times;
  std::vector<glm::vec4> values;  // numbers and bools (1 / 0) in .x, vectors in order
  std::vector<std::string> sprites;
  mutable std::vector<std::shared_ptr<Sprite>> loadedSprites;  // by key, on first use
  mutable std::vector<bool> spriteTried;

  // The value at `time` (clamped to the first and last key).
  glm::vec4 Sample(float time) const;
  // Index of the key in force at `time` (step tracks).
  int KeyAt(float time) const;
};

struct AnimEvent {
  float time = 0.f;
  std::string function;
  CallArgument argument;
};

class AnimationClip : public Asset {
public:
  float length() const { return m_length; }
  const std::vector<AnimTrack>& tracks() const { return m_tracks; }
  const std::vector<AnimEvent>& events() const { return m_events; }  // by time

  // The sprite of a sprite track's key, loaded on first use (null: missing, logged once).
  std::shared_ptr<Sprite> SpriteOf(const AnimTrack& track, int key) const;

  // Throws ContentError naming `file` and the JSON path.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& doc, const std::string& file);
  static std::shared_ptr<AnimationClip> FromText(std::string_view text, const std::string& file);
  // The resource loader for ".anim.json" (AnimationSystem installs it).
  static void RegisterLoader();

private:
  float m_length = 0.f;
  std::vector<AnimTrack> m_tracks;
  std::vector<AnimEvent> m_events;
};

}  // namespace engine
