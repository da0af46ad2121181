// A job on a CUPS queue of the default server: created under the document's title with its first bytes, its one
// document streamed as it is written (PDF, or PostScript when the queue takes only that), cancelled when dropped
// unfinished.
#pragma once

#include <memory>
#include <string>

#include "platform/printing/print_job_stream.h"
#include "platform/printing/printer_list.h"
#include "platform/printing/printer_settings.h"

namespace zt {

struct CupsJobOptions {
  int32_t copies = 1;
  bool collate = false;
  int32_t orientation = PrinterSettings::kPortrait;  // sent as orientation-requested 3 or 4
  std::string media;  // PWG media name (a standard one, or custom_WxHunit); empty sends none
};

// The options a job on the printer takes from its settings: copies and collate when their fields are set, the
// orientation, and the paper by the printer's PWG name for it, else a PWG custom size.
CupsJobOptions JobOptionsOfSettings(const PrinterSettings& settings, const PrinterCapabilities* capabilities);

class CupsPrintJob final : public PrintJobStream {
 public:
  // format: what the queue takes (PrinterCapabilities::pdf / postscript decide it; see CreatePrinterDC).
  CupsPrintJob(std::string printerName, CupsJobOptions options, PageDocument::Kind format);
  ~CupsPrintJob() override;
  PageDocument::Kind Format() const override { return m_format; }
  int32_t Begin(const std::string& title, std::string* error) override;
  bool Write(const uint8_t* data, size_t size, std::string* error) override;
  bool Finish(std::string* error) override;
  void Cancel() override;
  std::string Notice() const override { return m_notice; }
  bool Cancelled() const override { return m_cancelled; }
  int32_t JobId() const override { return m_jobId; }

 private:
  // Creates the job and opens its document; false with a message.
  bool OpenDocument(std::string* error);

  struct Impl;
  std::unique_ptr<Impl> m_impl;
  std::string m_printer;
  CupsJobOptions m_options;
  PageDocument::Kind m_format;
  std::string m_title;
  int32_t m_jobId = 0;
  bool m_documentOpen = false;
  bool m_cancelled = false;
  std::string m_notice;
};

}  // namespace zt
