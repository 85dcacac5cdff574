/*
 * Gives the build's MAZE_VERSION text, or "0.0.0" when none is defined.
 */
#include "host/version.h"

#ifndef MAZE_VERSION
#define MAZE_VERSION "0.0.0"
#endif

const char* Project_Version() { return MAZE_VERSION; }
