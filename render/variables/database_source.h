// What the parts of a Database object's source share: the record of a label and the value of one field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

class CLabelObject;

// Moves the object's open recordset to the record of the label; false, quietly, when there is none (no open
// source, no records, a selected record number outside the records).
bool MoveToLabelRecord(CLabelObject& object, int32_t copyGroup, int32_t labelNumber);
// The record (from 1) that the label takes from the object's source; 0 when there is none.
int64_t LabelRecordPosition(const CLabelObject& object, int32_t copyGroup, int32_t labelNumber);

// One field of the current record as a label prints it: a currency field with two decimals, a number
// without the point that ends it. Errors are the layer's quiet defaults.
std::string ReadFieldValue(CLabelObject& object, const std::string& field);


}  // namespace zt
