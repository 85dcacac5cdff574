// Every screen of the game, installed at once as each platform's run starts
// (the desktop's, the browser's and the phone's): the tower, option and exit
// screens, the tower's shop, the stage screens and the daily maze's maker.
// The platform then chooses the first screen and starts the director.
#pragma once

void Install_Game_Screens();
