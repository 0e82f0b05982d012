/*
 * Checks the static analytics facade: reports go to the adapter installed at that moment and are
 * dropped when there is none. The adapter is shared by the whole process, so the fixture resets it
 * around each test. The recording adapter turns each report into a line, and a hook lets a test
 * swap adapters in the middle of a report.
 */
#include "sdk/QNAnalysis.h"

#include <gtest/gtest.h>

#include <memory>

#include "RecordingAdapters.h"

using sdktest::RecordingAnalysisAdapter;
using Zarn::QNAnalysis;

namespace {

class QNAnalysisTest : public ::testing::Test {
protected:
  void SetUp() override { QNAnalysis::Reset(); }
  void TearDown() override { QNAnalysis::Reset(); }
};

TEST_F(QNAnalysisTest, ReportsWithoutAdapterAreDropped) {
  ASSERT_EQ(QNAnalysis::Adapter(), nullptr);
  QNAnalysis::onBegin("关卡s1");
  QNAnalysis::onCompleted("关卡s1");
  QNAnalysis::onFaild("观看视频", "未看完视频");
  QNAnalysis::CustomEvent("open", {{"n", 1.0}});

  // Installing afterwards delivers none of them.
  auto adapter = std::make_shared<RecordingAnalysisAdapter>();
  QNAnalysis::Init(adapter);
  EXPECT_TRUE(adapter->calls.empty());
}

TEST_F(QNAnalysisTest, InstalledAdapterReceivesReportsInOrderWithArguments) {
  auto adapter = std::make_shared<RecordingAnalysisAdapter>();
  QNAnalysis::Init(adapter);
  QNAnalysis::onBegin("关卡12");
  QNAnalysis::onCompleted("关卡12");
  QNAnalysis::onBegin("观看视频");
  QNAnalysis::onFaild("观看视频", "未看完视频");
  // The expected line lists the parameters by key, not as written here: count, none, where.
  // Strings are quoted, numbers take six decimals and an empty value prints nothing after the
  // equals sign.
  QNAnalysis::CustomEvent("tap", {{"where", std::string("bag")}, {"count", 3.0}, {"none", {}}});
  QNAnalysis::CustomEvent("empty");

  const std::vector<std::string> expected = {
      "onBegin 关卡12",
      "onCompleted 关卡12",
      "onBegin 观看视频",
      "onFaild 观看视频 未看完视频",
      "CustomEvent tap count=3.000000 none= where='bag'",
      "CustomEvent empty",
  };
  EXPECT_EQ(adapter->calls, expected);
}

TEST_F(QNAnalysisTest, ReplacingOrRemovingTheAdapterRedirectsLaterReports) {
  auto first = std::make_shared<RecordingAnalysisAdapter>();
  auto second = std::make_shared<RecordingAnalysisAdapter>();
  std::weak_ptr<RecordingAnalysisAdapter> watch = first;
  // The first adapter hands over to the second from inside a report; it must survive the call.
  first->onBeginHook = [second] { QNAnalysis::Init(second); };
  QNAnalysis::Init(first);
  // Leaves the facade as the sole owner, so the swap inside onBegin drops the last lasting
  // reference.
  first.reset();

  QNAnalysis::onBegin("a");
  // Gone once the report has returned, not during it.
  EXPECT_TRUE(watch.expired());
  QNAnalysis::onCompleted("a");
  QNAnalysis::Init(nullptr);
  QNAnalysis::onCompleted("b");

  // "a" began on the first adapter and "b" came after the removal, so neither is here.
  EXPECT_EQ(second->calls, std::vector<std::string>{"onCompleted a"});
}

}  // namespace
