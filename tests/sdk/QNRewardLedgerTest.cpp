// The reward ledger: a forked game is killed (SIGKILL) at every step between the video's
// reward and the saved progress, and the next start owes the player exactly the one hint the
// video earned; a torn last line is dropped without losing what came before it.
#include "common/TestFolder.h"
#include "sdk/QNRewardLedger.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "RecordingAdapters.h"
#include "SdkFixture.h"
#include "data/QNUserDataManager.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "engine/resources/Resources.h"
#include "frame/QNExecuteTag.h"
#include "frame/ZRExecuteMgr.h"

namespace sdktest {
namespace {

using Zarn::QNRewardGrant;
using Zarn::QNRewardKind;
using Zarn::QNRewardLedger;
using Zarn::QNUserDataManager;

// Where the child dies.
enum class Step { BeforeReward,
                  BeforeHandler,
                  BeforeSave,
                  AfterSaveBeforeDone,
                  AfterDone,
                  Never };

class QNRewardLedgerTest : public SdkTest {
protected:
  void SetUp() override {
    SdkTest::SetUp();
    folder = testsupport::FreshDataFolder("ledger");
    engine::Resources::SetContentRoot(QUILLON_CONTENT_DIR);
    Zarn::LevelVoCfgMgr::SP().InitFromResource("Configs/LevelCfg");
    Zarn::ZRExecuteMgr::SP().Init(Zarn::QNExecuteTag::TagMaxNum, schedule);
  }
  void TearDown() override {
    QNRewardLedger::SP().Reset();
    Zarn::LevelVoCfgMgr::SP().Reset();
    engine::Resources::Reset();
    std::filesystem::remove_all(folder);
    SdkTest::TearDown();
  }

  // One start of the game as far as the ledger cares: progress loaded, owed rewards granted,
  // and the frame's deferred save.
  void Start() {
    QNUserDataManager::SP().Init();
    QNRewardLedger::SP().Init();
    QNRewardLedger::SP().Recover();
    Frame();
  }
  Zarn::UserLevelData Level() { return QNUserDataManager::SP().GetLevelData("s1").value(); }
  std::size_t GrantLines() {
    std::ifstream in(QNRewardLedger::SP().FilePath());
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);) n += line.find("\"grant\"") != std::string::npos;
    return n;
  }

  // The game in a child process: the hint button's video, rewarded, its handler unlocking the
  // hint and the deferred save; the child kills itself at `step`.
  void RunChild(Step step) {
    const pid_t pid = ::fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
      auto dieAt = [step](Step here) {
        if (here == step) ::kill(::getpid(), SIGKILL);
      };
      Start();
      QNUserDataManager::SP().SetSavedListener([&] {
        dieAt(Step::AfterSaveBeforeDone);
        QNRewardLedger::SP().OnSaved();
      });
      auto ads = std::make_shared<RecordingAdsAdapter>();
      Zarn::QNADSManager::Init(ads);
      Zarn::AdsUtils::SP().ShowRewardedVideo(
          [&](std::string_view, const Zarn::ZREventArgs& args) {
            dieAt(Step::BeforeHandler);
            if (args[0].As<bool>()) QNUserDataManager::SP().ChangeLevelDataTip("s1");
            dieAt(Step::BeforeSave);
          },
          QNRewardGrant{"s1", QNRewardKind::Tip});
      dieAt(Step::BeforeReward);
      bus.ExecuteEvent(Zarn::QNADSManager::RewardedVideoOver_ADS, {true});
      Frame();  // the deferred save
      dieAt(Step::AfterDone);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (step == Step::Never) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
  }

  std::filesystem::path folder;
};

TEST_F(QNRewardLedgerTest, KilledAtEveryStepTheNextStartOwesExactlyTheEarnedHint) {
  const struct {
    Step step;
    const char* name;
    bool earned;
  } cases[] = {
      {Step::BeforeReward, "before the reward", false},
      {Step::BeforeHandler, "between the ledger and the handler", true},
      {Step::BeforeSave, "between the handler and the save", true},
      {Step::AfterSaveBeforeDone, "between the save and the done mark", true},
      {Step::AfterDone, "after the done mark", true},
      {Step::Never, "not at all", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
      // A fresh player who has reached the first level.
      Start();
      ASSERT_FALSE(Level().IsTip);
    }
    RunChild(c.step);
    if (HasFatalFailure()) return;

    Start();
    EXPECT_EQ(Level().IsTip, c.earned);
    EXPECT_FALSE(Level().IsAnswer) << "one video, one grant";
    EXPECT_EQ(QNRewardLedger::SP().OpenCount(), 0u) << "settled once the save holds it";
    const std::size_t lines = GrantLines();

    // Later starts grant nothing more.
    Start();
    Start();
    EXPECT_EQ(Level().IsTip, c.earned);
    EXPECT_FALSE(Level().IsAnswer);
    EXPECT_LE(GrantLines(), lines);
  }
}

TEST_F(QNRewardLedgerTest, TornLastLineIsDroppedAndEarlierGrantsSurvive) {
  Start();
  {
    std::ofstream out(folder / QNRewardLedger::kFileName, std::ios::binary);
    out << R"({"seq":1,"level":"s1","grant":"tip"})"
        << "\n"
        << R"({"seq":2,"le)";
  }
  engine::LogCapture capture;
  Start();
  EXPECT_TRUE(Level().IsTip);
  EXPECT_TRUE(capture.Contains("dropped a damaged line"));
  EXPECT_EQ(QNRewardLedger::SP().OpenCount(), 0u);
  // The next grant is appended to a clean file.
  ASSERT_TRUE(QNRewardLedger::SP().Record({"s1", QNRewardKind::Answer}));
  std::ifstream in(folder / QNRewardLedger::kFileName);
  for (std::string line; std::getline(in, line);) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded());
  }
}

TEST_F(QNRewardLedgerTest, GrantForALevelWithoutProgressIsDroppedNotRetriedForever) {
  Start();
  ASSERT_TRUE(QNRewardLedger::SP().Record({"no-such-level", QNRewardKind::Tip}));
  engine::LogCapture capture;
  Start();
  EXPECT_TRUE(capture.Contains("has no progress; dropped"));
  EXPECT_EQ(QNRewardLedger::SP().OpenCount(), 0u);
  capture.Clear();
  Start();
  EXPECT_FALSE(capture.Contains("dropped"));
}

}  // namespace
}  // namespace sdktest
