// The project's version text, as the build sets it.
#pragma once

const char* Project_Version();
