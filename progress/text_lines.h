// Lines of the game's text files, which end in CR LF.
#pragma once

// Copies the line at *position of `source` (`length` bytes) into `destination`,
// cut to size - 1 characters and zero-terminated, and moves *position past its
// CR LF (or to the end). A CR without its LF stops the line where it stands.
void Next_Text_Line(const char* source, int length, int* position, char* destination, int size);
