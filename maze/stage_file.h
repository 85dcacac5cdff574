// The game's side of the stage files: where they are found (the resources,
// a designer's stage folder, the editor's storage folder) and the installing
// of one into the stage screen. The format itself is maze/model/stage_file.h.
#pragma once

#include <string>

#include "maze/model/stage_file.h"

class Stage;

// The editor's copies in the folder "Maze" of the storage directory.
std::string Editor_Maze_File_Path(int stage);
std::string Editor_Maze_Color_File_Path(int stage);

// A folder whose stage files the game reads before its own (a designer's
// --stage-dir, usually the editor's "Maze" folder); "" for none. A stage whose
// maze file is there is read wholly from there, its colour file included.
void Set_Stage_Dir(const std::string& dir);
const std::string& Get_Stage_Dir();

// The game's reader: both files of `stage` from the stage folder when one is
// set and holds the stage, else from the resources (through the search path),
// walls applied. False when the maze file is missing or broken; a missing
// colour file only means no fills.
bool Read_Stage_Files(int stage, Stage_File& out);

// Reads `stage` and installs it: the header into G.Info's Map_Info and the cells
// and objects into `target`; `file` keeps the line bits and the colour list for
// the construction. On failure nothing is built: the model of `target` is
// emptied and the header of G.Info is left as it was.
bool Load_Stage_Model(int stage, Stage& target, Stage_File& file);
