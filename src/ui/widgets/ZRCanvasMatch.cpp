/*
 * Copies the director's reference resolution and width-or-height match into the object's canvas
 * scaler once, on waking.
 */
#include "ui/widgets/ZRCanvasMatch.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/ZRDirector.h"

namespace Zarn {

void ZRCanvasMatch::Awake() {
  auto* scaler = GetComponent<engine::CanvasScaler>();
  if (!scaler) {
    engine::LogWarning("ZRCanvasMatch: '" + gameObject()->name() + "' has no CanvasScaler");
    return;
  }
  // Scaler and director are both looked up before the first setter, so a missing one leaves the
  // scaler as it was instead of half configured.
  ZRDirector* director = ZRDirector::TrySP();
  if (!director) {
    engine::LogWarning("ZRCanvasMatch: no director, '" + gameObject()->name() + "' keeps its scaler");
    return;
  }
  scaler->setUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler->setScreenMatchMode(engine::ScreenMatchMode::MatchWidthOrHeight);
  scaler->setReferenceResolution(director->EngineConfig().ReferenceResolution());
  scaler->setMatchWidthOrHeight(director->MatchWidthOrHeight());
}

}  // namespace Zarn
