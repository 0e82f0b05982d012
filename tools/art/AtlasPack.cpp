// qn_atlas_pack: packs PNG sprites into one sprite-atlas texture plus a JSON manifest.
//
//   qn_atlas_pack --name ItemAtlas --out-dir <Resources/SpriteAtlas> a.png b.png ...
//
// Each input's file stem becomes its sprite name. The tool writes <out-dir>/<name>.png and
// <out-dir>/<name>.atlas.json, the manifest the engine loads as the resource
// "SpriteAtlas/<name>". Manifest format (version 1):
//
//   {
//     "version": 1,
//     "name": "ItemAtlas",              // the atlas's own name
//     "pixelsPerUnit": 100,             // reference pixels per world unit
//     "textures": ["ItemAtlas.png"],    // file names relative to the manifest's folder
//     "sprites": {                      // by sprite name, sorted
//       "item_key": {
//         "texture": 0,                 // index into "textures"
//         "x": 2, "y": 2,               // top-left corner of the sprite, in texture pixels,
//         "w": 160, "h": 160,           //   origin at the texture's top-left, y downwards
//         "pivot": [0.5, 0.5]           // fraction of w and h from the sprite's bottom-left
//       }                               //   corner (0,0) to its top-right corner (1,1)
//     }
//   }
//
// Sprites are shelf-packed with transparent padding between them (ShelfPacker.h). One texture
// is written today; the list form leaves room for more without changing readers.

#include "ShelfPacker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool ValidName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "qn_atlas_pack: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Packs PNG sprites into a sprite atlas and its manifest"};
  std::string name;
  std::string outDir;
  int padding = 2;
  int maxWidth = 4096;
  int pixelsPerUnit = 100;
  std::vector<std::string> inputs;
  app.add_option("--name", name, "atlas name (also the output file stem)")->required();
  app.add_option("--out-dir", outDir, "folder for <name>.png and <name>.atlas.json")->required();
  app.add_option("--padding", padding, "transparent pixels around every sprite")
      ->check(CLI::Range(0, 64));
  app.add_option("--max-width", maxWidth, "widest texture allowed")->check(CLI::Range(16, 16384));
  app.add_option("--ppu", pixelsPerUnit, "pixels per world unit")->check(CLI::Range(1, 10000));
  app.add_option("inputs", inputs, "sprite PNG files")->required();
  CLI11_PARSE(app, argc, argv);
  if (!ValidName(name)) return Fail("--name: '" + name + "' is not a plain file name");

  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    return Fail(std::string("cannot start PNG support: ") + IMG_GetError());
  }

  std::map<std::string, SurfacePtr> sprites;
  std::vector<qntools::PackInput> packInputs;
  for (const auto& path : inputs) {
    std::string stem = fs::path(path).stem().string();
    if (!ValidName(stem)) return Fail(path + ": sprite name '" + stem + "' is not a plain name");
    if (sprites.count(stem)) return Fail(path + ": a sprite named '" + stem + "' is already in");
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return Fail(path + ": cannot read PNG: " + IMG_GetError());
    SurfacePtr loaded(raw);
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return Fail(path + ": cannot convert to RGBA: " + SDL_GetError());
    packInputs.push_back({stem, rgba->w, rgba->h});
    sprites.emplace(stem, std::move(rgba));
  }

  qntools::PackResult packed;
  std::string error;
  if (!qntools::PackShelves(packInputs, padding, maxWidth, packed, error)) return Fail(error);

  SurfacePtr atlas(
      SDL_CreateRGBSurfaceWithFormat(0, packed.width, packed.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!atlas) return Fail(std::string("cannot create the atlas surface: ") + SDL_GetError());
  SDL_FillRect(atlas.get(), nullptr, SDL_MapRGBA(atlas->format, 0, 0, 0, 0));

  nlohmann::json manifest;
  manifest["version"] = 1;
  manifest["name"] = name;
  manifest["pixelsPerUnit"] = pixelsPerUnit;
  manifest["textures"] = nlohmann::json::array({name + ".png"});
  nlohmann::json& spriteList = manifest["sprites"] = nlohmann::json::object();
  for (const auto& rect : packed.rects) {
    SDL_Surface* src = sprites.at(rect.name).get();
    // A plain copy, not a blend: the sprite's alpha must arrive unchanged.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_Rect dst{rect.x, rect.y, rect.width, rect.height};
    if (SDL_BlitSurface(src, nullptr, atlas.get(), &dst) != 0) {
      return Fail(rect.name + ": cannot copy into the atlas: " + SDL_GetError());
    }
    spriteList[rect.name] = {{"texture", 0}, {"x", rect.x}, {"y", rect.y}, {"w", rect.width}, {"h", rect.height}, {"pivot", {0.5, 0.5}}};
  }

  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) return Fail(outDir + ": cannot create folder: " + ec.message());
  std::string pngPath = (fs::path(outDir) / (name + ".png")).string();
  std::string jsonPath = (fs::path(outDir) / (name + ".atlas.json")).string();
  if (IMG_SavePNG(atlas.get(), pngPath.c_str()) != 0) {
    return Fail(pngPath + ": cannot write PNG: " + IMG_GetError());
  }
  std::ofstream json(jsonPath, std::ios::binary | std::ios::trunc);
  json << manifest.dump(2) << '\n';
  if (!json) return Fail(jsonPath + ": cannot write manifest");
  IMG_Quit();
  return 0;
}
