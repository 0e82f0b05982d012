#pragma once
// ParticleSystem: many small quads born at the object, moving, ageing and dying on their own
// (smoke, dust, sparks).
//
// Content (every key optional):
//   { "type": "ParticleSystem",
//     "playOnAwake": true, "looping": true,
//     "duration": 5,               seconds of emission per cycle; without looping, emission
//                                  stops after it and the system ends when the last dies
//     "emissionRate": 10,          particles per second (fractions carry over between frames)
//     "maxParticles": 1000,        alive at once; emission waits while the system is full
//     "startLifetime": 5,          seconds
//     "startSpeed": 1,             world units per second along the emission direction
//     "startSize": 1,              world units (width and height of the quad)
//     "endSize": null,             size at the end of a particle's life (null: startSize)
//     "startColor": [1,1,1,1],
//     "endColor": null,            colour at the end of its life (null: startColor)
//     "gravityModifier": 0,        times the physics gravity; negative makes smoke rise
//     "radius": 0,                 particles are born in a disc of this radius (world units)
//     "spread": 0,                 degrees: directions fan out around the object's up axis
//     "sprite": "Sample/blue_circle",   picture of a particle; none: solid quads
//     "seed": 1,                   randomness is deterministic per system
//     "useUnscaledTime": false,
//     "sortingLayerName": ..., "sortingOrder": ... }   (Renderer fields)
//
// Particles live in world space: moving the emitter leaves the ones already born behind.
// Systems advance in the Animation phase of the frame (Install); code may change the
// emission rate at any time, which is how smoke thickens.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"

namespace engine {

class TypeRegistry;

struct Particle {
  glm::vec3 position{0.f};  // world
  glm::vec2 velocity{0.f};  // world units per second
  float age = 0.f;
  float lifetime = 1.f;
};

class ParticleSystem : public Renderer {
public:
  static constexpr int kFrameHookOrder = 20;  // after animators and tweens have moved emitters

  // Registers the component type (needs Renderer registered: RenderSystem::RegisterTypes)
  // and the Animation-phase hook. Call again after Engine::Reset (tests do).
  static void Install();
  static void RegisterTypes(TypeRegistry& registry);
  // Advances every enabled system by the frame's time (what the hook does).
  static void AdvanceAll();
  // Enabled systems on active objects, in enabling order.
  static const std::vector<ParticleSystem*>& Live();

  // Starts emitting (from the beginning of a cycle); particles alive stay.
  void Play();
  // Stops emitting; the particles alive play out their lives.
  void Stop();
  // Removes every particle now.
  void Clear();
  // Births `count` particles at once (within maxParticles), playing or not.
  void Emit(int count);
  // Moves the system on by `dt` seconds: ages and moves particles, removes the dead, emits.
  void Simulate(float dt);

  bool isPlaying() const { return m_playing || !m_particles.empty(); }
  bool isEmitting() const { return m_playing; }
  int particleCount() const { return int(m_particles.size()); }
  const std::vector<Particle>& particles() const { return m_particles; }

  float emissionRate() const { return m_emissionRate; }
  void setEmissionRate(float perSecond) { m_emissionRate = perSecond < 0.f ? 0.f : perSecond; }
  int maxParticles() const { return m_maxParticles; }
  void setMaxParticles(int n);
  float startLifetime() const { return m_startLifetime; }
  void setStartLifetime(float seconds) { m_startLifetime = seconds; }
  float startSpeed() const { return m_startSpeed; }
  void setStartSpeed(float speed) { m_startSpeed = speed; }
  float startSize() const { return m_startSize; }
  void setStartSize(float size) { m_startSize = size; }
  glm::vec4 startColor() const { return m_startColor; }
  void setStartColor(glm::vec4 c) { m_startColor = c; }
  float gravityModifier() const { return m_gravityModifier; }
  void setGravityModifier(float g) { m_gravityModifier = g; }
  bool looping() const { return m_looping; }
  void setLooping(bool on) { m_looping = on; }
  float duration() const { return m_duration; }
  void setDuration(float seconds) { m_duration = seconds; }

  // Size and colour of a particle at its age.
  float SizeOf(const Particle& p) const;
  glm::vec4 ColorOf(const Particle& p) const;

  bool GetWorldBounds(glm::vec2& min, glm::vec2& max) const override;
  void Emit(RenderContext& context) const override;
  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~ParticleSystem() override;

private:
  void Birth();
  void Sanitize();

  bool m_playOnAwake = true;
  bool m_looping = true;
  float m_duration = 5.f;
  float m_emissionRate = 10.f;
  int m_maxParticles = 1000;
  float m_startLifetime = 5.f;
  float m_startSpeed = 1.f;
  float m_startSize = 1.f;
  std::optional<float> m_endSize;
  glm::vec4 m_startColor{1.f};
  std::optional<glm::vec4> m_endColor;
  float m_gravityModifier = 0.f;
  float m_radius = 0.f;
  float m_spread = 0.f;
  AssetRef<Sprite> m_sprite;
  int m_seed = 1;
  bool m_unscaledTime = false;

  std::vector<Particle> m_particles;
  std::mt19937 m_random;
  bool m_playing = false;
  float m_cycleTime = 0.f;  // seconds into the current emission cycle
  float m_carry = 0.f;      // fractional particles owed by the emission rate
};

}  // namespace engine
