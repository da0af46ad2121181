// Jobs on a queue of the program's own printer family (native_printers.h). The pass-through blocks a job sends
// are kept in the order sent and go to the queue as raw data (application/vnd.cups-raw); the pages follow as a
// PDF document of the same job when the job drew on them, and a job that sent no block is an ordinary PDF job.
// The job is made at the print server when it is finished, with all it holds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/printing/cups_print_job.h"
#include "platform/printing/native_printers.h"
#include "platform/printing/printer_device.h"

namespace zt {

struct CupsJobConnection;

class NativeQueueJob final : public PrintJobStream, public EscapeSink {
 public:
  NativeQueueJob(std::string printerName, CupsJobOptions options, NativePrinterEntry entry);
  ~NativeQueueJob() override;

  PageDocument::Kind Format() const override { return PageDocument::Kind::Pdf; }
  int32_t Begin(const std::string& title, std::string* error) override;
  // The pages are held until Finish: the blocks go ahead of them.
  bool Write(const uint8_t* data, size_t size, std::string* error) override;
  bool Finish(std::string* error) override;
  void Cancel() override;
  void SetPagesCarryDrawing(bool drawn) override { m_pagesDrawn = drawn; }
  std::string Notice() const override { return m_notice; }
  bool Cancelled() const override { return m_cancelled; }

  void Send(EscapeBlockBytes block) override;
  void Query(EscapeBlockBytes block, EscapeAnswerBytes answer) override;

  int32_t JobId() const override { return m_jobId; }

 private:
  std::unique_ptr<CupsJobConnection> m_impl;
  std::string m_printer, m_title;
  CupsJobOptions m_options;
  NativePrinterEntry m_entry;
  std::vector<uint8_t> m_blocks, m_pages;
  bool m_pagesDrawn = true;
  int32_t m_jobId = 0;
  bool m_cancelled = false;
  std::string m_notice;
};

// The device of a Printer Control command job: every block, those sent before StartDoc and after EndDoc
// included, goes to the queue as one raw job named by the document when the device is released.
class NativeCommandDevice final : public PrinterDevice, public EscapeSink {
 public:
  NativeCommandDevice(std::string printerName, NativePrinterEntry entry);
  ~NativeCommandDevice() override;
  EscapeSink& Escapes() override { return *this; }
  void StartDoc(const std::string& documentName) override { m_title = documentName; }
  void StartPage() override {}
  void EndPage() override {}
  void EndDoc() override {}
  void Send(EscapeBlockBytes block) override;
  void Query(EscapeBlockBytes block, EscapeAnswerBytes answer) override;

 private:
  std::string m_printer, m_title;
  NativePrinterEntry m_entry;
  std::vector<uint8_t> m_blocks;
};

// The command device of a listed queue; null for any other printer.
std::unique_ptr<PrinterDevice> OpenNativeCommandDevice(const std::string& printerName);

}  // namespace zt
