#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Time.h"

namespace engine {
namespace {

std::vector<ParticleSystem*>& LiveList() {
  static std::vector<ParticleSystem*> live;
  return live;
}

// Each Install takes a new token and only the hook holding the current one advances: after
// Engine::Reset hook ids are handed out again, so an old id cannot be trusted for removal.
std::uint64_t s_particleHookToken = 0;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void ParticleSystem::RegisterTypes(TypeRegistry& r) {
  r.Register<ParticleSystem>("ParticleSystem")
      .Base<Renderer>()
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear)
      .Method("Emit", static_cast<void (ParticleSystem::*)(int)>(&ParticleSystem::Emit))
      .Method("SetEmissionRate", &ParticleSystem::setEmissionRate);
}

void ParticleSystem::Install() {
  RegisterTypes(TypeRegistry::Instance());
  const std::uint64_t token = ++s_particleHookToken;
  Engine::AddFrameHook(
      FramePhase::Animation,
      [token] {
        if (token == s_particleHookToken) AdvanceAll();
      },
      kFrameHookOrder);
}

void ParticleSystem::AdvanceAll() {
  // Walk a copy held by handles: the live list must not change under the walk.
  std::vector<Ref<ParticleSystem>> systems(LiveList().begin(), LiveList().end());
  for (const Ref<ParticleSystem>& ref : systems) {
    ParticleSystem* ps = ref.get();
    if (!ps || !ps->isActiveAndEnabled()) continue;
    ps->Simulate(ps->m_unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
}

const std::vector<ParticleSystem*>& ParticleSystem::Live() { return LiveList(); }

ParticleSystem::~ParticleSystem() { std::erase(LiveList(), this); }

void ParticleSystem::Describe(FieldVisitor& v) {
  Renderer::Describe(v);
  v.Field("playOnAwake", m_playOnAwake);
  v.Field("looping", m_looping);
  v.Field("duration", m_duration, FieldBounds::Positive());
  v.Field("emissionRate", m_emissionRate, FieldBounds::AtLeast(0));
  v.Field("maxParticles", m_maxParticles, FieldBounds::AtLeast(0));
  v.Field("startLifetime", m_startLifetime, FieldBounds::Positive());
  v.Field("startSpeed", m_startSpeed);
  v.Field("startSize", m_startSize);
  v.Field("endSize", m_endSize);
  v.Field("startColor", m_startColor);
  v.Field("endColor", m_endColor);
  v.Field("gravityModifier", m_gravityModifier);
  v.Field("radius", m_radius);
  v.Field("spread", m_spread);
  v.Field("sprite", m_sprite);
  v.Field("seed", m_seed);
  v.Field("useUnscaledTime", m_unscaledTime);
}

void ParticleSystem::Sanitize() {
  // Content outside the fields' bounds never gets here (the loader refuses it); values set from
  // code that cannot work are mended with a warning, so the level still runs.
  const auto warn = [this](const char* what) {
    LogWarning("ParticleSystem on \"" + gameObject()->name() + "\": " + what);
  };
  if (!(m_duration > 0.f)) {
    warn("duration must be positive; using 1");
    m_duration = 1.f;
  }
  if (!(m_startLifetime > 0.f)) {
    warn("startLifetime must be positive; using 1");
    m_startLifetime = 1.f;
  }
  if (m_maxParticles < 0) {
    warn("maxParticles is negative; using 0");
    m_maxParticles = 0;
  }
  if (!(m_emissionRate >= 0.f)) {
    warn("emissionRate is negative; using 0");
    m_emissionRate = 0.f;
  }
}

void ParticleSystem::Awake() {
  Sanitize();
  m_random.seed(std::uint32_t(m_seed));
  if (m_playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  std::erase(LiveList(), this);
  LiveList().push_back(this);
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  std::erase(LiveList(), this);
}

void ParticleSystem::setMaxParticles(int n) {
  m_maxParticles = std::max(n, 0);
  if (int(m_particles.size()) > m_maxParticles) m_particles.resize(std::size_t(m_maxParticles));
}

void ParticleSystem::Play() {
  m_playing = true;
  m_cycleTime = 0.f;
  m_carry = 0.f;
}

void ParticleSystem::Stop() { m_playing = false; }

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && int(m_particles.size()) < m_maxParticles; ++i) Birth();
}

void ParticleSystem::Birth() {
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  const Transform* t = transform();
  Particle p;
  p.position = t->position();
  if (m_radius > 0.f) {
    // Uniform over the disc: the square root keeps the centre from crowding.
    const float r = m_radius * std::sqrt(unit(m_random));
    const float a = glm::two_pi<float>() * unit(m_random);
    p.position += glm::vec3(r * std::cos(a), r * std::sin(a), 0.f);
  }
  // The object's up axis, fanned out by up to half the spread either side.
  const glm::vec3 up3 = t->localToWorldMatrix() * glm::vec4(0.f, 1.f, 0.f, 0.f);
  glm::vec2 up(up3);
  up = glm::length(up) > 0.f ? glm::normalize(up) : glm::vec2(0.f, 1.f);
  const float turn = glm::radians(m_spread) * (unit(m_random) - 0.5f);
  const glm::vec2 dir(up.x * std::cos(turn) - up.y * std::sin(turn), up.x * std::sin(turn) + up.y * std::cos(turn));
  p.velocity = dir * m_startSpeed;
  p.lifetime = m_startLifetime;
  m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0.f)) return;
  const glm::vec2 accel = Physics2D::gravity() * m_gravityModifier;
  for (Particle& p : m_particles) {
    p.age += dt;
    p.velocity += accel * dt;
    p.position += glm::vec3(p.velocity * dt, 0.f);
  }
  std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!m_playing) return;
  // A looping system emits through the whole step; a one-shot one only up to the end of its
  // duration, and then stops.
  float span = dt;
  if (m_looping) {
    m_cycleTime = std::fmod(m_cycleTime + dt, m_duration);
  } else {
    span = std::min(dt, m_duration - m_cycleTime);
    m_cycleTime += span;
    if (m_cycleTime >= m_duration) m_playing = false;
  }
  m_carry += m_emissionRate * span;
  const int due = int(std::floor(m_carry));
  m_carry -= float(due);
  const int room = m_maxParticles - int(m_particles.size());
  Emit(std::min(due, room));
  // While full, what is owed is dropped rather than saved up, so a system that frees room
  // does not burst.
  if (room < due) m_carry = 0.f;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  if (!m_endSize) return m_startSize;
  return Lerp(m_startSize, *m_endSize, std::clamp(p.age / p.lifetime, 0.f, 1.f));
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  if (!m_endColor) return m_startColor;
  const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
  return m_startColor + (*m_endColor - m_startColor) * t;
}

bool ParticleSystem::GetWorldBounds(glm::vec2& min, glm::vec2& max) const {
  if (m_particles.empty()) return false;
  min = glm::vec2(INFINITY);
  max = glm::vec2(-INFINITY);
  for (const Particle& p : m_particles) {
    const float h = SizeOf(p) * 0.5f;
    min = glm::min(min, glm::vec2(p.position) - h);
    max = glm::max(max, glm::vec2(p.position) + h);
  }
  return true;
}

void ParticleSystem::Emit(RenderContext& ctx) const {
  const auto sprite = m_sprite.get();
  const Material& mat = sharedMaterial();
  std::uint32_t flags = 0;
  if (mat.greyscale()) flags |= kDrawGreyscale;
  if (mat.additive()) flags |= kDrawAdditive;
  QuadCommand q;
  if (sprite && sprite->texture()) {
    q.texture = sprite->texture();
    const glm::vec2 uv0 = sprite->uvMin(), uv1 = sprite->uvMax();
    q.uv = {glm::vec2(uv0.x, uv1.y), uv1, glm::vec2(uv1.x, uv0.y), uv0};
  }
  q.flags = flags;
  // Oldest first, so newly born particles sit on top.
  for (const Particle& p : m_particles) {
    const float h = SizeOf(p) * 0.5f;
    const auto corner = [&](float dx, float dy) {
      return glm::vec2(ctx.worldToScreen * glm::vec4(p.position.x + dx, p.position.y + dy, p.position.z, 1.f));
    };
    q.pos = {corner(-h, -h), corner(h, -h), corner(h, h), corner(-h, h)};
    q.color = ColorOf(p);
    ctx.list.AddQuad(q, ctx.key);
  }
}

}  // namespace engine
