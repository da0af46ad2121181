#include "print/printer_control_dlg.h"

#include "platform/printing/pass_through_block.h"

namespace zt {

namespace {

// The document name travels in a fixed buffer of the print system.
constexpr size_t kDocumentNameRoom = 256;

}  // namespace

void CPrinterControlDlg::SendEscapeBlock(int32_t function, EscapeSink* sink, const std::string& text) {
  if (!sink) return;
  sink->Send(MakeCommandBlock(function, text).Bytes());
}

void CPrinterControlDlg::SendCommands(const std::string& commandName, const std::string& commandText) {
  if (!m_currentPrinter) return;
  const std::unique_ptr<PrinterDevice> device = m_currentPrinter();
  if (!device) return;
  EscapeSink& sink = device->Escapes();
  SendEscapeBlock(passthrough::fnCommandStart, &sink, "1");
  device->StartDoc(commandName.substr(0, kDocumentNameRoom - 1));
  device->StartPage();
  SendEscapeBlock(passthrough::fnCommandText, &sink, commandText);
  device->EndPage();
  device->EndDoc();
  SendEscapeBlock(passthrough::fnCommandEnd, &sink, "0");
}

}  // namespace zt
