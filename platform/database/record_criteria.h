// The criteria of a recordset's Find and Filter ("Name = 'x' AND Qty > 5", "Code LIKE 'A*'", "Note = NULL") and
// its sort text ("Name DESC, Qty"), applied to rows read in full. Names must be fields of the rows; every value
// of the text is bound, never written into a statement.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/database/ado_connection.h"

namespace zt {

// The indexes of the matching rows, in row order. A text that cannot be read throws a CComError.
std::vector<size_t> MatchingRows(const AdoRows& rows, const std::string& criteria);
// The row indexes in the order the sort text gives; rows that compare equal keep their order.
std::vector<size_t> SortedRowOrder(const AdoRows& rows, const std::string& sort);

}  // namespace zt
