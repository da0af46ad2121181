// The 60-byte font records of label object records.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/logfont.h"

namespace zt {

class CArchive;

// A zero-filled font of the given height and face.
LogFont MakeLogFont(int32_t height, const std::string& face);

void WriteLogFont(CArchive& ar, const LogFont& font);
LogFont ReadLogFont(CArchive& ar);

}  // namespace zt
