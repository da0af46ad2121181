// The program's string table.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/string_table.h"

const zt::CStringTable& ProgramStrings();
// The text of a string-table id; empty when there is none.
std::string LoadProgramString(uint32_t id);
