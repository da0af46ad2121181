/*
 * Checks the command job at two levels. The first tests call SendCommands and SendEscapeBlock
 * directly and look at the order of device calls and the bytes of each block. The later ones drive
 * the dialog's handlers through ControlFixture, which supplies a real command table, a recording
 * printer and recorded messages. No window opens: the picker is played by a scoped runner, and the
 * handlers are called in the order a user would cause.
 */
#include "print/printer_control_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/insert_special_char_dlg.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/printing/escape_sink_testing.h"
#include "platform/printing/golden_block_testing.h"
#include "print/native/thermal_printer_tables.h"

namespace zt {
namespace {

using testing::BlockInt32;
using testing::BlockText;
using testing::GoldenBlock;
using testing::RecordingEscapeSink;
using testing::RecordingPrinterDevice;

// The job deletes its device: this one reports to a recorder that the test keeps.
class ForwardingDevice final : public PrinterDevice {
 public:
  // The recorder is held by reference and has to outlive the device, which SendCommands destroys
  // when it returns.
  explicit ForwardingDevice(RecordingPrinterDevice& recorder) : m_recorder(recorder) {}
  EscapeSink& Escapes() override { return m_recorder.Escapes(); }
  void StartDoc(const std::string& name) override { m_recorder.StartDoc(name); }
  void StartPage() override { m_recorder.StartPage(); }
  void EndPage() override { m_recorder.EndPage(); }
  void EndDoc() override { m_recorder.EndDoc(); }

 private:
  RecordingPrinterDevice& m_recorder;
};

// The log shows the order of the calls and the golden blocks show their contents, so a block sent
// at the wrong moment and a wrong block both fail.
TEST(PrinterControl, ACommandJobAnnouncesSendsInsideADocumentAndCloses) {
  RecordingPrinterDevice recorder;
  CPrinterControlDlg dlg([&] { return std::make_unique<ForwardingDevice>(recorder); });
  dlg.SendCommands("Calibrate", BytesOf("~JC"));
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"escape", "StartDoc Calibrate", "StartPage", "escape", "EndPage",
                                                    "EndDoc", "escape"}));
  ASSERT_EQ(recorder.sink.sent.size(), 3u);
  // The number at offset 20 is the block's function: 1 opens the job, 0 carries the command text
  // and 2 closes the job.
  const GoldenBlock golden[3] = {
      GoldenBlock().I32(20, 1).I32(68, 3).Text("1"),
      GoldenBlock().I32(20, 0).I32(68, 3).Text("~JC"),
      GoldenBlock().I32(20, 2).I32(68, 3).Text("0"),
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    testing::ExpectSameBlock(recorder.sink.sent[i], golden[i]);
  }
}

TEST(PrinterControl, TheDocumentNameIsCutToItsBuffer) {
  RecordingPrinterDevice recorder;
  CPrinterControlDlg dlg([&] { return std::make_unique<ForwardingDevice>(recorder); });
  dlg.SendCommands(std::string(300, 'N'), BytesOf("~JC"));
  ASSERT_GE(recorder.log.size(), 2u);
  // Entry 0 of the log is the opening escape, so the document's name is in entry 1. Of the 300
  // letters, 255 are left.
  EXPECT_EQ(recorder.log[1], "StartDoc " + std::string(255, 'N'));
}

// An empty opener must be tested before it is called, and an opener that returns null must end the
// job before any block is sent.
TEST(PrinterControl, WithoutAPrinterOrAnApplicationNothingHappens) {
  CPrinterControlDlg noApplication;
  noApplication.SendCommands("Feed", BytesOf("~JF"));  // must not fail
  int opens = 0;
  CPrinterControlDlg noPrinter([&]() -> std::unique_ptr<PrinterDevice> {
    ++opens;
    return nullptr;
  });
  noPrinter.SendCommands("Feed", BytesOf("~JF"));
  EXPECT_EQ(opens, 1);
  CPrinterControlDlg::SendEscapeBlock(0, nullptr, BytesOf("~JF"));
}

// The block takes 3071 bytes, one more than the dialog accepts for a custom command, so text that
// passes the dialog's check is not cut here.
TEST(PrinterControl, ALongCommandTextIsCutTo3071Bytes) {
  RecordingEscapeSink sink;
  CPrinterControlDlg::SendEscapeBlock(0, &sink, BytesOf(std::string(4000, 'Z')));
  ASSERT_EQ(sink.sent.size(), 1u);
  EXPECT_EQ(BlockInt32(sink.sent[0], 1072), 3071);
  EXPECT_EQ(BlockText(sink.sent[0]), std::string(3071, 'Z'));
  // The text starts at offset 1076, so the byte after its 3071 letters is at 4147 and has to be
  // zero.
  EXPECT_EQ(sink.sent[0][1076 + 3071], 0);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// Sets up a dialog for printer class 2 whose jobs end in the recorder. The dialog points to the
// tables and its opener captures this fixture, so a copied fixture would still use the first one's
// members. Members are destroyed in reverse order, so the message scope ends before the recorder
// of messages it refers to.
struct ControlFixture {
  ControlFixture() : dlg([this] { return std::make_unique<ForwardingDevice>(recorder); }) {
    tables.BuildPrinterCommandTable();
    dlg.m_tables = &tables;
    dlg.m_printerClass = 2;
    dlg.m_printerName = "raw9100";
  }
  // The command texts the printer received, one per command job.
  std::vector<std::string> Sent() const {
    // Opening and closing blocks have functions 1 and 2 at offset 20 and are skipped, which leaves
    // one text for each job.
    std::vector<std::string> texts;
    for (const auto& block : recorder.sink.sent)
      if (BlockInt32(block, 20) == 0) texts.push_back(BlockText(block));
    return texts;
  }
  // Looking the entry up by name keeps the tests independent of its place in the list. A missing
  // name gives -1, which the dialog treats as no selection.
  int32_t IndexOf(const std::string& name) const {
    for (size_t i = 0; i < dlg.m_commands.size(); ++i)
      if (dlg.m_commands[i] == name) return int32_t(i);
    return -1;
  }
  CThermalPrinterTables tables;
  RecordingPrinterDevice recorder;
  CPrinterControlDlg dlg;
  CRecordingMessages messages;
  ScopedUserMessages scoped{messages};
};

// The custom edit must follow the selection both ways, on for the custom entry and off again for
// another. Class 9 has no commands, which must switch off both the list and the edit.
TEST(PrinterControlDialog, AClassListsItsCommandsWithTheFirstSelected) {
  ControlFixture f;
  ASSERT_TRUE(f.dlg.OnInitDialog());
  EXPECT_EQ(f.dlg.m_printerText, "raw9100");
  EXPECT_EQ(f.dlg.m_commands, (std::vector<std::string>{"FormFeed", "Reset Printer", "Print Test Page",
                                                        "Resynchronizes Supply", "Custom Command"}));
  EXPECT_EQ(f.dlg.m_selection, 0);
  EXPECT_TRUE(f.dlg.m_commandsEnabled);
  EXPECT_FALSE(f.dlg.m_customEnabled);
  f.dlg.OnSelchangeCommand(f.IndexOf("Custom Command"));
  EXPECT_TRUE(f.dlg.m_customEnabled);
  f.dlg.OnSelchangeCommand(1);
  EXPECT_FALSE(f.dlg.m_customEnabled);

  ControlFixture none;
  none.dlg.m_printerClass = 9;
  ASSERT_TRUE(none.dlg.OnInitDialog());
  EXPECT_TRUE(none.dlg.m_commands.empty());
  EXPECT_FALSE(none.dlg.m_commandsEnabled);
  EXPECT_FALSE(none.dlg.m_customEnabled);
}

TEST(PrinterControlDialog, SendCommandSendsTheTablesTextAsOneCommandJob) {
  ControlFixture f;
  f.dlg.OnInitDialog();
  // No selection is made first: OnInitDialog has already selected entry 0, FormFeed.
  f.dlg.OnSendCommand();
  EXPECT_EQ(f.recorder.log, (std::vector<std::string>{"escape", "StartDoc FormFeed", "StartPage", "escape", "EndPage",
                                                      "EndDoc", "escape"}));
  EXPECT_EQ(f.Sent(), std::vector<std::string>{"^FD"});
  // The dialog stays: a second command follows.
  f.dlg.OnSelchangeCommand(1);
  f.dlg.OnSendCommand();
  EXPECT_EQ(f.Sent().size(), 2u);

  ControlFixture class5;
  class5.dlg.m_printerClass = 5;
  class5.dlg.OnInitDialog();
  class5.dlg.OnSendCommand();
  // The literal is split because F is a hex digit and would otherwise be read as part of the \x02
  // escape.
  EXPECT_EQ(class5.Sent(), std::vector<std::string>{"\x02"
                                                    "F"});
}

TEST(PrinterControlDialog, CustomCommands) {
  struct Case {
    const char* name;
    std::string typed;
    bool sent;
    std::string text;
    std::string message;
  };
  // The euro sign and "[[128]]" both arrive as byte 0x80, one through the code page and one
  // through its number. Literals such as "\x81" "141" are split so that the digits are not taken
  // into the hex escape.
  const Case cases[] = {
      {"3070 characters are sent", std::string(3070, 'A'), true, std::string(3070, 'A'), ""},
      {"3071 are refused", std::string(3071, 'A'), false, "",
       "Cannot send a command more than 3070 characters! Your current command has 3071 characters"},
      {"a name counts as its character", std::string(3069, 'A') + "[[ESC]]", true, std::string(3069, 'A') + "\x1b", ""},
      {"blanks send nothing", "  \r\n\t ", false, "", ""},
      {"trimmed", "  ~JC\r\n", true, "~JC", ""},
      {"an unknown name stays", "[[NOSUCH]]A[[CR]]", true, "[[NOSUCH]]A\r", ""},
      {"letters of the printer's code page go as its bytes", "caf\u00E9 \u20AC[[128]]", true, "caf\xE9 \x80\x80", ""},
      {"what an escape was made of goes as its five bytes", "\u0081" "141\u0081", true, "\x81" "141\x81", ""},
      {"a letter beyond the code page is refused, named", "\u0141\u00F3d\u017A", false, "",
       "The letter \"\u0141\" cannot be sent to the printer: its code page, Windows-1252, has no such letter."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps blocks and messages of earlier cases out of the counts.
    ControlFixture f;
    f.dlg.OnInitDialog();
    f.dlg.OnSelchangeCommand(f.IndexOf("Custom Command"));
    f.dlg.m_customText = c.typed;
    f.dlg.OnSendCommand();
    // A case that sends nothing expects an empty list, which differs from a job with an empty
    // text.
    EXPECT_EQ(f.Sent(), c.sent ? std::vector<std::string>{c.text} : std::vector<std::string>{});
    if (c.message.empty()) {
      EXPECT_TRUE(f.messages.shown.empty());
    } else {
      ASSERT_EQ(f.messages.shown.size(), 1u);
      EXPECT_EQ(f.messages.shown[0].text, c.message);
      EXPECT_EQ(f.messages.shown[0].title, "Note");
      EXPECT_EQ(f.messages.shown[0].style, unsigned(MB_OK | MB_ICONEXCLAMATION));
      // A refusal leaves the typed text alone, so the user can correct it.
      EXPECT_EQ(f.dlg.m_customText, c.typed);
    }
  }
}

TEST(PrinterControlDialog, InsertSpecialCharPutsTheNameAtTheCaretAndFocusesTheEdit) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "Insert" : "Cancel");
    ControlFixture f;
    int32_t listed = -1;
    // This runs in place of the picker's window, and its result is what RunDialog returns to
    // OnInsertSpecialChar.
    CScopedDialogRunner<CInsertSpecialCharDlg> picker([&](CInsertSpecialCharDlg& d) {
      d.OnInitDialog();
      listed = int32_t(d.m_rows.size());
      d.m_selectedRow = 27;  // ESC
      if (ok) d.OnOK();
      return ok;
    });
    f.dlg.OnInitDialog();
    // Positions count letters, as the edit does.
    f.dlg.m_customText = "\u0141\u00F3~JAB";
    // Characters 3 to 5 are "JA", so the name replaces them and the "B" after them stays.
    f.dlg.m_selectionStart = 3, f.dlg.m_selectionEnd = 5;
    f.dlg.OnInsertSpecialChar();
    EXPECT_EQ(listed, 33);
    EXPECT_EQ(f.dlg.m_customText, ok ? "\u0141\u00F3~[[ESC]]B" : "\u0141\u00F3~JAB");
    // The edit takes the focus after Cancel as well.
    EXPECT_TRUE(f.dlg.m_focusCustom);
    if (ok) {
      // The caret lands behind the insertion: start 3 plus the 7 characters of "[[ESC]]" is 10.
      EXPECT_EQ(f.dlg.m_selectionStart, 10u);
    }
  }
}

}  // namespace
}  // namespace zt
