// What the parts of a Database object's source share: the record of a label and the value of one field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class CLabelObject;

// Moves the object's open recordset to the record of the label; false, quietly, when there is none (no open
// source, no records, a selected record number outside the records).
bool MoveToLabelRecord(CLabelObject& object, int32_t copyGroup, int32_t labelNumber);
// The record (from 1) that the label takes from the object's source; 0 when there is none.
int64_t LabelRecordPosition(const CLabelObject& object, int32_t copyGroup, int32_t labelNumber);
// Where a line about the object's value on a label points: "Record N" when the label takes record N (from 1) of
// the object's source, else "Label N" (no source read, or no records).
std::string RecordOrLabelLine(const CLabelObject& object, int32_t copyGroup, int32_t labelNumber);
std::string RecordOrLabelLine(int64_t record, int32_t labelNumber);

// The fields a Database object takes from its source: the tokens of its text or field text, or its one field.
std::vector<std::string> BoundFieldNames(const CLabelObject& object);

// One field of the current record as a label prints it: a currency field with two decimals, a number
// without the point that ends it. Errors are the layer's quiet defaults.
std::string ReadFieldValue(CLabelObject& object, const std::string& field);


}  // namespace zt
