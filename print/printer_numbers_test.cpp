// Printer Number Setup over the application's table: proposals, the range and duplicate rules, editing an entry
// in place, and OK against Cancel.
#include "print/printer_numbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"

namespace zt {
namespace {

// Stands for the application's two lists; names[i] belongs to numbers[i].
struct Table {
  std::vector<std::string> names;
  std::vector<int> numbers;
};

// The dialog keeps pointers to the table's vectors, so the table has to outlive it. OnInitDialog
// is called here because the working copy is empty until then.
CPrinterNumberDlg MakeDialog(Table& table) {
  CPrinterNumberDlg dlg(&table.names, &table.numbers);
  // Fixed printers replace the installed ones, so the results do not depend on the machine. "PDF"
  // differs in case from "pdffile" and is only its beginning, which tests both sides of the match.
  dlg.m_listPrinters = [] { return std::vector<std::string>{"Zebra", "office-laser", "pdffile"}; };
  dlg.m_currentPrinter = [] { return std::string("PDF"); };
  dlg.OnInitDialog();
  return dlg;
}

// Plays the entry dialog: init, then type name and number, then OK (answers whether OK closed it).
struct EntryPlay {
  std::string name, number;
  // Proposals start at 1, so -100 left in place shows that the entry dialog never ran.
  int proposed = -100;
  std::string shownName, shownNumber;
  bool closed = false;
};

// Each case plays one entry dialog and checks what it showed at first, whether it was accepted and
// what became of the table.
TEST(PrinterNumbers, AddEditAndTheirRules) {
  struct Case {
    std::string name;
    Table table;
    bool edit;  // edit entry 0, else add
    std::string typedName, typedNumber;
    int proposed;
    std::string shownName, shownNumber;
    std::string message;  // title of the refusal, "" when accepted
  };
  // The edit cases show that the proposal is computed but not displayed: with 4 and 9 in the table
  // it is 10, while the edit shows the entry's own 4.
  const std::vector<Case> cases = {
      {"first add proposes 1 and the current printer", {}, false, "pdffile", "1", 1, "pdffile", "1", ""},
      {"with 3 and 7 it proposes 8", {{"a", "b"}, {3, 7}}, false, "Zebra", "8", 8, "pdffile", "8", ""},
      {"10000 accepted", {}, false, "Zebra", "10000", 1, "pdffile", "1", ""},
      {"10001 refused", {}, false, "Zebra", "10001", 1, "pdffile", "1", "Invalid Printer Number"},
      {"0 refused", {}, false, "Zebra", "0", 1, "pdffile", "1", "Invalid Printer Number"},
      {"not a number refused", {}, false, "Zebra", "x", 1, "pdffile", "1", "Invalid Printer Number"},
      {"number taken", {{"a"}, {5}}, false, "Zebra", "5", 6, "pdffile", "6", "Duplicate Printer Number"},
      {"name taken", {{"Zebra"}, {5}}, false, "Zebra", "6", 6, "pdffile", "6", "Duplicate Printer Name"},
      {"names differing in case", {{"zebra"}, {5}}, false, "Zebra", "6", 6, "pdffile", "6", ""},
      {"an uninstalled name", {}, false, "far-away-queue", "2", 1, "pdffile", "1", ""},
      {"empty name refused", {}, false, "  ", "2", 1, "pdffile", "1", "Invalid Printer Name"},
      {"edit keeps its own number", {{"Zebra", "b"}, {4, 9}}, true, "office-laser", "4", 10, "Zebra", "4", ""},
      {"edit keeps its own printer", {{"Zebra", "b"}, {4, 9}}, true, "Zebra", "12", 10, "Zebra", "4", ""},
      {"edit onto another's number",
       {{"Zebra", "b"}, {4, 9}},
       true,
       "Zebra",
       "9",
       10,
       "Zebra",
       "4",
       "Duplicate Printer Number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dialog gets a copy, so c.table keeps the starting values for the comparisons below.
    Table table = c.table;
    CPrinterNumberDlg dlg = MakeDialog(table);
    CRecordingMessages messages;
    ScopedUserMessages scope(messages);
    EntryPlay play;
    // The runner must be in place before OnAdd or OnEdit is called, since both open the entry
    // dialog through RunDialog.
    CScopedDialogRunner<CAddPrinterNumDlg> runner([&](CAddPrinterNumDlg& entry) {
      entry.OnInitDialog();
      play.proposed = entry.m_proposedNumber;
      play.shownName = entry.m_printerText;
      play.shownNumber = entry.m_numberText;
      entry.m_printerText = c.typedName;
      entry.m_numberText = c.typedNumber;
      // The result of OnOK is recorded and also returned as the dialog's answer, so a refused
      // entry ends here as if it had been cancelled.
      return play.closed = entry.OnOK();
    });
    const bool changed = c.edit ? dlg.OnEdit(0) : dlg.OnAdd();
    EXPECT_EQ(play.proposed, c.proposed);
    EXPECT_EQ(play.shownName, c.shownName);
    EXPECT_EQ(play.shownNumber, c.shownNumber);
    EXPECT_EQ(changed, c.message.empty());
    if (c.message.empty()) {
      ASSERT_TRUE(messages.shown.empty());
      // A new entry is appended at the end, while an edited one keeps its place at index 0.
      const int at = c.edit ? 0 : dlg.Count() - 1;
      EXPECT_EQ(dlg.Names()[at], c.typedName);
      EXPECT_EQ(dlg.Numbers()[at], std::stoi(c.typedNumber));
    } else {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].title, c.message);
      // A refusal must leave the working copy unchanged too.
      EXPECT_EQ(dlg.Names(), c.table.names);
    }
    // Nothing reaches the application before OK.
    EXPECT_EQ(table.names, c.table.names);
    EXPECT_EQ(table.numbers, c.table.numbers);
  }
}

// The same edits are made twice, and only the first round calls OnOK. Cancel has no handler of its
// own: leaving out OnOK is what discards the working copy.
TEST(PrinterNumbers, OkWritesTheTableCancelLeavesIt) {
  for (bool ok : {true, false}) {
    Table table{{"Zebra"}, {3}};
    CPrinterNumberDlg dlg = MakeDialog(table);
    int next = 20;
    CScopedDialogRunner<CAddPrinterNumDlg> runner([&](CAddPrinterNumDlg& entry) {
      entry.OnInitDialog();
      entry.m_printerText = "queue" + std::to_string(next);
      // The number is raised only after the name has used it, so the first entry is "queue20" with
      // 20 and the second "queue21" with 21.
      entry.m_numberText = std::to_string(next++);
      return entry.OnOK();
    });
    EXPECT_TRUE(dlg.OnAdd());
    EXPECT_TRUE(dlg.OnAdd());
    // Index 0 is the original Zebra, so the two added entries remain.
    EXPECT_TRUE(dlg.OnRemove(0));
    // Two entries are left, so index 5 is past the end; it and -1 must be refused without a
    // change.
    EXPECT_FALSE(dlg.OnRemove(5));
    EXPECT_FALSE(dlg.OnEdit(-1));
    if (ok) dlg.OnOK();
    if (ok) {
      EXPECT_EQ(table.names, (std::vector<std::string>{"queue20", "queue21"}));
      EXPECT_EQ(table.numbers, (std::vector<int>{20, 21}));
    } else {
      EXPECT_EQ(table.names, std::vector<std::string>{"Zebra"});
      EXPECT_EQ(table.numbers, std::vector<int>{3});
    }
  }
}

}  // namespace
}  // namespace zt
