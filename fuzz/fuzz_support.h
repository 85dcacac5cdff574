// Shared by the fuzz targets: a quiet log, the built resources, one headless
// engine for the life of the process, and a loud stop for a broken invariant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/headless.h"

// Quiet log and the resource folder; call before building any engine.
void Fuzz_Prepare();
// The process's headless engine (no renderer), made on first use.
Headless_Engine& Fuzz_Engine();
// Its writable folder: in memory where the system has one, so that the
// writer's syncs cost nothing.
const std::string& Fuzz_Data_Dir();
// Writes `size` bytes to `name` in the engine's writable folder; returns the path.
std::string Fuzz_Write_Data_File(const std::string& name, const uint8_t* data, size_t size);
void Fuzz_Remove_Data_File(const std::string& name);
// Prints what broke and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fuzz_Fail(const std::string& what);
