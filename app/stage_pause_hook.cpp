#include "app/stage_pause_hook.h"

namespace {
std::function<void(Scene_Stage*)>& Hook() {
  static std::function<void(Scene_Stage*)> fn;
  return fn;
}
}  // namespace

void Show_Stage_Pause(Scene_Stage* scene) {
  if (Hook()) Hook()(scene);
}

void Set_Show_Stage_Pause(std::function<void(Scene_Stage*)> fn) { Hook() = std::move(fn); }
