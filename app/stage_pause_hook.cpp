/*
 * Forwards each pause request to the callback last installed for it, and does nothing while none
 * is.
 */
#include "app/stage_pause_hook.h"

namespace {
// Made on first use, so a setter may run during static initialisation.
std::function<void(Scene_Stage*)>& Hook() {
  static std::function<void(Scene_Stage*)> fn;
  return fn;
}
std::function<void(Scene_Stage*)>& In_Play_Hook() {
  static std::function<void(Scene_Stage*)> fn;
  return fn;
}
}  // namespace

void Show_Stage_Pause(Scene_Stage* scene) {
  if (Hook()) Hook()(scene);
}

void Set_Show_Stage_Pause(std::function<void(Scene_Stage*)> fn) { Hook() = std::move(fn); }

void Pause_Stage_In_Play(Scene_Stage* scene) {
  if (In_Play_Hook()) In_Play_Hook()(scene);
}

void Set_Pause_Stage_In_Play(std::function<void(Scene_Stage*)> fn) { In_Play_Hook() = std::move(fn); }
