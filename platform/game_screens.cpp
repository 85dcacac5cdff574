/*
 * Calls the installers of the menus, tower shop, stages and daily maze in turn.
 */
#include "platform/game_screens.h"

#include "editor/install_editor.h"
#include "maze/install_stage.h"
#include "menus/install_menus.h"
#include "menus/popup_shop_tower.h"

void Install_Game_Screens() {
  Install_Menu_Screens();
  Install_Tower_Shop();
  Install_Stage_Screens();
  Install_Daily_Maze();
}
