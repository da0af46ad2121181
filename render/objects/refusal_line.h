// The one line that refuses a label: where the value came from, what of it, why, and that the label is not
// printed. "Record 3, field "GTIN": ...; the label is not printed." for data of a record; "Label 3, ...: ...;
// the label is not printed." for every other source. Records and labels are numbered from 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class CLabelObject;

// The fields a Database object takes its value from: the names of the tokens of its field text (of a text
// object, of its text), else its one field; in order, each once.
std::vector<std::string> SourceFields(const CLabelObject& object);

// "Record N" with ", field "F"" or ", fields "A", "B"" for database data; "Label N" with ", prompt "P"" for a
// prompt's answer; "Label N" else.
std::string RefusalSource(const CLabelObject& object, int32_t copyGroup, int32_t labelIndex,
                          const std::vector<std::string>& fields);

// source + ": " + why + "; the label is not printed." (a full stop ending why is dropped).
std::string RefusalLine(const std::string& source, std::string why);

}  // namespace zt
