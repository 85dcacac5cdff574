/*
 * Fills the shared scene factory slots with lambdas that build a new menu screen at each call, so
 * callers can open one without including its header.
 */
#include "menus/install_menus.h"

#include "app/launch.h"
#include "menus/scene_daily_bonus.h"
#include "menus/scene_exit.h"
#include "menus/scene_main.h"
#include "menus/scene_option.h"

void Install_Menu_Screens() {
  Scene_Factories& factories = Factories();
  factories.Tower = [] { return Scene_Main::createScene(); };
  factories.Option = [] { return Scene_Option::createScene(); };
  factories.Exit = [] { return Scene_Exit::createScene(); };
  factories.Daily_Bonus = [] { return Scene_Daily_Bonus::createScene(); };
}
