// Checks the desktop program makes before the game starts: the resources it
// cannot run without, and whether saves can be written where they go.
#pragma once

#include <string>

// An empty text when every resource the game needs is readable under `root`;
// else what is missing, for the player.
std::string Missing_Resources(const std::string& root);

// An empty text when `folder` exists (it is created when missing) and a file
// can be written in it; else why not.
std::string Data_Folder_Problem(const std::string& folder);
