// Makes the menu screens reachable from the modules that lead to them but
// cannot include them: the tower, the option screen and the exit screen.
#pragma once

// Installs Factories().Tower, .Option, .Exit and .Daily_Bonus. Call once at start-up, before the splash runs.
void Install_Menu_Screens();
