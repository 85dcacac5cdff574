// What must hold of the progress record and of the record files at every
// moment: checked by the monkey run after each event and by the fuzz targets
// after each load.
#pragma once

#include <string>

class Game_Info;

// Empty when the record holds: jewels within 0 and the cap, the stage reached and the
// stage selected in 1-400, every stage's stars in 0-3. Otherwise the first fault.
std::string Record_Invariant_Fault(const Game_Info& info);

// Empty when every record file present in `folder` has its full size (a torn
// write would leave a short one) and no temporary file of the atomic writer is
// left; otherwise the first fault.
std::string Record_File_Fault(const std::string& folder);
