// Lists in the archive: an int32 count, then the elements.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/archive.h"

namespace zt {

// The count is checked against the bytes left (each string takes at least its one-byte prefix) before
// anything is allocated.
void WriteStringList(CArchive& ar, const std::vector<std::string>& list);
void ReadStringList(CArchive& ar, std::vector<std::string>& appendTo);
void WriteIntList(CArchive& ar, const std::vector<int32_t>& list);
void ReadIntList(CArchive& ar, std::vector<int32_t>& appendTo);

}  // namespace zt
