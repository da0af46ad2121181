// The blocks of the program's string table, one per subsystem. A new block is added to AllStringBlocks.
#pragma once

#include <span>
#include <vector>

#include "platform/core/string_table.h"

using StringBlock = std::span<const zt::StringEntry>;

std::vector<StringBlock> AllStringBlocks();
