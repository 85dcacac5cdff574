// The launch entry points, and the start-up steps that later modules supply.
//
// The splash calls these steps in order; each module that owns one installs it
// here, so the application shell does not depend on the screens it leads to.
#pragma once

#include <functional>
#include <memory>

#include "engine/director.h"

struct Start_Up_Steps {
  std::function<void()> Load_Progress = [] {};
  std::function<void()> Start_Download = [] {};
  std::function<bool()> Download_Running = [] { return false; };
  // The scene the splash pushes once the download has settled; null keeps the splash.
  std::function<std::unique_ptr<engine::Scene>()> First_Screen = [] { return nullptr; };
};

Start_Up_Steps& Launch_Steps();

class AppDelegate : public engine::ApplicationDelegate {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
