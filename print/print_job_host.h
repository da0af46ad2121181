// What a print job asks of the application around it: the application's current printer and the printer list.
// The application installs itself; without it a job runs on the CUPS default printer.
#pragma once

#include <cstdint>

#include "platform/printing/printer_settings.h"
#include "print/print_job_request.h"

namespace zt {

class CPrinterList;

class PrintJobHost {
 public:
  virtual ~PrintJobHost() = default;
  // The spare-document pool that old systems fill ahead of a job.
  virtual bool IsDocumentPoolReady() const = 0;
  virtual void FillDocumentPool() = 0;
  // Makes printer index of the list the application's printer; 0 when it names none.
  virtual int32_t SelectJobPrinter(int32_t index, CPrinterList* list) = 0;
  // The application's printer and its current settings; false when there is no printer at all.
  virtual bool CurrentPrinterDefaults(PrinterSettings* settings) = 0;
  // Print Setup's choice becomes the application's printer; false when nothing changed.
  virtual bool SetCurrentPrinter(const PrinterSettings& settings) = 0;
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
