/*
 * Builds the text through one switch on the code, where each case picks which of count, padText
 * and start follow the field name.
 */
#include "model/format_field_function.h"

#include "model/text_function_code.h"

namespace zt {

std::string FormatFieldFunction(std::string fieldName, int32_t code, int32_t count, std::string padText,
                                int32_t start) {
  // No range check: a count of -2 is printed as "-2".
  const std::string number = std::to_string(count);
  // Arguments bring their own leading comma, so "" gives "Trim(Serial)" and ",8" gives
  // "Left(Serial,8)".
  const auto call = [&](const char* name, const std::string& arguments) {
    return std::string(name) + "(" + fieldName + arguments + ")";
  };
  switch (code) {
    case functionNone:
      return fieldName;
    case functionLeftpad:
      return call("Leftpad", "," + number + ",\"" + padText + "\"");
    case functionRightpad:
      return call("Rightpad", "," + number + ",\"" + padText + "\"");
    case functionLength:
      return call("Length", "");
    case functionMakeLowerCase:
      return call("MakeLowerCase", "");
    case functionMakeUpperCase:
      return call("MakeUpperCase", "");
    case functionTrim:
      return call("Trim", "");
    case functionLeft:
      return call("Left", "," + number);
    case functionRight:
      return call("Right", "," + number);
    // The one case that reads start, which goes before the count: start 3 and count 8 give
    // "Mid(Serial,3,8)".
    case functionMid:
      return call("Mid", "," + std::to_string(start) + "," + number);
    case functionPrependFnc1:
      return call("PrependFNC1", "");
    case functionAppendFnc1:
      return call("AppendFNC1", "");
    case functionRound:
      return call("Round", "," + number);
    case functionFilterMicrE13b:
      return call("FilterMICR_E13B", "");
    // Negative codes land here too.
    default:
      return {};
  }
}

}  // namespace zt
