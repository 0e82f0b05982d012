#pragma once
// Shaders and Graphics::Blit: how a post effect turns a camera's image into the final one.
//
// A shader here is a function registered under the shader's resource name ("Hidden/...").
// It reads its parameters from the material and appends what it draws to the draw list's
// current pass, on top of the image the camera has drawn so far. Blit with a material runs
// its shader; a material whose shader is unknown copies the image unchanged (logged once per
// shader name), as a missing shader asset would.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class DrawList;
class Material;

class Shaders {
public:
  using Function = std::function<void(DrawList& image, const Material& material)>;

  static void Register(std::string name, Function fn);
  static bool Exists(std::string_view name);
  // Null when no shader has that name.
  static const Function* Find(std::string_view name);
  static void Reset();
};

class Graphics {
public:
  // Draws the current image through the material's shader.
  static void Blit(DrawList& image, const Material& material);
};

}  // namespace engine
