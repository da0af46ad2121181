// The Printer Control dialog's logic: raw commands sent to a printer of the program's own driver family as
// one small command job. Its window is a shell over this class.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/printing/escape_sink.h"
#include "platform/printing/printer_device.h"

namespace zt {

class CPrinterControlDlg {
 public:
  // Opens a device context on the application's current printer; null when none can be made.
  using PrinterOpener = std::function<std::unique_ptr<PrinterDevice>()>;

  // Without an opener (no application) command jobs send nothing.
  explicit CPrinterControlDlg(PrinterOpener currentPrinter = {}) : m_currentPrinter(std::move(currentPrinter)) {}

  // One command block with the text cut to what the block holds.
  static void SendEscapeBlock(int32_t function, EscapeSink* sink, const std::string& text);
  // Announces the job, sends the command text inside a one-page document named after the command, and
  // closes the job.
  void SendCommands(const std::string& commandName, const std::string& commandText);

 private:
  PrinterOpener m_currentPrinter;
};

}  // namespace zt
