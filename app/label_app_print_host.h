// The application as its print jobs see it: the run's job options and the current printer, and the outcome of a
// command-line job for the exit code.
#pragma once

#include <string>

#include "print/print_job_host.h"

namespace zt {

class CLabelApp;

class CLabelAppPrintHost : public PrintJobHost {
 public:
  explicit CLabelAppPrintHost(CLabelApp& app) : m_app(app) {}

  PrintJobOptions JobOptions() const override;
  bool IsDocumentPoolReady() const override;
  void FillDocumentPool() override;
  int32_t SelectJobPrinter(int32_t index, CPrinterList* list) override;
  bool CurrentPrinterDefaults(PrinterSettings* settings) override;
  bool SetCurrentPrinter(const PrinterSettings& settings) override;
  void DirectJobEnded(bool printed, const std::string& why) override;

  // The last command-line or drop-file job: whether one ran, whether it printed and why not.
  bool jobRan = false;
  bool printed = false;
  std::string why;

 private:
  CLabelApp& m_app;
};

}  // namespace zt
