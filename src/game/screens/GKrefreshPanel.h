#pragma once
// GKrefreshPanel: the achievements screen as one grid grouped by level, in rows of three. It
// sits on a three-column grid container; when the scene starts it adds one cell per achievement
// ("prefabs/img_main", whose first child is the lock cover, hidden once gained) and pads each
// level's run with blank cells ("prefabs/img_null") so that every level starts a new row.
//
// Content: {"type": "GKrefreshPanel"}
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"

namespace Zarn {

class GKrefreshPanel : public engine::Component {
public:
  static constexpr const char* kCellTemplate = "prefabs/img_main";
  static constexpr const char* kBlankTemplate = "prefabs/img_null";

  std::vector<engine::Ref<engine::GameObject>> sons;
  engine::AssetRef<engine::Sprite> kuang2;

  void Start() override;
  void Describe(engine::FieldVisitor& v) override;

private:
  engine::GameObject* add(const char* templatePath);
};

}  // namespace Zarn
