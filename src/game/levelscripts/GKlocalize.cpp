/*
 * Chooses one of five authored sets of picture, position and scale by the device language, once at
 * start, and applies it to its own object. A later language change is not followed.
 */
#include "game/levelscripts/GKlocalize.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteRenderer.h"

namespace Zarn {

void GKlocalize::Start() {
  using engine::SystemLanguage;
  // The English set is loaded first, so the default case has nothing to do. The pointer refers to
  // a member, which avoids copying the asset reference.
  const engine::AssetRef<engine::Sprite>* picture = &en;
  glm::vec3 position = enpos, scale = enscl;
  switch (engine::Application::systemLanguage()) {
    case SystemLanguage::Chinese:
    // Picture, position and scale must switch together; a case that misses one would keep the
    // English value for it.
    case SystemLanguage::ChineseSimplified: picture = &ch, position = chpos, scale = chscl; break;
    case SystemLanguage::ChineseTraditional: picture = &hk, position = hkpos, scale = hkscl; break;
    case SystemLanguage::Japanese: picture = &jp, position = jppos, scale = jpscl; break;
    case SystemLanguage::Korean: picture = &ko, position = kopos, scale = koscl; break;
    default: break;
  }
  // Only the path is handed over. Without a renderer the position and scale below are still
  // applied.
  if (auto* renderer = GetComponent<engine::SpriteRenderer>())
    renderer->setSpritePath(picture->path());
  else
    engine::LogWarning("GKlocalize on \"" + gameObject()->name() + "\": no sprite renderer");
  transform()->setLocalPosition(position);
  transform()->setLocalScale(scale);
}

void GKlocalize::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("ch", ch);
  v.Field("chpos", chpos);
  v.Field("chscl", chscl);
  v.Field("en", en);
  v.Field("enpos", enpos);
  v.Field("enscl", enscl);
  v.Field("ko", ko);
  v.Field("kopos", kopos);
  v.Field("koscl", koscl);
  v.Field("hk", hk);
  v.Field("hkpos", hkpos);
  v.Field("hkscl", hkscl);
  v.Field("jp", jp);
  v.Field("jppos", jppos);
  v.Field("jpscl", jpscl);
}

}  // namespace Zarn
