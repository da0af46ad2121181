/*
 * Surveys the label's database sources into the view's print options, lets both pages edit copies
 * of them in one sheet, and on OK merges the two copies back; the survey results stay even after
 * Cancel.
 */
#include "print/print_options_command.h"

#include "platform/framework/dialog_runner.h"
#include "print/print_job_view.h"

namespace zt {

bool RunPrintOptions(PrintJobView& view) {
  LabelState& label = view.JobLabel();
  LabelPrintOptions& options = label.printOptions;
  int32_t sourceCount = 0, recordCount = 0;
  CLabelObject* database = nullptr;
  const int32_t available = view.CollectDatabaseSources(&sourceCount, &recordCount, &database);
  options.databaseTables = sourceCount;
  options.recordCountResult = available;
  options.recordCount1 = options.recordCount2 = recordCount;
  if (!available) options.recordGrouping = 0;

  PrintOptionsSheet sheet;
  sheet.advanced.m_unit = label.measureUnit;
  sheet.numbers.SetValues(&options, label.stock, view.Job().reverseOrder, &view.Job().fieldNames);
  sheet.advanced.SetOptions(&options);
  if (!RunDialog(sheet)) return false;

  // Both pages hold a full copy of the options, so only the five fields of the advanced page
  // follow; copying its struct whole would undo the number page's edits.
  options = sheet.numbers.m_options;
  options.cropMarks = sheet.advanced.m_options.cropMarks;
  options.shiftX = sheet.advanced.m_options.shiftX;
  options.shiftY = sheet.advanced.m_options.shiftY;
  options.advanced1 = sheet.advanced.m_options.advanced1;
  options.advanced2 = sheet.advanced.m_options.advanced2;
  view.Job().reverseOrder = sheet.numbers.m_reverseOrder;
  return true;
}

}  // namespace zt
