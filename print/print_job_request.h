// A job that nobody watches, as one call: its request goes in once and stays in the job's state, and its outcome
// comes back as a value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zt {

// The most labels, or identical copies, that one count of a request asks for: -num=, a drop file's quantity and
// duplicates, a quantity line of prompt data. A count beyond it is refused, never printed as some other count.
constexpr int32_t kMaxLabelCount = 99999;

// The job options of a command-line or drop-file job as printing reads them.
struct PrintJobOptions {
  // 0 designer, 1 command line, 2 drop file.
  int32_t printMode = 0;
  // PRINTER= or the printer of a print-to request; empty: the application's printer.
  std::string jobPrinter;
  // A print-to request (-pt) names its printer, driver and port.
  bool printTo = false;
  std::string printToPrinter, printToDriver, printToPort;
  int32_t showDialog = 0;  // DD
  int32_t printToFile = 0;
  std::string outputFile;  // FF=
  int32_t numberOfLabels = 0, startPosition = 0, identicalCopies = 0;
  int32_t order = 0, cropMarks = 0;
  double shiftX = 0.0, shiftY = 0.0;
  std::string sql, records;
  // Unattended prompt values: set for a PROMPTFILE= job and for every drop file.
  int32_t answersFromData = 0;
  std::string promptFile, promptSeparator = ",", promptEnclose = "~", dropFileEnclose;
  std::string newLabelKeyword = "*NEWLABEL", quantityKeyword = "*QUANT", quantityLineKeyword = "*QUANTITY";
  // The data lines of a drop file; none for a command-line job.
  std::optional<std::string> promptData;
  // The drop file was read in the ANSI code page: its data's answers are that page's letters.
  bool promptDataInAnsiCodePage = false;
  // The job's name at a print queue; empty: the label's title.
  std::string jobName;
};

struct PrintJobOutcome {
  enum class End {
    printed,    // the printer or the file took every page
    refused,    // the job's own content cannot print (a label that does not open, no page to print)
    failed,     // something outside the job failed: a data source, the printer, the print server
    cancelled,  // a person or the print server cancelled it
    stopped,    // a stop signal ended it between two pages
  };
  End end = End::failed;
  int64_t labels = 0;  // labels sent
  int32_t stopSignal = 0;  // stopped: the signal
  int32_t pages = 0;   // pages sent
  // Why it did not print, one line; empty when the reason was already told (a label that did not open).
  std::string why;
  // A printed job with something to tell: a stopped queue holds it.
  std::string notice;

  bool Printed() const { return end == End::printed; }
};

// How far a job had got when a stop signal ended it.
// Where a stop found the job; `unknown` for a stop that reached the job's end as a failure nothing on its way took.
enum class StoppedAt { starting, reading, dialog, drawing, unknown };

// The outcome of a job a stop signal ended, with its one line: labelsDrawn counts for `drawing`, and intoFile
// says that nothing was written either.
PrintJobOutcome StoppedJob(int signal, StoppedAt at, int64_t labelsDrawn, bool intoFile);

}  // namespace zt
