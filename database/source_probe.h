// The quiet trial open that the pages make before they show a source's data.
#pragma once

#include <string>

#include "model/connection_record.h"

namespace zt {

// Opens the source with the layer's reports held back and closes it again. False after "Invalid Data Source"
// (it did not open) or "Error Connecting To Data Source" (it opened with an error) was shown.
bool ProbeSource(const CConnectionRecord& record, const std::string& connectionString);

// "Invalid Data Source" (or the text given), followed by why the source did not open where the layer said why.
std::string InvalidSourceMessage(const std::string& why, const char* text = "Invalid Data Source");

}  // namespace zt
