// The readable expression of one text function applied to a field, as lists and pages show it
// ("Leftpad(Serial,8,\"0\")"); nothing parses it back.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

// The bare field name for code 0, an empty text for a code that is no text function.
std::string FormatFieldFunction(std::string fieldName, int32_t code, int32_t count, std::string padText, int32_t start);

}  // namespace zt
