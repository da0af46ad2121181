// The data viewer's window over a database file: a read-only record locks every column and offers no new row;
// otherwise a value typed into the grid reaches the file. Leaves view_data_readonly.png in the working folder.
#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/wx.h>

#include <memory>

#include "database/access_database_creation.h"
#include "database/view_data.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "testsupport/temp_folder.h"
#include "ui/database/view_data_window.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

using testing::After;
using testing::ModalScript;
using testing::Press;

// The setup, the viewer and the read-back all build their source here, so the three are sure to
// name the same file. The path goes in as it stands, between Dbq= and the next semicolon, and the
// user and password stay empty.
std::string AccessSource(const std::string& path) {
  return "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";Uid=;Pwd=;";
}

// Reads the table over a connection of its own, so the check sees what the file holds and not what
// the grid shows. Rows 5 and 7 come back as "Bolt=5,Nut=7". A failed open or query gives "?",
// which can't be mistaken for the empty string of a table without rows.
std::string Quantities(const std::string& path) {
  CAdoDatabase db;
  CAdoRecordset rs(&db);
  std::string out;
  if (!db.Open(AccessSource(path)) || !rs.Open("SELECT Name || '=' || Qty FROM Table1 ORDER BY rowid", 1)) return "?";
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
    std::string v;
    rs.GetFieldText(0, v);
    out += (out.empty() ? "" : ",") + v;
  }
  return out;
}

TEST(ViewDataWindow, ReadOnlyLocksEveryColumnOtherwiseTypedValuesReachTheFile) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  testing::TempFolder folder;
  const std::string path = folder / "stock.mdb";
  ASSERT_TRUE(CreateAccessDatabase(path, "Table1", {{"h", "h", "h"}, {"Name", "Text", "40"}, {"Qty", "Integer", ""}},
                                   "none", "Note"));
  {
    CAdoDatabase db;
    // The access is chosen before Open, as this connection inserts rows; Quantities only reads and
    // leaves it unset. The block ends the connection's life before a viewer opens the file.
    db.SetAccess(SourceAccess::kReadWrite);
    ASSERT_TRUE(db.Open(AccessSource(path)));
    ASSERT_TRUE(db.Execute("INSERT INTO Table1 (Name, Qty) VALUES ('Bolt', 5), ('Nut', 7)"));
  }

  // The read-only pass comes first: both passes share one file, so the second one can count on
  // finding 5 and 7 still there.
  for (int32_t readOnly : {1, 0}) {
    SCOPED_TRACE(readOnly);
    CConnectionRecord record;
    record.readOnly = readOnly;
    CViewData view;
    view.SetSource(&record, 0, AccessSource(path), "", nullptr);
    // The script has to exist before RunViewDataDialog, which blocks in ShowModal until the second
    // step presses OK.
    ModalScript script({
        After(10,
              [&](wxDialog& shown) {
                auto* viewer = dynamic_cast<CViewDataWindow*>(&shown);
                ASSERT_NE(viewer, nullptr);
                wxGrid* grid = viewer->RecordGrid()->Grid();
                ASSERT_EQ(grid->GetNumberCols(), 2);
                EXPECT_NE(shown.FindWindow(1220)->GetLabel().Find(readOnly ? "ON" : "OFF"), wxNOT_FOUND);
                if (readOnly) {
                  EXPECT_FALSE(grid->IsEditable());
                  EXPECT_EQ(grid->GetNumberRows(), 2);  // no row for a new record
                  for (int c = 0; c < grid->GetNumberCols(); ++c) EXPECT_TRUE(grid->IsReadOnly(0, c)) << c;
                  EXPECT_TRUE(testing::WindowImage(shown, "view_data_readonly.png").IsOk());
                } else {
                  EXPECT_TRUE(grid->IsEditable());
                  // Two stored records plus the blank row for a new one.
                  EXPECT_EQ(grid->GetNumberRows(), 3);
                  // Row 1 is Nut and column 1 is Qty, so the file should then read Nut=8. The
                  // value goes to the grid's table directly, without a cell editor.
                  grid->SetCellValue(1, 1, "8");
                }
              }),
        After(5, [&](wxDialog& shown) { Press(shown, wxID_OK); }),
    });
    RunViewDataDialog(view);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(Quantities(path), readOnly ? "Bolt=5,Nut=7" : "Bolt=5,Nut=8");
  }
  for (const auto& m : messages.shown) ADD_FAILURE() << "unexpected message: " << m.text;
}

// A source that does not open is answered by its message alone: no empty View Data window after it.
TEST(ViewDataWindow, ASourceThatDoesNotOpenShowsNoWindow) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  testing::TempFolder folder;
  CConnectionRecord record;
  CViewData view;
  // Nothing creates the folder "gone", so the open has to fail.
  view.SetSource(&record, 0, AccessSource(folder / "gone/stock.mdb"), "", nullptr);
  std::string shown;
  // This step runs only if a dialog does appear: it notes the title for the check below and
  // cancels, so that the test fails instead of hanging.
  ModalScript script({[&](wxDialog& d) {
    shown = d.GetTitle().utf8_string();
    Press(d, wxID_CANCEL);
    return true;
  }});
  testing::ModalWatchdog watchdog;
  // False comes from Opened(), which is tested before ShowModal is reached.
  EXPECT_FALSE(RunViewDataDialog(view));
  EXPECT_EQ(shown, "") << "a window came up over a source that did not open";
  EXPECT_FALSE(messages.shown.empty()) << "nothing said why";
}

}  // namespace
}  // namespace zt
