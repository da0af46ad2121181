// The layout audit of the designer's windows: every command that opens a dialog or a property sheet is run in the
// designer with a label open (and the objects it needs selected), and the dialogs its buttons open in turn; the
// dialog, each tab of its tab control, each page of a wizard and each tip is shown, kept in the working folder as
// "layout-audit/<case>.png" (pages: "<case>-<number>-<tab>.png") and audited: no control outside its window or its
// parent, no two overlapping, no text, item or heading cut, no button without a caption or tooltip and no letter
// that Alt presses claimed by two shown labels. The designer's toolbars are audited the same way.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/aui/auibar.h>
#include <wx/propdlg.h>
#include <wx/wizard.h>
#include <wx/wx.h>

#include <cctype>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/label_app.h"
#include "model/label_object.h"
#include "model/special_text.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/document.h"
#include "resources/command_ids.h"
#include "stock/template_dlg.h"
#include "testsupport/private_cups.h"
#include "ui/app/designer_session_testing.h"
#include "ui/framework/layout_audit_testing.h"
#include "ui/framework/mnemonics_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/stock/template_window.h"
#include "view/database_connect_dlg.h"
#include "view/label_view.h"

namespace zt {
namespace {

struct AuditCase {
  const char* name;  // of the screenshots
  uint32_t command;
  std::vector<int32_t> selected;  // kinds of the objects selected first
  bool group = false;             // the selected objects grouped first
  int32_t specialText = 0;        // the text objects' MICR or CMC7 flag
  std::vector<int> through = {};  // buttons pressed in turn on the dialogs opened, to reach the one audited
  int nextControl = 0;            // what shows the dialog's next page (a tip), pressed until the pages come round
  bool printer = false;           // needs a label printer
};

std::ostream& operator<<(std::ostream& out, const AuditCase& c) { return out << c.name; }

// clang-format off
const AuditCase kCases[] = {
    {"new_label", ID_FILE_NEW, {}},
    {"customize_template", ID_FILE_NEW, {}, false, 0, {CTemplateDlg::kCustomize}},
    {"thermal_printer_wizard", ID_FILE_NEW, {}, false, 0, {CTemplateDlg::kThermalWizard}, 0, true},
    {"print", ID_FILE_PRINT, {}},
    {"print_options", ID_PRINT_OPTIONS, {}},
    {"page_setup", ID_LABEL_PAGE_SETUP, {}},
    {"margins", ID_PAGE_MARGINS, {}},
    {"export_as", ID_FILE_EXPORT_AS, {}},
    {"database_connection", ID_FILE_SETUP_DATABASE_CONNECTION, {}},
    {"database_wizard", ID_FILE_SETUP_DATABASE_CONNECTION, {}, false, 0, {kIdcDcAdd}},
    {"manage_user_database", ID_FILE_MANAGE_USER_DATABASE, {}},
    {"password_protection", ID_FILE_PASSWORD_PROTECTION, {}},
    {"grid_options", ID_VIEW_GRID_OPTIONS, {}},
    {"image_from_scanner", ID_INSERT_IMAGE_FROM_SCANNER, {}},
    {"image_from_database", ID_INSERT_IMAGE_FROM_DATABASE, {}},
    {"image_prompt", ID_INSERT_IMAGE_PROMPT, {}},
    {"tip_of_the_day", ID_HELP_TIP_OF_THE_DAY, {}, false, 0, {}, 1006},
    {"about", ID_APP_ABOUT, {}},
    {"space_horizontal", ID_ARRANGE_SPACE_HORIZONTAL, {kindRectangle, kindRectangle}},
    {"space_vertical", ID_ARRANGE_SPACE_VERTICAL, {kindRectangle, kindRectangle}},
    {"rectangle", ID_EDIT_PROPERTIES, {kindRectangle}},
    {"ellipse", ID_EDIT_PROPERTIES, {kindEllipse}},
    {"line", ID_EDIT_PROPERTIES, {kindLine}},
    {"barcode", ID_EDIT_PROPERTIES, {kindBarcode}},
    {"image", ID_EDIT_PROPERTIES, {kindImage}},
    {"text", ID_EDIT_PROPERTIES, {kindText}},
    {"text_micr", ID_EDIT_PROPERTIES, {kindText}, false, kSpecialTextMicr},
    {"text_cmc7", ID_EDIT_PROPERTIES, {kindText}, false, kSpecialTextCmc7},
    {"rfid", ID_EDIT_PROPERTIES, {kindRfid}},
    {"fim", ID_EDIT_PROPERTIES, {kindFim}},
    {"group", ID_EDIT_PROPERTIES, {kindRectangle, kindEllipse}, true},
};
// clang-format on

std::unique_ptr<CLabelObject> MakeObject(int32_t kind, size_t index, int32_t specialText) {
  auto object = std::make_unique<CLabelObject>();
  object->kind = kind;
  object->left = 200 + 2400 * static_cast<int32_t>(index);
  object->top = -300, object->width = 2000, object->height = -1000;
  if (kind == kindBarcode) object->data = "123";
  if (kind == kindText || kind == kindRfid) object->data = "Text";
  if (kind == kindLine) object->height = 0;
  if (kind == kindText) object->specialTextOption = specialText;
  return object;
}

// A file name's part from a window's title or a tab's text.
std::string Slug(const wxString& text) {
  std::string slug;
  for (char c : text.utf8_string()) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else if (!slug.empty() && slug.back() != '_')
      slug += '_';
  }
  while (!slug.empty() && slug.back() == '_') slug.pop_back();
  return slug;
}

// Where every window under w is, and how large: equal twice in a row once the layout has settled.
void AddGeometry(wxWindow& w, std::vector<int>& out) {
  const wxRect r = w.GetScreenRect();
  out.insert(out.end(), {r.x, r.y, r.width, r.height});
  for (wxWindow* child : w.GetChildren())
    if (!child->IsTopLevel()) AddGeometry(*child, out);
}

// Lets the window lay out and paint what it shows now. Panels that grow once shown grow their window after it in
// the toolkit's own time, which a loaded machine stretches: the geometry is awaited until it holds still (the
// same in two readings 50 ms apart with nothing queued between).
void LetPaint(wxWindow& shown) {
  const std::string name = shown.GetName().utf8_string() + " \"" + shown.GetLabel().utf8_string() + "\"";
  EXPECT_TRUE(testing::WaitFor(name + " shown", [&] { return shown.IsShownOnScreen(); }));
  wxWindow& top = *wxGetTopLevelParent(&shown);
  std::vector<int> before;
  EXPECT_TRUE(testing::WaitFor("the layout around " + name + " holding still", [&] {
    wxYield();
    if (wxTheApp->HasPendingEvents()) return false;
    wxMilliSleep(50);
    wxYield();
    std::vector<int> now;
    AddGeometry(top, now);
    const bool still = now == before;
    before = std::move(now);
    return still;
  }));
  shown.Update();
}

// The first tab control inside the window, depth first.
wxBookCtrlBase* FindBook(wxWindow* w) {
  for (wxWindow* child : w->GetChildren()) {
    if (child->IsTopLevel()) continue;
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) return book;
    if (wxBookCtrlBase* book = FindBook(child)) return book;
  }
  return nullptr;
}

// What the window shows in words: its controls' labels, in order.
std::string Shown(wxWindow* w) {
  std::string all;
  for (wxWindow* child : w->GetChildren())
    if (!child->IsTopLevel()) all += child->GetLabel().utf8_string() + "\n" + Shown(child);
  return all;
}

// Presses a button as the user does: the press comes from the button itself.
bool Click(wxWindow* button) {
  if (!button || !button->IsShown() || !button->IsEnabled()) return false;
  wxCommandEvent press(wxEVT_BUTTON, button->GetId());
  press.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(press);
  return true;
}

// Shoots and audits the dialog: each tab of its tab control, each page of a wizard, each page that the case's
// next control brings; one line per finding.
std::vector<std::string> AuditDialog(wxDialog& d, const AuditCase& c) {
  const std::string name = c.name;
  std::vector<std::string> report;
  const std::string title = d.GetTitle().utf8_string();
  auto audit = [&](const std::string& shot, const std::string& where) {
    testing::WindowImage(d, "layout-audit/" + shot + ".png");
    for (const testing::LayoutFinding& f : testing::AuditLayout(d)) report.push_back(where + ": " + f.text);
    // A letter that two shown labels claim only moves the focus between them at Alt and that letter.
    std::istringstream shared(testing::SharedMnemonics(d));
    for (std::string line; std::getline(shared, line);) report.push_back(where + ": Alt+" + line);
  };
  d.Move(0, 0);
  LetPaint(d);
  if (auto* wizard = dynamic_cast<wxWizard*>(&d)) {
    for (int page = 1; wizard->GetCurrentPage(); ++page) {
      audit(name + "-" + std::to_string(page), title + " / page " + std::to_string(page));
      wxWizardPage* shown = wizard->GetCurrentPage();
      if (!shown->GetNext() || !Click(wizard->FindWindow(wxID_FORWARD))) break;
      LetPaint(d);
      if (wizard->GetCurrentPage() == shown) {
        report.push_back(title + ": Next did not leave page " + std::to_string(page));
        break;
      }
    }
    return report;
  }
  if (c.nextControl) {
    const std::string first = Shown(&d);
    for (int page = 1; page <= 50; ++page) {
      audit(name + "-" + std::to_string(page), title + " / page " + std::to_string(page));
      if (!Click(d.FindWindow(c.nextControl))) break;
      LetPaint(d);
      if (Shown(&d) == first) break;
    }
    return report;
  }
  auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&d);
  wxBookCtrlBase* book = sheet ? sheet->GetBookCtrl() : FindBook(&d);
  if (!book || book->GetPageCount() == 0) {
    audit(name, title);
    return report;
  }
  for (size_t page = 0; page < book->GetPageCount(); ++page) {
    book->SetSelection(page);
    LetPaint(*book->GetPage(page));
    const wxString tab = book->GetPageText(page);
    audit(name + "-" + std::to_string(page + 1) + "-" + Slug(tab), title + " / " + tab.utf8_string());
  }
  return report;
}

// Cancel where the dialog shows one; else Escape, and the close box where Escape does nothing.
void Dismiss(wxDialog& d) {
  if (wxWindow* cancel = d.FindWindow(wxID_CANCEL); cancel && cancel->IsShown() && cancel->IsEnabled()) {
    testing::Press(d, wxID_CANCEL);
    return;
  }
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(&d);
  d.GetEventHandler()->ProcessEvent(escape);
  if (d.IsModal()) d.Close();
}

class DialogLayoutAuditTest : public ::testing::TestWithParam<AuditCase> {};

TEST_P(DialogLayoutAuditTest, EveryControlInsideNoneOverlappingNoTextCutEveryButtonNamed) {
  const AuditCase& c = GetParam();
  // A label printer on a CUPS server of the test's own, for the windows that need one.
  std::unique_ptr<testing::PrivateCups> cups;
  if (c.printer) {
    if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
    cups = std::make_unique<testing::PrivateCups>();
    ASSERT_TRUE(cups->Start()) << cups->Error();
    ASSERT_EQ(std::system(("lpadmin -h " + cups->Server() +
                           " -p Dymo_Roll -E -v socket://127.0.0.1:9 -m drv:///sample.drv/dymo.ppd >/dev/null 2>&1")
                              .c_str()),
              0);
  }
  testing::DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  std::filesystem::create_directories("layout-audit");
  CLabelApp app;
  std::vector<std::string> report;
  std::vector<std::string> titles;
  session.RunSteps(
      app, {[&](CMDIFrameWnd& main) {
              auto* view = dynamic_cast<CLabelView*>(main.GetActiveView());
              ASSERT_NE(view, nullptr);
              LabelState& label = view->State();
              for (size_t i = 0; i < c.selected.size(); ++i)
                label.objects.push_back(MakeObject(c.selected[i], i, c.specialText));
              for (size_t i = 0; i < c.selected.size(); ++i) label.selection.push_back(static_cast<int32_t>(i));
              if (!c.selected.empty()) label.currentObject = 0;
              view->Invalidate();
              // The stock picker of File New, which start-up went without, is what this case audits.
              if (c.command == ID_FILE_NEW) DialogRegistry().Register<CTemplateDlg>(RunTemplateDialog);
            },
            [&](CMDIFrameWnd& main) {
              auto* view = dynamic_cast<CLabelView*>(main.GetActiveView());
              ASSERT_NE(view, nullptr);
              if (c.group) {
                ASSERT_TRUE(app.RouteCommand(ID_ARRANGE_GROUP));
              }
              // A barcode's sheet needs the parameters of its first drawing.
              for (const auto& object : view->State().objects) {
                if (object->kind == kindBarcode) {
                  ASSERT_TRUE(testing::WaitFor([&] { return object->generator.GetDrawParams() != nullptr; }));
                }
              }
              testing::ModalWatchdog watchdog;
              // The audit runs the loop: the script's next ticks meanwhile find the step busy.
              bool busy = false;
              std::deque<testing::ModalStep> steps;
              std::vector<wxDialog*> opened;
              // The dialogs on the way are pressed through, each once it is on the screen.
              for (int button : c.through) {
                steps.push_back([&, button](wxDialog& d) {
                  if (!opened.empty() && &d == opened.back()) return false;
                  if (!d.IsShownOnScreen()) return false;
                  opened.push_back(&d);
                  // Queued: the dialog it opens runs its own loop, which must not run inside this step.
                  wxWindow* pressed = d.FindWindow(button);
                  EXPECT_TRUE(pressed && pressed->IsEnabled()) << "no button " << button;
                  if (pressed) {
                    auto* press = new wxCommandEvent(wxEVT_BUTTON, button);
                    press->SetEventObject(pressed);
                    pressed->GetEventHandler()->QueueEvent(press);
                  }
                  return true;
                });
              }
              // The audit waits for the dialog painted and its layout still itself.
              steps.push_back([&](wxDialog& d) {
                if (busy || (!opened.empty() && &d == opened.back())) return false;
                busy = true;
                titles.push_back(d.GetTitle().utf8_string());
                report = AuditDialog(d, c);
                Dismiss(d);
                busy = false;
                return true;
              });
              for (size_t i = 0; i < c.through.size(); ++i)
                steps.push_back([&](wxDialog& d) {
                  if (!d.IsShownOnScreen()) return false;
                  Dismiss(d);
                  return true;
                });
              testing::ModalScript script(std::move(steps));
              EXPECT_TRUE(app.RouteCommand(c.command));
              EXPECT_TRUE(script.Finished()) << "no dialog opened";
              // What the case changed is not to be saved: the designer then ends without asking.
              if (CDocument* doc = view->GetDocument()) doc->SetModifiedFlag(false);
            }});
  EXPECT_EQ(titles.size(), 1u);
  EXPECT_TRUE(report.empty()) << [&] {
    std::string all;
    for (const std::string& line : report) all += line + "\n";
    return all;
  }();
}

// The bars stand in the main window: each control on them must show every item it can hold.
TEST(BarLayoutAuditTest, EveryControlOnTheToolbarsShowsItsItemsWhole) {
  testing::DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  std::filesystem::create_directories("layout-audit");
  CLabelApp app;
  std::vector<std::string> report;
  size_t bars = 0;
  session.RunSteps(app, {[&](CMDIFrameWnd&) {
                     auto* frame = dynamic_cast<wxTopLevelWindow*>(wxTheApp->GetTopWindow());
                     ASSERT_NE(frame, nullptr);
                     LetPaint(*frame);
                     testing::WindowImage(*frame, "layout-audit/toolbars.png");
                     std::function<void(wxWindow*)> visit = [&](wxWindow* w) {
                       for (wxWindow* child : w->GetChildren()) {
                         if (child->IsTopLevel()) continue;
                         if (auto* bar = dynamic_cast<wxAuiToolBar*>(child); bar && bar->IsShown()) {
                           ++bars;
                           for (wxWindow* panel : bar->GetChildren()) {
                             if (!panel->IsShown()) continue;
                             std::vector<testing::LayoutFinding> found;
                             testing::AuditControl(panel, found);
                             testing::AuditChildren(panel, wxPoint(0, 0), panel->GetSize(), found);
                             for (const auto& f : found) report.push_back(f.text);
                           }
                         } else {
                           visit(child);
                         }
                       }
                     };
                     visit(frame);
                   }});
  EXPECT_GE(bars, 2u);
  EXPECT_TRUE(report.empty()) << [&] {
    std::string all;
    for (const std::string& line : report) all += line + "\n";
    return all;
  }();
}

INSTANTIATE_TEST_SUITE_P(Commands, DialogLayoutAuditTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AuditCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt
