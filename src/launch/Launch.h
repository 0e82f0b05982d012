#pragma once
// The game's launch class, named by the engine configuration record and started by the
// director once every frame manager exists. Its start-up registers the UI controllers and
// initialises the game-layer managers in the order they depend on each other; any error a
// step raises stops the remaining steps.
#include <string>
#include <string_view>

#include "frame/ZRLaunchApp.h"

namespace Zarn {

class Launch : public ZRLaunchApp {
public:
  // The pair the engine configuration record names.
  static constexpr std::string_view kAssemblyName = "Quillon";
  static constexpr std::string_view kClassName = "Launch";
  // Title music started at the end of the launch (below the audio root).
  static constexpr std::string_view kTitleMusic = "bgm1";

  // The application key handed to the SDK utility. It is a setting of the game configuration
  // asset (QNConfig.m_AppKey), never logged.
  static const std::string& Key();

  void StartUp() override;

  // The channel table for the channel name the native SDK reports.
  static std::string_view ChannelTable(std::string_view channelName);

private:
  void _initUIConfig();
  void _initUI();
  void _initQuillon();
  void _initPluginSDK();
  void _initLevelManager();
  void _initDragManager();
  void _initAchievementMgr();
  void _initRes();
  void _loadItemAtlas();
  void _initCfg();
  void _initChannel();
  std::string _channelName();
  void _subscribeLevelOver();
  void _playTitleMusic();
};

}  // namespace Zarn
