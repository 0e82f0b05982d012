#pragma once
// ZRBloomComponent: carries a bloom filter's settings on a camera object. It does no image work:
// its image hook leaves the camera's image as it is.
#include <string_view>

#include "engine/core/Component.h"

namespace Zarn::ImageEffect {

class ZRBloomComponent : public engine::Component {
public:
  struct Uniforms {
    static constexpr std::string_view _Threshold = "_Threshold";
    static constexpr std::string_view _Curve = "_Curve";
    static constexpr std::string_view _PrefilterOffs = "_PrefilterOffs";
    static constexpr std::string_view _SampleScale = "_SampleScale";
    static constexpr std::string_view _BaseTex = "_BaseTex";
    static constexpr std::string_view _BloomTex = "_BloomTex";
    static constexpr std::string_view _Bloom_Settings = "_Bloom_Settings";
  };

  void Awake() override;
  void OnRenderImage(engine::DrawList&) override {}
  void Describe(engine::FieldVisitor& v) override;

  float intensity = 0.f;  // Strength of the bloom filter. Minimum 0.
  float threshold = 0.f;  // Filters out pixels under this level of brightness. Minimum 0.
};

}  // namespace Zarn::ImageEffect
