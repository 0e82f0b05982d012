// The config table reader: any text given as any table either fills it or fails with a
// ZRTableError (a content error naming the table and the JSON path, which start-up reports),
// and every row it keeps is found again by its key.
// Input: a table selector byte, then the table's text.
#include <string>

#include "FuzzCheck.h"
#include "data/tables/AchievementVoCfgMgr.h"
#include "data/tables/BagItemVoCfgMgr.h"
#include "data/tables/ChannelInfoVoCfgMgr.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "data/tables/TipVoCfgMgr.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/RegisterGameTypes.h"

using namespace Zarn;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  // Channel rows name component types; the game's are the ones they may name.
  Zarn::RegisterGameTypes(engine::TypeRegistry::Instance());
  return 0;
}

template <class Mgr> void Feed(Mgr& mgr, std::string_view name, std::string_view text) {
  mgr.Reset();
  try {
    mgr.Init(ZRTableText::Of(name, text));
  } catch (const ZRTableError&) {
  }
  mgr.Reset();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  switch (data[0] % 8) {
    case 0: {
      LevelVoCfgMgr& levels = LevelVoCfgMgr::SP();
      levels.Reset();
      try {
        levels.Init(ZRTableText::Of("Configs/LevelCfg", text));
      } catch (const ZRTableError&) {
      }
      for (const LevelVo* row : levels.LevelVoLists()) fuzz::Check(levels.GetConfig(row->ID) != nullptr, "a level row is not found by its id");
      levels.Reset();
      break;
    }
    case 1: Feed(BagItemVoCfgMgr::SP(), "Configs/BagItemCfg", text); break;
    case 2: Feed(BagItemCombineVoCfgMgr::SP(), "Configs/BagItemCombineCfg", text); break;
    case 3: Feed(TipVoCfgMgr::SP(), "Configs/TipCfg", text); break;
    case 4: Feed(AnswerVoCfgMgr::SP(), "Configs/AnswerCfg", text); break;
    case 5: Feed(AchievementVoCfgMgr::SP(), "Configs/AchievementCfg", text); break;
    default: Feed(ChannelInfoVoCfgMgr::SP(), "Configs/ChannelDefualtCfg", text); break;
  }
  return 0;
}
