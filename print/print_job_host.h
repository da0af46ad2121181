// What a print job asks of the application around it: whether a command-line or drop-file job runs and its job
// options, and the application's current printer. The application installs itself; without it a job runs as
// one from the menu on the CUPS default printer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/printing/printer_settings.h"

namespace zt {

class CPrinterList;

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
};

class PrintJobHost {
 public:
  virtual ~PrintJobHost() = default;
  virtual PrintJobOptions JobOptions() const = 0;
  // The spare-document pool that old systems fill ahead of a job.
  virtual bool IsDocumentPoolReady() const { return true; }
  virtual void FillDocumentPool() {}
  // Makes printer index of the list the application's printer; 0 when it names none.
  virtual int32_t SelectJobPrinter(int32_t index, CPrinterList* list) = 0;
  // The application's printer and its current settings; false when there is no printer at all.
  virtual bool CurrentPrinterDefaults(PrinterSettings* settings) = 0;
  // Print Setup's choice becomes the application's printer; false when nothing changed.
  virtual bool SetCurrentPrinter(const PrinterSettings& /*settings*/) { return false; }
  // A command-line or drop-file job ended: printed, or why not.
  virtual void DirectJobEnded(bool /*printed*/, const std::string& /*why*/) {}
};

// The host of the process (null: none); SetPrintJobHost returns the one it replaces.
PrintJobHost* CurrentPrintJobHost();
PrintJobHost* SetPrintJobHost(PrintJobHost* host);

class ScopedPrintJobHost {
 public:
  explicit ScopedPrintJobHost(PrintJobHost& host) : m_previous(SetPrintJobHost(&host)) {}
  ~ScopedPrintJobHost() { SetPrintJobHost(m_previous); }
  ScopedPrintJobHost(const ScopedPrintJobHost&) = delete;
  ScopedPrintJobHost& operator=(const ScopedPrintJobHost&) = delete;

 private:
  PrintJobHost* m_previous;
};

}  // namespace zt
