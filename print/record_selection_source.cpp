/*
 * Chooses the filter settings for record selection, the job's own statement or the label's, and
 * adds the field lists and table name.
 */
#include "print/record_selection_source.h"

#include "print/print_job_view.h"

namespace zt {

RecordSelectionView RecordSelectionSource(PrintJobView& view, const CConnectionRecord& source,
                                          FilterSortSettings& jobQuery) {
  RecordSelectionView out;
  if (view.Job().jobQueryFlag) {
    jobQuery = FilterSortSettings{};
    jobQuery.useCustom = 1;
    jobQuery.statement = view.Job().jobQuerySql;
    // The view borrows this pointer, so the caller's jobQuery has to outlive it.
    out.settings = &jobQuery;
  } else {
    out.settings = &view.JobLabel().filterSort;
  }
  out.fieldNames = view.Job().fieldNames;
  out.fieldTypes = view.Job().fieldTypes;
  out.table = source.recordSource == 0 ? source.tableName : std::string();
  return out;
}

}  // namespace zt
