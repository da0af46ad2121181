// The designer's commands as a user reaches them, through the program's own main frame: Cut, Copy and Paste from
// the Edit menu and the keys, the Font Bar showing the selected text's face and size, File > New bringing the new
// label to the front, and the Tool Box listing the database fields of the label in front.
#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/combobox.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/toolbox_tree.h"
#include "model/database_link.h"
#include "model/label_doc.h"
#include "model/label_object.h"
#include "platform/framework/document.h"
#include "resources/command_ids.h"
#include "testsupport/sqlite_exec.h"
#include "ui/app/designer_session_testing.h"
#include "ui/framework/frame.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/stock/template_window.h"
#include "ui/view/label_canvas.h"
#include "view/label_view.h"

namespace zt {
namespace {

// The program's top window as the toolkit knows it. The check is an EXPECT because gtest's ASSERT
// macros return without a value and so do not compile in a function that returns one.
wxMDIParentFrame& MainWindow() {
  auto* window = wxDynamicCast(wxTheApp->GetTopWindow(), wxMDIParentFrame);
  EXPECT_NE(window, nullptr);
  return *window;
}

// The active view by the framework's own record, null when no label is open or the active view is
// of another class. ViewInFrontTab asks the toolkit instead; the File New tests compare both,
// since the two records can disagree.
CLabelView* ActiveView(CMDIFrameWnd& frame) {
  CMDIChildWnd* child = frame.MDIGetActive();
  return child ? dynamic_cast<CLabelView*>(child->GetActiveView()) : nullptr;
}

// Walks the window tree depth first, the window itself before its children. Hits are appended and
// the vector is not cleared, so callers start with an empty one.
template <class T>
void FindAll(wxWindow* window, std::vector<T*>& found) {
  if (auto* hit = dynamic_cast<T*>(window)) found.push_back(hit);
  for (wxWindow* child : window->GetChildren()) FindAll(child, found);
}

// The canvas that shows the view.
LabelCanvas* CanvasOf(CView* view) {
  std::vector<LabelCanvas*> canvases;
  FindAll(&MainWindow(), canvases);
  // Compares by identity, so the result belongs to exactly this view; a view without a canvas
  // gives null.
  for (LabelCanvas* canvas : canvases)
    if (canvas->View() == view) return canvas;
  return nullptr;
}

// The label window that the toolkit shows in front.
CView* ViewInFrontTab() {
  wxMDIChildFrame* child = MainWindow().GetActiveChild();
  if (!child) return nullptr;
  std::vector<LabelCanvas*> canvases;
  FindAll(child, canvases);
  // One label window must hold exactly one canvas. None or several give null, which cannot equal
  // the non-null view the tests compare with.
  return canvases.size() == 1 ? canvases[0]->View() : nullptr;
}

// A menu command as the menu bar sends it.
void ChooseMenu(uint32_t command) {
  wxCommandEvent event(wxEVT_MENU, WxIdFromCommand(command));
  event.SetEventObject(&MainWindow());
  // ProcessEvent runs the handler before it returns, so a caller can check the command's effect on
  // the next line, even when the command shows a modal dialog on the way.
  MainWindow().GetEventHandler()->ProcessEvent(event);
}

// Whether the menu item is enabled once its menu opens, as the user sees it.
bool MenuItemEnabled(uint32_t command) {
  wxMenu* menu = nullptr;
  // FindItem also fills in the menu that holds the item; the open event below has to name that
  // menu.
  wxMenuItem* item = MainWindow().GetMenuBar()->FindItem(WxIdFromCommand(command), &menu);
  EXPECT_NE(item, nullptr) << command;
  // EXPECT_NE records the failure but goes on, so a missing item has to be turned away here before
  // it is used.
  if (!item) return false;
  wxMenuEvent open(wxEVT_MENU_OPEN, 0, menu);
  open.SetEventObject(&MainWindow());
  // The item's state is read only after this event, because enabling is brought up to date when a
  // menu opens. Without it IsEnabled would report the state left from an earlier update.
  MainWindow().GetEventHandler()->ProcessEvent(open);
  return item->IsEnabled();
}

// Drops a Tool Box payload on the view as a finished drag would. It returns void so that the
// ASSERT macros can be used; a failure here ends this helper but not the calling step, which is
// why callers check the object count or the selection afterwards.
void DropToolboxItem(CLabelView& view, const std::string& payload) {
  LabelCanvas* canvas = CanvasOf(&view);
  ASSERT_NE(canvas, nullptr);
  const wxSize client = canvas->GetClientSize();
  // The payload goes over as bytes and a length, without the terminating zero. The point lies a
  // third of the way into the canvas: a client area of 900 x 600 is hit at (300, 200).
  ASSERT_TRUE(view.OnDrop({reinterpret_cast<const uint8_t*>(payload.data()), payload.size()}, client.x / 3,
                          client.y / 3));
}

// Exit must not stop on the question whether to save a changed label.
void LeaveUnmodified(CMDIFrameWnd& frame) {
  // Goes through all open labels, not just the active one, and passes over children that have no
  // document.
  for (const auto& child : frame.GetChildren())
    if (CDocument* doc = child->GetActiveDocument()) doc->SetModifiedFlag(false);
}

// Follows one text object through both routes: a drop makes 1, Edit > Paste 2, Ctrl+V 3, Ctrl+X 2
// and the last Ctrl+V 3 again. The steps share the view pointer, which the first one sets.
TEST(DesignerCommandsTest, CutCopyAndPasteFromTheEditMenuAndTheKeys) {
  testing::DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  CLabelApp app;
  CLabelView* view = nullptr;
  // Reads through the captured pointer at the time of the call, so it may be called only once the
  // first step has set view.
  auto count = [&] { return view->State().objects.size(); };
  session.RunSteps(app, {
                            [&](CMDIFrameWnd& frame) {
                              MainWindow().Raise();
                              view = ActiveView(frame);
                              ASSERT_NE(view, nullptr);
                              DropToolboxItem(*view, "Shape:TEXT;");
                              ASSERT_EQ(count(), 1u);
                              EXPECT_TRUE(MenuItemEnabled(ID_EDIT_COPY));
                              // Has to come before the Copy below: this check and the one after it
                              // together show that Copy is what enables Paste.
                              EXPECT_FALSE(MenuItemEnabled(ID_EDIT_PASTE)) << "nothing was copied yet";
                              ChooseMenu(ID_EDIT_COPY);
                              EXPECT_TRUE(MenuItemEnabled(ID_EDIT_PASTE)) << "Paste stays disabled after Copy";
                              ChooseMenu(ID_EDIT_PASTE);
                              EXPECT_EQ(count(), 2u) << "Edit > Paste added nothing";
                            },
                            [&](CMDIFrameWnd&) {
                              // The idle update has enabled the toolbar's Paste button too.
                              std::vector<wxAuiToolBar*> toolbars;
                              // Searches all toolbars, as the test does not know which one holds
                              // Paste. If none has the tool, the flag stays false and the check
                              // fails.
                              FindAll(&MainWindow(), toolbars);
                              bool pasteButton = false;
                              for (wxAuiToolBar* toolbar : toolbars)
                                if (toolbar->FindTool(WxIdFromCommand(ID_EDIT_PASTE)))
                                  pasteButton = toolbar->GetToolEnabled(WxIdFromCommand(ID_EDIT_PASTE));
                              EXPECT_TRUE(pasteButton);
                              // The keys, typed into the label window.
                              LabelCanvas* canvas = CanvasOf(view);
                              ASSERT_NE(canvas, nullptr);
                              // Typed keys go to the window with the focus, so the canvas must
                              // have it before the first key is pressed.
                              canvas->SetFocus();
                              ASSERT_TRUE(testing::FocusOn(canvas));
                              ASSERT_TRUE(testing::PressKey(canvas, 'v', wxMOD_CONTROL));
                              // Unlike ChooseMenu, a typed key takes effect only when its event is
                              // handled, so the count is waited for and not read at once.
                              EXPECT_TRUE(testing::WaitFor("Ctrl+V pasting", [&] { return count() == 3u; }))
                                  << count();
                              // The pasted object is selected: Ctrl+X takes it out, Ctrl+V brings it back.
                              ASSERT_EQ(view->State().selection.size(), 1u);
                              ASSERT_TRUE(testing::PressKey(canvas, 'x', wxMOD_CONTROL));
                              // The count must be seen to fall to 2 before Ctrl+V is typed.
                              // Otherwise a count of 3 afterwards could simply mean that the cut
                              // never happened.
                              EXPECT_TRUE(testing::WaitFor("Ctrl+X cutting", [&] { return count() == 2u; }))
                                  << count();
                              ASSERT_TRUE(testing::PressKey(canvas, 'v', wxMOD_CONTROL));
                              EXPECT_TRUE(testing::WaitFor("Ctrl+V pasting", [&] { return count() == 3u; }))
                                  << count();
                              // Every key's release has been handled: a second run of a command would show now.
                              EXPECT_EQ(count(), 3u) << "a key ran its command more than once";
                              // Copying, cutting and pasting must keep the kind: the dropped
                              // object was a text, so its copies are texts too.
                              for (const auto& o : view->State().objects) EXPECT_EQ(o->kind, kindText);
                            },
                            [&](CMDIFrameWnd& frame) { LeaveUnmodified(frame); },
                        });
  // The streamed part is evaluated only when the check fails, that is when a message exists, so
  // shown[0] is not touched on an empty list.
  EXPECT_TRUE(session.messages.shown.empty()) << session.messages.shown[0].text;
}

// The drop and the look at the Font Bar are separate steps, which lets the program bring its bars
// up to date with the new selection in between.
TEST(DesignerCommandsTest, TheFontBarShowsTheFaceAndSizeOfTheSelectedText) {
  testing::DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  CLabelApp app;
  CLabelView* view = nullptr;
  session.RunSteps(app, {
                            [&](CMDIFrameWnd& frame) {
                              MainWindow().Raise();
                              view = ActiveView(frame);
                              ASSERT_NE(view, nullptr);
                              DropToolboxItem(*view, "Shape:TEXT;");
                              ASSERT_EQ(view->State().selection.size(), 1u);
                              const CLabelObject& text = *view->State().objects[0];
                              // This and the next check pin down the defaults of a dropped text,
                              // from which the expected "Arial" and "16" below are taken. If a
                              // default changes, the test stops here and does not blame the Font
                              // Bar.
                              ASSERT_EQ(text.textFont.GetFaceName(), "Arial");
                              ASSERT_EQ(text.textFont.height, 16);
                            },
                            [&](CMDIFrameWnd& frame) {
                              // The lookup covers all windows of the program; the cast gives null
                              // both for a missing window and for one that is not a combo box.
                              auto* faces = dynamic_cast<wxComboBox*>(wxWindow::FindWindowById(kFaceListId));
                              auto* sizes = dynamic_cast<wxComboBox*>(wxWindow::FindWindowById(kSizeListId));
                              ASSERT_TRUE(faces && sizes);
                              EXPECT_TRUE(faces->IsShown());
                              EXPECT_TRUE(faces->IsEnabled());
                              EXPECT_EQ(faces->GetValue(), "Arial");
                              EXPECT_TRUE(sizes->IsEnabled());
                              EXPECT_EQ(sizes->GetValue(), "16");
                              LeaveUnmodified(frame);
                            },
                        });
}

// Checks the new label twice: right after the command, and again one step later, when delayed
// focus and activation events of the toolkit have had their turn and could have brought the first
// label back.
TEST(DesignerCommandsTest, FileNewBringsTheNewLabelToTheFront) {
  testing::DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  CLabelApp app;
  CView* first = nullptr;
  CView* added = nullptr;
  session.RunSteps(app, {
                            [&](CMDIFrameWnd& frame) {
                              MainWindow().Raise();
                              first = ActiveView(frame);
                              ASSERT_NE(first, nullptr);
                              // The user works in the first label: its window has the keys.
                              CanvasOf(first)->SetFocus();
                            },
                            [&](CMDIFrameWnd& frame) {
                              ChooseMenu(ID_FILE_NEW);
                              ASSERT_EQ(frame.GetChildren().size(), 2u);
                              // The newest child stands last in the frame's list, so back() is the
                              // label just made.
                              added = frame.GetChildren().back()->GetActiveView();
                              EXPECT_EQ(ActiveView(frame), added);
                            },
                            [&](CMDIFrameWnd& frame) {
                              // After the toolkit has handled what the new window brought about.
                              ASSERT_NE(added, nullptr);
                              EXPECT_EQ(ActiveView(frame), added) << "the program went back to the first label";
                              // ActiveView above covers the framework's record; this covers the
                              // tab the user sees, and the focus check below where typing goes.
                              EXPECT_EQ(ViewInFrontTab(), added) << "the new label's tab is not in front";
                              LabelCanvas* canvas = CanvasOf(added);
                              ASSERT_NE(canvas, nullptr);
                              EXPECT_EQ(wxWindow::FindFocus(), canvas) << "the keys still go to the first label";
                              EXPECT_EQ(frame.GetActiveDocument(), added->GetDocument());
                              EXPECT_EQ(frame.GetActiveDocument()->GetTitle(), "Zentagra2");
                            },
                        });
  EXPECT_TRUE(session.messages.shown.empty()) << session.messages.shown[0].text;
}

// As the user meets it: the stock picker asks for the new label's sheet first, and its window goes away before the
// label's does come to the front.
TEST(DesignerCommandsTest, FileNewThroughTheStockPickerBringsTheNewLabelToTheFront) {
  testing::DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  // Gives the stock picker its real window, so that a modal dialog opens and closes during File
  // New and the focus has to find its way to the new label afterwards.
  DialogRegistry().Register<CTemplateDlg>(RunTemplateDialog);
  // Start-up's picker is cancelled (the first label keeps the default sheet); File New's is answered with Create.
  testing::ModalScript picker({testing::After(10, [](wxDialog& d) { testing::Press(d, wxID_CANCEL); }),
                               testing::After(10, [](wxDialog& d) { testing::Press(d, wxID_OK); })});
  CLabelApp app;
  CView* first = nullptr;
  CView* added = nullptr;
  session.RunSteps(app, {
                            [&](CMDIFrameWnd& frame) {
                              MainWindow().Raise();
                              first = ActiveView(frame);
                              ASSERT_NE(first, nullptr);
                              CanvasOf(first)->SetFocus();
                            },
                            [&](CMDIFrameWnd& frame) {
                              ChooseMenu(ID_FILE_NEW);
                              // The picker is modal, so the menu command returns only after it has
                              // closed; by now both scripted answers must have been used.
                              EXPECT_TRUE(picker.Finished());
                              ASSERT_EQ(frame.GetChildren().size(), 2u);
                              added = frame.GetChildren().back()->GetActiveView();
                            },
                            [&](CMDIFrameWnd& frame) {
                              // A failed ASSERT in the step before leaves only that step, so added
                              // may still be null here.
                              ASSERT_NE(added, nullptr);
                              EXPECT_EQ(ActiveView(frame), added);
                              EXPECT_EQ(ViewInFrontTab(), added) << "the new label's tab is not in front";
                              // With the picker gone the toolkit may hand the focus back to the
                              // window that had it before, the first label's canvas; this is the
                              // case the test is for.
                              EXPECT_EQ(wxWindow::FindFocus(), CanvasOf(added)) << "the keys go elsewhere";
                            },
                        });
}

// Each field of the Tool Box's "Database" group as a drag carries it.
std::vector<std::string> ToolboxFieldPayloads(CMyTreeView& toolbox) {
  std::vector<std::string> payloads;
  // Without a database group there are no fields to list, and the result is empty.
  if (!toolbox.Database()) return payloads;
  // The walk is a std::function because it calls itself by name for the children.
  std::function<void(const ToolboxNode&)> walk = [&](const ToolboxNode& node) {
    // Only leaves with the field image count, so group and table nodes are walked through but add
    // nothing to the result.
    if (node.children.empty() && node.image == imageDatabaseField) payloads.push_back(toolbox.DragPayload(&node));
    for (const auto& child : node.children) walk(*child);
  };
  walk(*toolbox.Database());
  return payloads;
}

// Switches from a label with a database to a new one without and back, and checks that the Tool
// Box follows: two fields, none, two again.
TEST(DesignerCommandsTest, TheToolBoxListsTheDatabaseFieldsOfTheLabelInFront) {
  testing::DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  CLabelApp app;
  CLabelView* first = nullptr;
  CLabelView* second = nullptr;
  CMainFrame* main = nullptr;
  session.RunSteps(app, {
                            [&](CMDIFrameWnd& frame) {
                              MainWindow().Raise();
                              main = dynamic_cast<CMainFrame*>(&frame);
                              ASSERT_NE(main, nullptr);
                              first = ActiveView(frame);
                              ASSERT_NE(first, nullptr);
                              const std::string file = session.temp / "people.db";
                              // Two columns in the one table: the count of 2 expected in the first
                              // and last steps comes from here.
                              testing::ExecSql(file, "CREATE TABLE People (Name TEXT, Code TEXT);");
                              auto link = std::make_unique<CDatabaseLink>();
                              link->record.connectionString =
                                  "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + file + ";";
                              link->tableList = {"People"};
                              // The label owns the link from here on; the local pointer is empty
                              // after the move.
                              first->State().links.push_back(std::move(link));
                              // As after the label's database set-up: the fields are read from the file.
                              main->UpdateToolboxDatabase(first, 1);
                              EXPECT_EQ(ToolboxFieldPayloads(main->GetToolbox()).size(), 2u);
                            },
                            [&](CMDIFrameWnd& frame) {
                              ChooseMenu(ID_FILE_NEW);
                              second = ActiveView(frame);
                              // A null view would pass this comparison as well, so the next step
                              // checks for null separately.
                              ASSERT_NE(second, first);
                            },
                            [&](CMDIFrameWnd&) {
                              ASSERT_NE(second, nullptr);
                              // Checked one step after File New, and before the field list: an
                              // empty list says something about the new label only if the Tool Box
                              // is showing it.
                              EXPECT_EQ(main->GetToolbox().ShownView(), second);
                              EXPECT_TRUE(ToolboxFieldPayloads(main->GetToolbox()).empty())
                                  << "the new label has no database, the Tool Box lists the first label's fields";
                              // Back to the first label through the Window menu.
                              ChooseMenu(ID_FIRST_MDICHILD);
                            },
                            [&](CMDIFrameWnd& frame) {
                              EXPECT_EQ(ActiveView(frame), first);
                              EXPECT_EQ(main->GetToolbox().ShownView(), first);
                              const std::vector<std::string> payloads = ToolboxFieldPayloads(main->GetToolbox());
                              // Makes sure the loop below has fields to try; with an empty list it
                              // would pass without checking anything.
                              ASSERT_EQ(payloads.size(), 2u);
                              // Each listed field drops onto the label in front.
                              for (const std::string& payload : payloads)
                                EXPECT_EQ(first->OnDragOver({reinterpret_cast<const uint8_t*>(payload.data()),
                                                             payload.size()}),
                                          1)
                                    << payload;
                              // Has to happen in the last step, while the labels are still open
                              // and before the program exits.
                              LeaveUnmodified(frame);
                            },
                        });
  EXPECT_TRUE(session.messages.shown.empty()) << session.messages.shown[0].text;
}

}  // namespace
}  // namespace zt
