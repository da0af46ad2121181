// What one print job keeps in the view between its handlers: the print-time variables of the label being
// printed, the job's numbers and flags, the printer-native settings it runs with, and the data sources and
// per-record quantities that the database survey found.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/label_view_services.h"
#include "platform/database/ado_connection.h"
#include "print/print_job_request.h"
#include "print/prompt_answers.h"

namespace zt {

struct PrintJobState {
  // The request of the command-line or drop-file job that runs; a designer job's is the default one.
  PrintJobOptions request;
  // The first data source of the job that could not be read, as one line; the job then prints nothing.
  std::string dataSourceError;
  // The first label of the job whose data cannot be printed as the data gives it, as one line; a printed job
  // then ends there and prints nothing, a preview leaves such labels empty.
  std::string refusedData;
  // Labels drawn on the pages of the job so far.
  int64_t labelsSent = 0;
  // The stop signal that ended the job between two pages, or while its records were read (0: none).
  int32_t stoppedBy = 0;
  // It came before the job's document began: while the records were read and counted.
  bool stoppedWhileReading = false;

  // Exact, case-sensitive names; emptied before every printed or exported label.
  std::unordered_map<std::string, std::string> variables;

  int32_t hasLinkedField = 0;
  int32_t hasFlaggedDatabaseField = 0;
  int32_t firstSequenceNumber = 1;
  int32_t currentPage = 1;
  int32_t firstLabel = 0;
  // Set by the prompts of a one-cell sheet; a cancelled prompt clears it.
  int32_t perLabelPrompt = 0;
  int32_t promptMinPage = 1, promptMaxPage = 1;
  int32_t reverseOrder = 0;
  // Raised when a cancelled prompt ended the document: the page loop stops.
  int32_t cancelled = 0;
  int32_t searchFlag = 0;
  RecordQuery searchQuery;
  int32_t driverCopyCount = -1;
  int32_t driverCopies = 0;
  int32_t pendingPrinter = 0;
  std::string pendingPrinterName;
  int32_t forceRefresh = 0;
  int32_t previewEnded = 0;
  int32_t preview = 0;

  // Printer-native printing.
  int32_t printerNative = 0;
  int32_t nativeDrawing = 0;
  int32_t printerClass = 0;
  int32_t nativePrintMode = 0;
  int32_t nativeViewMode = 0;
  int32_t blockTotal = 0;
  // Objects the job draws as graphics beside the native ones (the last BeginNativePrint's count).
  int32_t nativeGraphicsCount = 0;
  double printScale = 1.0;
  // The driver's answer as the last job preparation asked it.
  uint32_t capabilities0 = 0;
  int32_t driverQueried = 0, hasCommands = 0;
  int32_t nativeAvailable = 0, graphicsAvailable = 0;

  // The database survey: one entry per distinct (connection string, table name or query text).
  std::vector<std::string> sourceTexts, sourceConnections;
  std::vector<int32_t> sourceModes;
  std::string sourceUser, sourcePassword;
  std::vector<std::string> fieldNames;
  std::vector<int32_t> fieldTypes;
  std::string currentRecordSource;
  // Entry 0 is 0; entry k sums the quantities of the first k records of the job.
  std::vector<int32_t> cumulativeQuantities{0};

  // Record selection and prompt answers handed to evaluation.
  int32_t specificRecords = 0;
  std::vector<int32_t> selectedRecords{0};
  int32_t customQueryFlag = 0;
  std::string customQuerySql;
  int32_t jobQueryFlag = 0;
  std::string jobQuerySql;
  PromptAnswerStore promptAnswers;
  // The answers were read from text in the ANSI code page, not as Unicode.
  bool promptAnswersInAnsiCodePage = false;
};

}  // namespace zt
