/*
 * Checks the engine-facing helpers: finding root objects by name, ordering renderers, clearing
 * children, resetting a transform and writing a JPEG. The scene tests build objects in a scene
 * created anew for each test and dropped afterwards. The JPEG test needs no scene and works in its
 * own temporary directory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "frame/ZRUtility.h"

namespace Zarn {
namespace {

class ZRUtilitySceneTest : public ::testing::Test {
protected:
  void SetUp() override { engine::SceneManager::CreateScene("UtilityTest"); }
  void TearDown() override { engine::SceneManager::Reset(); }
};

TEST_F(ZRUtilitySceneTest, GetTopObjectFindsRootsOnlyFirstFirst) {
  // Two roots share this name, and the lookup must return the one created first.
  engine::GameObject* first = engine::GameObject::Create("Panel");
  engine::GameObject::Create("Panel");
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  engine::GameObject::Create("Nested", holder->transform());
  EXPECT_EQ(ZRUtility::GetTopObject("Panel"), first);
  EXPECT_EQ(ZRUtility::GetTopObject("Nested"), nullptr) << "children are not top objects";
  EXPECT_EQ(ZRUtility::GetTopObject("Missing"), nullptr);
  EXPECT_FALSE(ZRUtility::IsPointerOverObject(0)) << "no event system, nothing under a pointer";
}

TEST_F(ZRUtilitySceneTest, RenederSortingByOrderThenZ) {
  auto make = [](int order, float z) {
    engine::GameObject* go = engine::GameObject::Create("R");
    go->transform()->setPosition({0, 0, z});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->setSortingOrder(order);
    return r;
  };
  const auto* low = make(1, 5);
  // The z values are chosen to disagree with the order: by z alone, 5 against -5 would put this
  // one after low's order, so only comparing the order first gives a negative result.
  const auto* high = make(2, -5);
  const auto* nearLow = make(1, 2);
  EXPECT_LT(ZRUtility::RenederSorting(*low, *high), 0) << "order before z";
  EXPECT_GT(ZRUtility::RenederSorting(*high, *low), 0);
  EXPECT_GT(ZRUtility::RenederSorting(*low, *nearLow), 0) << "same order: ascending z";
  EXPECT_EQ(ZRUtility::RenederSorting(*low, *low), 0);
}

TEST_F(ZRUtilitySceneTest, DestroyChildrenAndResetLocalTransform) {
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  // A Ref turns false once its object is destroyed, so it can be tested where a raw pointer would
  // dangle.
  engine::Ref<engine::GameObject> a = engine::GameObject::Create("A", parent->transform());
  engine::Ref<engine::GameObject> b = engine::GameObject::Create("B", parent->transform());
  ZRUtility::DestroyChildren(parent->transform());
  EXPECT_TRUE(a && b) << "destroying is deferred to the end of the frame";
  // Carries out the queued destruction; only then do the Refs go false and the child count drop to
  // 0.
  engine::ProcessPendingDestroys();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(parent->transform()->childCount(), 0);

  engine::Transform* t = parent->transform();
  // Every value differs from its reset value, so a part that was not reset would show.
  t->setLocalPosition({1, 2, 3});
  t->setLocalRotation(45);
  t->setLocalScale({2, 2, 2});
  ZRUtility::ResetLocalTransform(t);
  EXPECT_EQ(t->localPosition(), glm::vec3(0));
  EXPECT_EQ(t->localRotation(), 0.f);
  EXPECT_EQ(t->localScale(), glm::vec3(1));
  // Both helpers must accept null and do nothing.
  ZRUtility::DestroyChildren(nullptr);
  ZRUtility::ResetLocalTransform(nullptr);
}

TEST(ZRUtilityJpegTest, SaveJPGWritesOrReplacesAndRefusesSoftly) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("zr_jpeg_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "shot.jpg").string();
  // The temporary stream closes at the end of this statement, so "old" is on disk before the save
  // replaces it.
  std::ofstream(path) << "old";

  std::vector<std::uint8_t> rgba(4 * 3 * 4, 0);
  // Each pixel takes 4 bytes, so the 48 bytes hold 12 pixels, each set to opaque red.
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 255, rgba[i + 3] = 255;
  const engine::Texture red(4, 3, rgba);
  ASSERT_TRUE(ZRUtility::SaveJPG(path, red));
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  // Stops the test here if the file is too short, since the checks below index from both ends.
  ASSERT_GT(bytes.size(), 4u);
  // A JPEG stream starts with the marker FF D8 and ends with FF D9, so checking both ends also
  // catches a file that was cut short.
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8) << "a JPEG stream replaced the old file";
  EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
  EXPECT_EQ(bytes.back(), 0xD9);

  engine::LogCapture capture;
  // This texture is built from a path instead of pixel data, and SaveJPG must refuse it.
  const engine::Texture fileBacked(dir / "some.png", 4, 4);
  EXPECT_FALSE(ZRUtility::SaveJPG(path, fileBacked));
  EXPECT_FALSE(ZRUtility::SaveJPG((dir / "missing" / "x.jpg").string(), red));
  // One line for each refused save: the file-backed texture and the missing directory, which must
  // not be created either.
  EXPECT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(fs::file_size(path), bytes.size()) << "failed saves leave the file alone";
  EXPECT_FALSE(fs::exists(dir / "missing"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace Zarn
