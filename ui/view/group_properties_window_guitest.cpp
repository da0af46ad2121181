// Properties on a group in a design view under a display: the dialog lists the members as a tree (nested groups
// nested, RFID and facing marks as "Object"), a double click opens a member's own sheet, and only Close
// recomputes the group's box. Leaves "group_properties.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/treectrl.h>
#include <wx/wx.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pages/sheet/object_sheet_builder.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_test_toolkit_testing.h"
#include "ui/view/design_canvas_testing.h"
#include "ui/view/group_properties_window.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::WaitFor;

// Appends a member owned by the group. The returned pointer stays valid when more members are
// added, because the vector moves the unique_ptrs and not the objects. Each member is 500 wide, so
// left alone decides how far right it reaches: 3000 ends at 3500.
CLabelObject* AddMember(CLabelObject& group, int32_t kind, int32_t left) {
  group.children.push_back(std::make_unique<CLabelObject>());
  CLabelObject* member = group.children.back().get();
  member->kind = kind;
  member->left = left, member->top = -1000, member->width = 500, member->height = -500;
  return member;
}

// Rows of the tree as "depth:text", in display order.
void CollectRows(wxTreeCtrl& tree, wxTreeItemId parent, int depth, std::vector<std::string>& rows) {
  wxTreeItemIdValue cookie;
  // Depth first, a row before its children; parent itself gives no row. Called with the hidden
  // root and depth 0, the group's own item becomes "0:Group". The cookie is local to the call, so
  // the recursion does not disturb the walk of the level above.
  for (wxTreeItemId item = tree.GetFirstChild(parent, cookie); item.IsOk(); item = tree.GetNextChild(parent, cookie)) {
    rows.push_back(std::to_string(depth) + ":" + tree.GetItemText(item).utf8_string());
    CollectRows(tree, item, depth + 1, rows);
  }
}

wxTreeItemId FindRow(wxTreeCtrl& tree, wxTreeItemId parent, const wxString& text) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tree.GetFirstChild(parent, cookie); item.IsOk(); item = tree.GetNextChild(parent, cookie)) {
    // An item is tested before its children and the first match wins: "Group" gives the outer
    // group, "Object" the first of the two. An invalid id means no match.
    if (tree.GetItemText(item) == text) return item;
    if (wxTreeItemId found = FindRow(tree, item, text); found.IsOk()) return found;
  }
  return wxTreeItemId();
}

// Dark pixels of the shot inside a rectangle given in the dialog's client coordinates.
int DarkPixels(const wxImage& shot, const wxRect& area) {
  // Dark means the three channels add up to less than 300: grey 90 gives 270 and counts, grey 110
  // gives 330 and does not.
  int n = 0;
  for (int y = std::max(area.y, 0); y < area.GetBottom() && y < shot.GetHeight(); ++y)
    for (int x = std::max(area.x, 0); x < area.GetRight() && x < shot.GetWidth(); ++x)
      n += shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y) < 300;
  return n;
}

TEST(GroupPropertiesWindowTest, ListsTheMembersOpensTheirSheetsAndOnlyCloseRecomputesTheBox) {
  testing::WindowTestToolkit toolkit;
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  // Done before the dialogs open, since the second script step waits for a member's sheet.
  InstallObjectSheets();

  struct Case {
    const char* name;
    bool close;  // "Close", else Escape
    int32_t groupWidth;
  };
  // The members reach from 1000 to 3500, as the line starts at 3000 and is 500 wide, so Close
  // shrinks the box to 2500. Escape leaves the 3000 set below.
  const Case cases[] = {{"Close", true, 2500}, {"Escape", false, 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::DesignCanvas f({.title = "group"});
    LabelState& label = f.view.State();
    label.objects.push_back(std::make_unique<CLabelObject>());
    CLabelObject& group = *label.objects.back();
    group.kind = kindGroup;
    // A box wider than its members, so that a recomputation shows.
    group.left = 1000, group.top = -1000, group.width = 3000, group.height = -500;
    AddMember(group, kindRectangle, 1000);
    // An empty slot among the members: it must give no row, and the members after it must still be
    // listed.
    group.children.push_back(nullptr);
    CLabelObject* inner = AddMember(group, kindGroup, 2000);
    AddMember(*inner, kindRfid, 2000);
    AddMember(*inner, kindFim, 3000);
    AddMember(group, kindLine, 3000);

    std::vector<std::string> rows;
    std::vector<std::string> unshownRows;
    std::string hint;
    std::vector<int> darkPerRow;
    bool sheetShown = false;
    testing::ModalWatchdog watchdog;
    // Three steps in the order the windows come up: the group's dialog, the rectangle's sheet over
    // it, then the group's dialog once the sheet has closed.
    testing::ModalScript script({
        testing::OnDialog("Properties", 5,
                          [&](wxDialog& d) {
                            auto* tree = dynamic_cast<wxTreeCtrl*>(d.FindWindow(CGroupPropertiesWindow::kTreeId));
                            ASSERT_NE(tree, nullptr);
                            auto* label = dynamic_cast<wxStaticText*>(d.FindWindow(CGroupPropertiesWindow::kHintId));
                            hint = label ? label->GetLabel().utf8_string() : "";
                            CollectRows(*tree, tree->GetRootItem(), 0, rows);
                            // The nested group starts closed; open it to see every row.
                            tree->ExpandAll();
                            // Each row's text in the shot, or the row missing from the tree's layout.
                            auto measure = [&](const wxImage& shot) {
                              unshownRows.clear();
                              darkPerRow.clear();
                              // The item rectangles are relative to the tree and the shot to the
                              // dialog: a tree at screen (110, 150) in a dialog at (100, 120)
                              // needs an offset of (10, 30).
                              const wxPoint origin = tree->GetScreenPosition() - d.GetScreenPosition();
                              for (const char* text : {"Group", "Rectangle", "Object", "Line"}) {
                                wxRect area;
                                const wxTreeItemId item = FindRow(*tree, tree->GetRootItem(), text);
                                // GetBoundingRect returns false for an item that is not visible;
                                // true as the last argument limits the rectangle to the text.
                                if (!item.IsOk() || !tree->GetBoundingRect(item, area, true)) {
                                  unshownRows.push_back(text);
                                  continue;
                                }
                                area.Offset(origin);
                                darkPerRow.push_back(DarkPixels(shot, area));
                              }
                            };
                            // The tree lays out the opened rows when the loop is idle, and paints them after.
                            EXPECT_TRUE(WaitFor("every row's text on the screen", [&] {
                              const wxImage shot = testing::WindowImage(d);
                              if (!shot.IsOk()) return false;
                              measure(shot);
                              return unshownRows.empty() &&
                                     std::all_of(darkPerRow.begin(), darkPerRow.end(), [](int n) { return n > 10; });
                            }));
                            const wxImage shot = testing::WindowImage(d, c.close ? "group_properties.png" : "");
                            ASSERT_TRUE(shot.IsOk());
                            // Measured again so that the counts checked after the dialog belong to
                            // this shot.
                            measure(shot);
                            const wxTreeItemId rectangle = FindRow(*tree, tree->GetRootItem(), "Rectangle");
                            tree->SelectItem(rectangle);
                            wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, tree, rectangle);
                            // Queued rather than processed here: the handler opens the sheet
                            // modally and would keep this step from returning. The queue takes
                            // ownership, hence the clone of the local event.
                            tree->GetEventHandler()->QueueEvent(activate.Clone());
                          }),
        testing::OnDialog("Rectangle Properties", 5,
                          [&](wxDialog& d) {
                            sheetShown = true;
                            testing::Press(d, wxID_CANCEL);
                          }),
        testing::OnDialog("Properties", 3,
                          [&](wxDialog& d) {
                            if (c.close) return testing::Press(d, wxID_OK);
                            auto* escape = new wxKeyEvent(wxEVT_CHAR_HOOK);
                            escape->m_keyCode = WXK_ESCAPE;
                            // Sent to the dialog itself, whose key hook answers Escape with
                            // wxID_CANCEL; the queue deletes the event.
                            d.GetEventHandler()->QueueEvent(escape);
                          }),
    });
    // Returns once the third step has closed the dialog, so the locals filled by the steps are
    // complete from here on.
    f.view.ShowObjectProperties(&group);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(hint, "Double click an object to edit its properties");
    EXPECT_EQ(rows, (std::vector<std::string>{"0:Group", "1:Rectangle", "1:Group", "2:Object", "2:Object", "1:Line"}));
    EXPECT_TRUE(unshownRows.empty());
    for (int dark : darkPerRow) EXPECT_GT(dark, 10) << "each row's text is on the screen";
    EXPECT_TRUE(sheetShown);
    EXPECT_EQ(group.width, c.groupWidth);
    f.doc.SetModifiedFlag(false);
  }
}

}  // namespace
}  // namespace zt
