// The Printer Control dialog's logic: raw commands sent to a printer of the program's own driver family as
// one small command job. Its window is a shell over this class: it shows the state below and calls the handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/bytes.h"
#include "platform/printing/escape_sink.h"
#include "platform/printing/printer_device.h"

namespace zt {

class CThermalPrinterTables;

class CPrinterControlDlg {
 public:
  static constexpr int32_t kTemplate = 325;
  static constexpr int32_t kCloseId = 1, kCancelId = 2;
  static constexpr int32_t kCustomEditId = 1099, kSendId = 1093, kCommandComboId = 1053, kPrinterTextId = 1340,
                           kInsertSpecialId = 1094;
  // The longest custom command a block carries.
  static constexpr size_t kMaxCommand = 3070;

  // Opens a device context on the application's current printer; null when none can be made.
  using PrinterOpener = std::function<std::unique_ptr<PrinterDevice>()>;

  // Without an opener (no application) command jobs send nothing.
  explicit CPrinterControlDlg(PrinterOpener currentPrinter = {}) : m_currentPrinter(std::move(currentPrinter)) {}

  // Set by the view before the dialog runs; the tables are the application's (none: no commands).
  int32_t m_printerClass = 0;
  std::string m_printerName;
  const CThermalPrinterTables* m_tables = nullptr;

  // What the window shows: the printer's name, the command names in table order with the selected one
  // (-1 none), the custom command's text with its caret or selection (in characters), and which controls are
  // enabled.
  std::string m_printerText;
  std::vector<std::string> m_commands;
  int32_t m_selection = -1;
  std::string m_customText;
  size_t m_selectionStart = 0, m_selectionEnd = 0;
  bool m_commandsEnabled = true, m_customEnabled = false;
  // Raised when the custom command edit is to take the focus.
  bool m_focusCustom = false;

  bool OnInitDialog();
  void OnSelchangeCommand(int32_t selection);
  void OnSendCommand();
  void OnInsertSpecialChar();

  // The custom command as the printer takes it: each "[[NAME]]" of a control character its byte, every other
  // letter its Windows-1252 byte; nothing, with the first letter the code page lacks in *refused, when a letter
  // cannot be sent.
  static std::optional<Bytes> CommandBytes(std::string_view text, std::string* refused);
  // One command block with the bytes cut to what the block holds.
  static void SendEscapeBlock(int32_t function, EscapeSink* sink, BytesView bytes);
  // Announces the job, sends the command inside a one-page document named after the command, and closes the
  // job.
  void SendCommands(const std::string& commandName, BytesView command);

 private:
  std::string SelectedName() const;
  void EnableCustom();
  PrinterOpener m_currentPrinter;
};

}  // namespace zt
