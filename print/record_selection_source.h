// The design view's filter and sort and record source as the record selection reads them.
#pragma once

#include "database/select_records.h"
#include "model/connection_record.h"
#include "model/label_state.h"

namespace zt {

class PrintJobView;

// The label's settings, or, for a job given a statement of its own (SQL=), jobQuery filled with it as a
// custom statement.
RecordSelectionView RecordSelectionSource(PrintJobView& view, const CConnectionRecord& source,
                                          FilterSortSettings& jobQuery);

}  // namespace zt
