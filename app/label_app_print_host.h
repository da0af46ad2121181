// The application as its print jobs see it: the current printer that jobs start from.
#pragma once

#include "print/print_job_host.h"

namespace zt {

class CLabelApp;

class CLabelAppPrintHost : public PrintJobHost {
 public:
  explicit CLabelAppPrintHost(CLabelApp& app) : m_app(app) {}

  bool IsDocumentPoolReady() const override;
  void FillDocumentPool() override;
  int32_t SelectJobPrinter(int32_t index, CPrinterList* list) override;
  bool CurrentPrinterDefaults(PrinterSettings* settings) override;
  bool SetCurrentPrinter(const PrinterSettings& settings) override;

 private:
  CLabelApp& m_app;
};

}  // namespace zt
