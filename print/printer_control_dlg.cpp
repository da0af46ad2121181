/*
 * Offers the command names of one printer class and sends the selected command, or one the user
 * typed, as a small print job. OnInitDialog has to run first, because it fills the list that the
 * selection indexes. Table commands and typed ones then take the same path: CommandBytes turns the
 * text into printer bytes and SendCommands wraps them in a document. A typed command that is
 * refused shows a message and sends nothing.
 */
#include "print/printer_control_dlg.h"

#include <algorithm>

#include "barcode/control_chars.h"
#include "model/insert_special_char_dlg.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/printing/pass_through_block.h"
#include "print/native/thermal_printer_tables.h"
#include "resources/strings.h"

namespace zt {

namespace {

// The document name travels in a fixed buffer of the print system.
constexpr size_t kDocumentNameRoom = 256;

}  // namespace

// An index outside the list, such as -1 for no selection, gives an empty name instead of a read
// past the vector.
std::string CPrinterControlDlg::SelectedName() const {
  if (m_selection < 0 || m_selection >= int32_t(m_commands.size())) return {};
  return m_commands[size_t(m_selection)];
}

// OnSendCommand makes the same comparison with string 320, so the edit is enabled for exactly the
// entry that sends its text.
void CPrinterControlDlg::EnableCustom() { m_customEnabled = SelectedName() == LoadProgramString(320); }

bool CPrinterControlDlg::OnInitDialog() {
  m_printerText = m_printerName;
  m_commands.clear();
  if (m_tables) {
    std::vector<const PrinterCommandEntry*> entries;
    m_tables->GetPrinterCommands(m_printerClass, &entries);
    for (const PrinterCommandEntry* entry : entries) m_commands.push_back(entry->name);
  }
  if (m_commands.empty()) {
    m_selection = -1;
    m_commandsEnabled = m_customEnabled = false;
    return true;
  }
  m_commandsEnabled = true;
  m_selection = 0;
  EnableCustom();
  return true;
}

void CPrinterControlDlg::OnSelchangeCommand(int32_t selection) {
  m_selection = selection;
  EnableCustom();
}

void CPrinterControlDlg::OnSendCommand() {
  const std::string name = SelectedName();
  if (name == LoadProgramString(320)) {
    std::string refused;
    // Trimming comes before the names are expanded, so typed blanks at the ends go but a trailing
    // "[[CR]]" is still sent.
    const std::optional<Bytes> bytes = CommandBytes(Trim(m_customText), &refused);
    if (!bytes) {
      ShowUserMessage("The letter \"" + refused +
                          "\" cannot be sent to the printer: its code page, Windows-1252, has no such letter.",
                      LoadProgramString(130), MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    // The limit counts converted bytes: 3069 letters and "[[ESC]]" make 3070 and pass.
    if (bytes->size() > kMaxCommand) {
      std::string message = LoadProgramString(645);
      const size_t at = message.find("%d");
      if (at != std::string::npos) message.replace(at, 2, std::to_string(bytes->size()));
      ShowUserMessage(message, LoadProgramString(130), MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    if (!bytes->empty()) SendCommands(name, *bytes);
    return;
  }
  if (!m_tables) return;
  const std::string command = m_tables->GetPrinterCommandText(m_printerClass, name);
  if (command.empty()) return;
  std::string refused;
  if (const std::optional<Bytes> bytes = CommandBytes(command, &refused)) SendCommands(name, *bytes);
}

std::optional<Bytes> CPrinterControlDlg::CommandBytes(std::string_view text, std::string* refused) {
  return Utf8ToCp1252(ExpandControlCharNames(text), refused);
}

void CPrinterControlDlg::OnInsertSpecialChar() {
  CInsertSpecialCharDlg picker;
  picker.m_symbology = CInsertSpecialCharDlg::kPrinterCommandList;
  if (RunDialog(picker) && picker.m_chosenCode >= 0) {
    const size_t length = static_cast<size_t>(CharacterCount(m_customText));
    // The two ends may come in either order or lie past the text, so they are sorted and clamped
    // first.
    const size_t start = std::min({m_selectionStart, m_selectionEnd, length});
    const size_t end = std::min(std::max(m_selectionStart, m_selectionEnd), length);
    const std::string inserted = "[[" + picker.m_chosenName + "]]";
    // Positions count characters but replace works on bytes. After two letters of two bytes each
    // and a "~", character 3 is byte 5.
    const size_t from = CharacterOffset(m_customText, static_cast<int>(start));
    m_customText.replace(from, CharacterOffset(m_customText, static_cast<int>(end)) - from, inserted);
    m_selectionStart = m_selectionEnd = start + static_cast<size_t>(CharacterCount(inserted));
  }
  m_focusCustom = true;
}

void CPrinterControlDlg::SendEscapeBlock(int32_t function, EscapeSink* sink, BytesView bytes) {
  if (!sink) return;
  sink->Send(MakeCommandBlock(function, bytes).Bytes());
}

void CPrinterControlDlg::SendCommands(const std::string& commandName, BytesView command) {
  if (!m_currentPrinter) return;
  const std::unique_ptr<PrinterDevice> device = m_currentPrinter();
  if (!device) return;
  EscapeSink& sink = device->Escapes();
  // The opening and closing blocks go outside the document; only the command text goes inside its
  // page.
  SendEscapeBlock(passthrough::fnCommandStart, &sink, BytesOf("1"));
  device->StartDoc(std::string(LeftBytes(commandName, kDocumentNameRoom - 1)));
  device->StartPage();
  SendEscapeBlock(passthrough::fnCommandText, &sink, command);
  device->EndPage();
  device->EndDoc();
  SendEscapeBlock(passthrough::fnCommandEnd, &sink, BytesOf("0"));
}

}  // namespace zt
