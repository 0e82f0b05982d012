/*
 * Checks how Resources turns an extensionless path into a loaded asset. Ordinary loads use content
 * files with known text, while the link and root tests build small folder trees in the temp
 * directory and remove them at the end. The tests separate three outcomes: a missing or refused
 * path gives null, a file with bad contents throws ContentError, and a repeated load gives the
 * same object again.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/CoreFixture.h"
#include "engine/core/Log.h"
#include "engine/resources/ConfigAsset.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

using namespace engine;
using namespace engine::test;

namespace {

struct TestRules {
  std::string m_Name;
  float m_Speed = 1.f;
  Limits m_Limits;
  // The names given here are the JSON keys, and they come back in error paths such as
  // /m_Limits/low. Renaming one breaks both the content files and the expected messages.
  void Describe(FieldVisitor& v) {
    v.Field("m_Name", m_Name);
    v.Field("m_Speed", m_Speed);
    v.Field("m_Limits", m_Limits);
  }
};

}  // namespace

class ResourcesTest : public CoreTest {};

TEST_F(ResourcesTest, TextAssetsResolveTheirExtensionsAndAreCached) {
  auto json = Resources::Load<TextAsset>("Configs/Greeting");
  ASSERT_TRUE(json);
  EXPECT_EQ(json->text(), "{\"hello\": \"world\"}\n");
  EXPECT_EQ(json->path(), "Configs/Greeting");
  // Compares the pointers, not the text: the second load must hand out the cached object.
  EXPECT_EQ(Resources::Load<TextAsset>("Configs/Greeting"), json);
  auto txt = Resources::Load<TextAsset>("Note");
  ASSERT_TRUE(txt);
  EXPECT_EQ(txt->text(), "plain text\n");
  EXPECT_EQ(Resources::Load<TextAsset>("Configs/Missing"), nullptr);
}

TEST_F(ResourcesTest, UnsafePathsAreRefusedWithALogLine) {
  const char* refused[] = {"/etc/passwd", "../ProjectSettings", "Configs/../../x", "Configs\\Greeting",
                           "C:/x", "", "Configs//Greeting", "./Note", "Configs/", "Configs/."};
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    // A new capture for each path keeps the log line of an earlier refusal from satisfying the
    // check for this one.
    LogCapture log;
    EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr);
    EXPECT_TRUE(log.Contains("refused path"));
  }
}

TEST_F(ResourcesTest, SymbolicLinksOutOfTheRootAreRefused) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("quillon-res-" + std::to_string(::getpid()));
  fs::create_directories(root / "Resources");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // link is made.
  std::ofstream(root / "secret.txt") << "secret";
  std::error_code ec;
  // This overload reports failure through ec instead of throwing. The test must stop if no link
  // was made, since a missing file would give null as well.
  fs::create_symlink(root / "secret.txt", root / "Resources" / "Leak.txt", ec);
  ASSERT_FALSE(ec);
  Resources::SetContentRoot(root.string());
  LogCapture log;
  // The name "Leak" has nothing wrong with it, so the refusal must come from following the link.
  // The target lies directly in the root folder, beside Resources, which already counts as
  // outside.
  EXPECT_EQ(Resources::Load<TextAsset>("Leak"), nullptr);
  EXPECT_TRUE(log.Contains("outside the content root"));
  fs::remove_all(root);
}

TEST_F(ResourcesTest, ConfigAssetsReadIntoTypedRecords) {
  auto rules = Resources::LoadConfig<TestRules>("Rules");
  ASSERT_TRUE(rules);
  EXPECT_EQ(rules->m_Name, "rules");
  EXPECT_FLOAT_EQ(rules->m_Speed, 2.5f);
  EXPECT_EQ(rules->m_Limits, (Limits{1, 4}));
  EXPECT_EQ(Resources::LoadConfig<TestRules>("Rules"), rules);

  auto typed = Resources::LoadConfig<TestRules>("TypedRules");
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->m_Name, "typed");
  // The same path can also be loaded untyped, which gives access to the type name stored with the
  // data.
  EXPECT_EQ(Resources::Load<ConfigAsset>("TypedRules")->typeName(), "TestRules");

  EXPECT_EQ(Resources::LoadConfig<TestRules>("NoSuchConfig"), nullptr);
  try {
    Resources::LoadConfig<TestRules>("BadRules");
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    // The message holds the file with its resolved extension, the JSON path of the bad value and
    // the reason, in that order.
    EXPECT_STREQ(e.what(), "Resources/BadRules.asset.json: /m_Limits/low: expected integer");
  }
  try {
    Resources::LoadConfig<TestRules>("Malformed");
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    // Just the start is compared, because the rest is the parser's own wording. The path names the
    // field that parsing had reached.
    EXPECT_THAT(e.what(), ::testing::StartsWith("Resources/Malformed.asset.json: /m_Speed: malformed JSON: parse error at line 2"));
  }
}

TEST_F(ResourcesTest, LoadersAreExtensibleByType) {
  struct Blob : Asset {
    std::size_t size = 0;
  };
  Resources::RegisterLoader<Blob>({".txt"}, [](const std::filesystem::path& file, const std::string&) {
    auto b = std::make_shared<Blob>();
    b->size = std::filesystem::file_size(file);
    return b;
  });
  auto blob = Resources::Load<Blob>("Note");
  ASSERT_TRUE(blob);
  // "plain text" is 10 bytes and its newline makes 11.
  EXPECT_EQ(blob->size, 11u);
  EXPECT_TRUE(Resources::Exists(typeid(Blob), "Note"));
  // Greeting does load as a TextAsset, but Blob was registered for .txt alone, so the answer
  // depends on the asked type.
  EXPECT_FALSE(Resources::Exists(typeid(Blob), "Configs/Greeting"));
}

TEST_F(ResourcesTest, ContentRootIsFoundNextToTheExecutable) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("quillon-root-" + std::to_string(::getpid()));
  fs::create_directories(root / "bin");
  fs::create_directories(root / "content");
  // No executable is ever created in bin: the search works from the path alone. The expected side
  // is made canonical because the temp directory may itself be reached through a link.
  EXPECT_EQ(fs::path(Resources::FindContentRoot((root / "bin" / "quillon").string())), fs::weakly_canonical(root / "content"));
  fs::remove_all(root / "content");
  EXPECT_EQ(Resources::FindContentRoot((root / "bin" / "quillon").string()), "");
  fs::remove_all(root);
}
