// The launch entry points, and the hooks through which modules the application
// shell cannot include supply the screens it leads to.
#pragma once

#include <functional>
#include <memory>

#include "engine/director.h"

struct Start_Up_Steps {
  // A scene to push in place of the splash's own choice once the download has settled
  // (a designer's --stage N); null leaves the choice to the splash.
  std::function<std::unique_ptr<engine::Scene>()> First_Screen = [] { return nullptr; };
};

Start_Up_Steps& Launch_Steps();

// Screens that modules lower in the tree lead to but cannot include: each owner
// installs its factory at start-up. A missing one gives null and the caller stays.
struct Scene_Factories {
  std::function<std::unique_ptr<engine::Scene>()> Stage;    // a new stage scene for G.Info's selected stage
  std::function<std::unique_ptr<engine::Scene>()> Tower;    // the tower
  std::function<std::unique_ptr<engine::Scene>()> Option;   // the option screen
  std::function<std::unique_ptr<engine::Scene>()> Exit;     // the exit screen
  std::function<std::unique_ptr<engine::Scene>()> Restart;  // the restart screen
  std::function<std::unique_ptr<engine::Scene>()> Ad;       // the ad screen
  std::function<std::unique_ptr<engine::Scene>()> Daily_Bonus;  // the daily bonus screen
};

Scene_Factories& Factories();
// Calls a factory if it is installed.
std::unique_ptr<engine::Scene> Make_Scene(const std::function<std::unique_ptr<engine::Scene>()>& factory);

class AppDelegate : public engine::ApplicationDelegate {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  // A desktop window lost the keyboard: a stage in play pauses, nothing else stops.
  void applicationDidLoseFocus() override;
};
