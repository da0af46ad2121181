// File > Setup Database Connection with real windows: no links shows the expanded root; Add through the wizard
// on a two-table SQLite file gives an expanded link with its tables and fields; table, field and root items
// disable Remove; Remove twice deletes the right links; the Tool Box is refreshed only after changes. Leaves
// "connect_empty.png", "connect_wizard_records.png" and "connect_added.png" in the working folder.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "database/database_records_page.h"
#include "database/database_settings.h"
#include "platform/framework/property_sheet.h"
#include "resources/command_ids.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/framework/window_test_toolkit_testing.h"
#include "ui/view/design_canvas_testing.h"
#include "view/database_connect_dlg.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

using testing::WaitFor;

// Opening creates the file when it does not exist. The ASSERT macros need a void function and
// leave only this one, so a failure here is recorded but does not end the calling test.
void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_close(db);
}

// The tree's items depth first as "text" lines indented by two blanks a level, "+" after expanded ones.
std::string TreeText(wxTreeCtrl* tree) {
  std::string out;
  // A std::function, because the lambda has to call itself by name.
  std::function<void(const wxTreeItemId&, int)> walk = [&](const wxTreeItemId& item, int depth) {
    // A field three levels down, such as Id in Database > stock.mdb > Parts, gets six blanks.
    out += std::string(2 * depth, ' ') + tree->GetItemText(item).ToStdString() + (tree->IsExpanded(item) ? "+" : "") +
           "\n";
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
      walk(child, depth + 1);
  };
  // A tree without a root gives an empty string.
  if (tree->GetRootItem().IsOk()) walk(tree->GetRootItem(), 0);
  return out;
}

// Searches depth first and returns the first item with exactly this text, or an invalid id when
// there is none. The starting item itself counts and must be valid.
wxTreeItemId FindItem(wxTreeCtrl* tree, const wxTreeItemId& from, const std::string& text) {
  if (tree->GetItemText(from).ToStdString() == text) return from;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(from, cookie); child.IsOk(); child = tree->GetNextChild(from, cookie))
    if (wxTreeItemId found = FindItem(tree, child, text); found.IsOk()) return found;
  return {};
}

// Dark pixels (text, lines) the screen shows of the window once its pending painting is done, within `part` (in
// screen coordinates) when one is given.
int DarkPixelsShown(wxWindow& window, const wxRect& part = wxRect()) {
  const wxImage shot = testing::WindowImage(window);
  // An unreadable screen counts as nothing painted, so a caller that waits simply tries again.
  if (!shot.IsOk()) return 0;
  // The picture starts at the window's corner, so a part given in screen coordinates is shifted:
  // with the window at (100, 50), a part at (120, 90) begins at (20, 40). An empty part means the
  // whole window.
  const wxRect area = part.IsEmpty() ? wxRect(shot.GetSize())
                                     : wxRect(part.GetPosition() - window.GetScreenRect().GetPosition(), part.GetSize());
  int n = 0;
  // The limits are clamped to the picture, as a part may reach beyond it. A pixel is dark when its
  // three channels add up to less than 300: grey 90 gives 270 and counts, grey 120 gives 360 and
  // does not.
  for (int y = std::max(area.y, 0); y < area.GetBottom() && y < shot.GetHeight(); ++y)
    for (int x = std::max(area.x, 0); x < area.GetRight() && x < shot.GetWidth(); ++x)
      n += shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y) < 300;
  return n;
}

// Sends the button's event straight to its handlers, without mouse or focus. They have finished
// when this returns, so the result can be checked on the next line.
void Click(wxWindow* button) {
  wxCommandEvent press(wxEVT_BUTTON, button->GetId());
  press.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(press);
}

class ConnectWindowTest : public ::testing::Test {
 protected:
  // The command runs a modal dialog and returns only after it has closed, so the script that
  // operates the dialog has to exist before this call.
  void RunSetupCommand() { EXPECT_TRUE(f.view.OnCmdMsg(ID_FILE_SETUP_DATABASE_CONNECTION, nullptr)); }
  // Declared before the view's fixture, so it is constructed first and destroyed last.
  testing::WindowTestToolkit toolkit;
  testing::DesignViewFixture f;
};

constexpr const char* kTitle = "Database Connection Setup";

// The script's steps follow the user: the empty connection window, the wizard's first page, its
// records page, and the connection window again. A step returns false while the dialog or page it
// wants is not there yet, and true once its part is done.
TEST_F(ConnectWindowTest, AddThroughTheWizardShowsTheNewLinkAndItsFields) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  const std::string path = toolkit.temp / "stock.mdb";
  RunSql(path, "CREATE TABLE Parts (Id INTEGER, Name TEXT); CREATE TABLE Stock (Bin TEXT);");
  // Kept outside the steps: the first one finds the tree and the last one uses it again, as the
  // connection window stays open beneath the wizard.
  wxTreeCtrl* tree = nullptr;
  testing::ModalScript script({
      [&](wxDialog& d) {
        if (d.GetTitle() != kTitle) return false;
        tree = dynamic_cast<wxTreeCtrl*>(d.FindWindow(kIdcDcTree));
        EXPECT_TRUE(tree);
        if (!tree) return true;
        // The root is expanded, but a tree control shows no open state on an item without children.
        EXPECT_EQ(TreeText(tree), "Database\n");
        EXPECT_FALSE(d.FindWindow(kIdcDcRemove)->IsEnabled());
        EXPECT_TRUE(testing::ShownAndActive(&d));
        wxWindow* close = d.FindWindow(wxID_OK);
        // More than ten dark pixels mean that the label has been drawn, not just an empty button,
        // so the picture saved next is worth looking at.
        EXPECT_TRUE(WaitFor("the Close button painted", [&] { return DarkPixelsShown(*close) > 10; }));
        testing::WindowImage(d, "connect_empty.png");
        // Add by its mnemonic, as a user of the keyboard reaches it.
        wxUIActionSimulator().Char('a', wxMOD_ALT);
        return true;
      },
      [&](wxDialog& d) {
        if (d.GetTitle() != "Database Properties") return false;
        wxChoice* kind = nullptr;
        wxTextCtrl* file = nullptr;
        EXPECT_TRUE(WaitFor("the source kind and file name on the wizard's first page", [&] {
          // Both controls are looked up afresh on each try, because the page may still be under
          // construction.
          kind = dynamic_cast<wxChoice*>(d.FindWindow(kIdcDsSourceKind));
          file = dynamic_cast<wxTextCtrl*>(d.FindWindow(kIdcDsFileName));
          return kind && file && kind->IsShownOnScreen();
        }));
        if (!kind || !file) return true;
        kind->SetSelection(DatabaseSettingsPS::ListIndexFromKind(connectionAccess));
        // SetSelection sends no event, so the page would not learn of the new kind; the test sends
        // the one a user's choice would cause.
        wxCommandEvent chosen(wxEVT_CHOICE, kIdcDsSourceKind);
        chosen.SetEventObject(kind);
        chosen.SetInt(kind->GetSelection());
        kind->GetEventHandler()->ProcessEvent(chosen);
        file->SetValue(path);
        testing::Press(d, kSheetWizardNext);
        return true;
      },
      [&](wxDialog& d) {
        auto* available = dynamic_cast<wxListCtrl*>(d.FindWindow(kIdcDrAvailable));
        // This page is recognised by its list and not by a title. Two entries are needed, one for
        // each table created above, before anything can be selected.
        if (!available || !available->IsShownOnScreen() || available->GetItemCount() < 2) return false;
        // Both rows are selected so that a single press of Add moves them together.
        for (long i = 0; i < available->GetItemCount(); ++i)
          available->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        Click(d.FindWindow(kIdcDrAdd));
        auto* toUse = dynamic_cast<wxListCtrl*>(d.FindWindow(kIdcDrToUse));
        wxWindow* finish = d.FindWindow(kSheetWizardFinish);
        EXPECT_TRUE(WaitFor("both tables in the list to use and Finish shown", [&] {
          return toUse && toUse->GetItemCount() == 2 && finish && finish->IsShownOnScreen();
        }));
        if (finish) {
          EXPECT_TRUE(WaitFor("the Finish button painted", [&] { return DarkPixelsShown(*finish) > 10; }));
        }
        EXPECT_EQ(toUse ? toUse->GetItemCount() : 0, 2);
        EXPECT_TRUE(finish && finish->IsShown());
        testing::WindowImage(d, "connect_wizard_records.png");
        testing::Press(d, kSheetWizardFinish);
        return true;
      },
      [&](wxDialog& d) {
        // The title alone would also fit the window as first opened; a direct child under the root
        // shows that the wizard has delivered its link.
        if (d.GetTitle() != kTitle || !tree || tree->GetChildrenCount(tree->GetRootItem(), false) == 0) return false;
        // The root and the link are open, while the tables carry no plus sign: their fields exist
        // but are folded away.
        const std::string added =
            "Database+\n"
            "  stock.mdb+\n"
            "    Parts\n"
            "      Id\n"
            "      Name\n"
            "    Stock\n"
            "      Bin\n";
        const wxTreeItemId link = FindItem(tree, tree->GetRootItem(), "stock.mdb");
        // The tree lays its rows out when the loop is idle, so whether the link is in view shows only then.
        auto linkRow = [&] {
          wxRect row;
          // Asks for the rectangle of the text only. While the row is not laid out or out of view
          // the result is empty, and the wait goes on.
          if (!link.IsOk() || !tree->GetBoundingRect(link, row, true)) return wxRect();
          return wxRect(tree->ClientToScreen(row.GetPosition()), row.GetSize());
        };
        EXPECT_TRUE(WaitFor("the new link's name on the screen in the connection window", [&] {
          // The test for an empty row has to come before the pixel count, since DarkPixelsShown
          // takes an empty part as the whole window and would count other rows' text.
          return TreeText(tree) == added && tree->IsVisible(link) && !linkRow().IsEmpty() &&
                 DarkPixelsShown(*tree, linkRow()) > 10;
        }));
        EXPECT_EQ(TreeText(tree), added);
        EXPECT_TRUE(link.IsOk() && tree->IsVisible(link));
        testing::WindowImage(d, "connect_added.png");
        wxWindow* remove = d.FindWindow(kIdcDcRemove);
        // A link, a table, a field, the link again and the root: the second visit to the link
        // shows that Remove comes back after it has been disabled.
        const struct {
          const char* item;
          bool enabled;
        } picks[] = {{"stock.mdb", true}, {"Parts", false}, {"Id", false}, {"stock.mdb", true}, {"Database", false}};
        for (const auto& pick : picks) {
          const wxTreeItemId item = FindItem(tree, tree->GetRootItem(), pick.item);
          EXPECT_TRUE(item.IsOk()) << pick.item;
          if (!item.IsOk()) continue;
          // Also unfolds the parents, which Id needs as it lies under the closed Parts.
          tree->EnsureVisible(item);
          tree->SelectItem(item);  // tells the window at once
          EXPECT_EQ(remove->IsEnabled(), pick.enabled) << pick.item;
        }
        // Cancel closes, and keeps what was added.
        testing::Press(d, wxID_CANCEL);
        return true;
      },
  });
  RunSetupCommand();
  EXPECT_TRUE(script.Finished());
  // An ASSERT and not an EXPECT, because the next line reads the first element.
  ASSERT_EQ(f.view.State().links.size(), 1u);
  EXPECT_EQ(f.view.State().links[0]->tableList, (std::vector<std::string>{"Parts", "Stock"}));
  ASSERT_EQ(f.environment.toolboxDatabaseUpdates.size(), 1u);
  EXPECT_EQ(f.environment.toolboxDatabaseUpdates[0].second, 1);
}

// The links are put straight into the view's state, so no wizard is involved. The same view goes
// through two runs of the dialog: one without changes, then one with two removals.
TEST_F(ConnectWindowTest, RemoveTwiceDeletesTheLinksItShowsAndCloseWithoutChangeLeavesTheToolBox) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  for (const char* name : {"a.mdb", "b.mdb", "c.mdb"}) {
    auto link = std::make_unique<CDatabaseLink>();
    link->record.kind = connectionAccess;
    link->record.filePath = std::string("/data/") + name;
    link->tableList = {"T"};
    f.view.State().links.push_back(std::move(link));
  }
  // Only opens the window and presses Close, so that the update count is known to be zero before
  // the second run.
  testing::ModalScript untouched({[&](wxDialog& d) {
    if (d.GetTitle() != kTitle) return false;
    testing::Press(d, wxID_OK);
    return true;
  }});
  RunSetupCommand();
  EXPECT_TRUE(untouched.Finished());
  EXPECT_TRUE(f.environment.toolboxDatabaseUpdates.empty()) << "nothing changed, the Tool Box is left alone";

  testing::ModalScript script({[&](wxDialog& d) {
    if (d.GetTitle() != kTitle) return false;
    auto* tree = dynamic_cast<wxTreeCtrl*>(d.FindWindow(kIdcDcTree));
    wxWindow* remove = d.FindWindow(kIdcDcRemove);
    // The second removal is the telling one: once b.mdb is gone, c.mdb has moved from index 2 to
    // index 1, so a removal that went by the old positions would miss it.
    for (const char* name : {"b.mdb", "c.mdb"}) {
      // Searched for again in each round, as an item id found before a removal may no longer be
      // valid after it.
      const wxTreeItemId item = FindItem(tree, tree->GetRootItem(), name);
      EXPECT_TRUE(item.IsOk()) << name;
      if (!item.IsOk()) continue;
      tree->SelectItem(item);  // tells the window at once, as Click does the button
      EXPECT_TRUE(remove->IsEnabled());
      Click(remove);
    }
    // Only the link that was not touched is left, with its table still below it.
    EXPECT_EQ(TreeText(tree), "Database+\n  a.mdb\n    T\n");
    // Leaves through Cancel on purpose: the checks below show that the removals hold all the same.
    testing::Press(d, wxID_CANCEL);
    return true;
  }});
  RunSetupCommand();
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(f.view.State().links.size(), 1u);
  EXPECT_EQ(f.view.State().links[0]->record.filePath, "/data/a.mdb");
  // Two removals in one run of the dialog make one update, and the run without changes added none.
  EXPECT_EQ(f.environment.toolboxDatabaseUpdates.size(), 1u);
}

}  // namespace
}  // namespace zt
