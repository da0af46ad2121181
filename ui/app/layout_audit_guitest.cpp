// The layout audit of the designer's dialogs: every command that opens a dialog or a property sheet is run in the
// designer with a label open (and the objects it needs selected); the dialog, and each page of a sheet, is shown,
// kept in the working folder as "layout-audit/<case>.png" (a sheet's pages: "<case>-<number>-<tab>.png") and
// audited: no control outside its window or its parent, no two overlapping, no text cut and no button without a
// caption or tooltip.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/propdlg.h>
#include <wx/wx.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/label_app.h"
#include "model/label_object.h"
#include "model/special_text.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/document.h"
#include "resources/command_ids.h"
#include "stock/template_dlg.h"
#include "ui/app/designer_session_testing.h"
#include "ui/framework/layout_audit_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/stock/template_window.h"
#include "view/label_view.h"

namespace zt {
namespace {

struct AuditCase {
  const char* name;  // of the screenshots
  uint32_t command;
  std::vector<int32_t> selected;  // kinds of the objects selected first
  bool group = false;             // the selected objects grouped first
  int32_t specialText = 0;        // the text objects' MICR or CMC7 flag
};

std::ostream& operator<<(std::ostream& out, const AuditCase& c) { return out << c.name; }

// clang-format off
const AuditCase kCases[] = {
    {"new_label", ID_FILE_NEW, {}},
    {"print", ID_FILE_PRINT, {}},
    {"print_options", ID_PRINT_OPTIONS, {}},
    {"page_setup", ID_LABEL_PAGE_SETUP, {}},
    {"margins", ID_PAGE_MARGINS, {}},
    {"export_as", ID_FILE_EXPORT_AS, {}},
    {"database_connection", ID_FILE_SETUP_DATABASE_CONNECTION, {}},
    {"manage_user_database", ID_FILE_MANAGE_USER_DATABASE, {}},
    {"password_protection", ID_FILE_PASSWORD_PROTECTION, {}},
    {"grid_options", ID_VIEW_GRID_OPTIONS, {}},
    {"image_from_scanner", ID_INSERT_IMAGE_FROM_SCANNER, {}},
    {"image_from_database", ID_INSERT_IMAGE_FROM_DATABASE, {}},
    {"image_prompt", ID_INSERT_IMAGE_PROMPT, {}},
    {"tip_of_the_day", ID_HELP_TIP_OF_THE_DAY, {}},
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

// Lets the window lay out and paint what it shows now.
void LetPaint(wxWindow& shown) {
  EXPECT_TRUE(testing::WaitFor([&] { return shown.IsShownOnScreen(); }));
  testing::WaitFor([] {
    wxYield();
    return !wxTheApp->HasPendingEvents();
  });
  shown.Update();
}

// Shoots and audits the dialog, or each page of a sheet in turn; one line per finding.
std::vector<std::string> AuditDialog(wxDialog& d, const std::string& name) {
  std::vector<std::string> report;
  const std::string title = d.GetTitle().utf8_string();
  auto audit = [&](const std::string& shot, const std::string& where) {
    testing::WindowImage(d, "layout-audit/" + shot + ".png");
    for (const testing::LayoutFinding& f : testing::AuditLayout(d)) report.push_back(where + ": " + f.text);
  };
  d.Move(0, 0);
  LetPaint(d);
  auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&d);
  wxBookCtrlBase* book = sheet ? sheet->GetBookCtrl() : nullptr;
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
              int seen = 0;
              testing::ModalScript script({[&](wxDialog& d) {
                if (busy || ++seen < 3) return false;
                busy = true;
                titles.push_back(d.GetTitle().utf8_string());
                report = AuditDialog(d, c.name);
                Dismiss(d);
                busy = false;
                return true;
              }});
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

INSTANTIATE_TEST_SUITE_P(Commands, DialogLayoutAuditTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AuditCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt
