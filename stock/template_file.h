// Template files (.pdt): one label stock, its name and its sheet record, carried between installations.
#pragma once

#include <cstdint>
#include <string>

#include "model/label_stock_template.h"

namespace zt {

inline constexpr int32_t kTemplateFileHeaderSize = 100;
// Longest stock name a file may carry.
inline constexpr int32_t kTemplateFileMaxName = 999;

// path is a system path; name keeps its Windows-1252 bytes. The file appears only when complete: it is written
// under a temporary name beside the target and renamed. 0 when written, 1 (message shown) when it could not be.
int WriteTemplateFile(const std::string& path, CLabelStockTemplate stock, const std::string& name);

// Reads a file of version 01, 02 or 03; stock and name change only on success (0). 1 when the file cannot be
// read or is not a sound template file; the message has been shown.
int ReadTemplateFile(const std::string& path, CLabelStockTemplate& stock, std::string& name);

}  // namespace zt
