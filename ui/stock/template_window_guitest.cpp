// The designer as a user starts it: Select Template over the built catalogue at start-up and on File New, the
// stock search from it, Create and Cancel. Leaves "select_template_startup.png", "stock_search.png" and
// "select_template.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/wx.h>

#include <filesystem>
#include <string>

#include "app/app_globals.h"
#include "app/label_app.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "stock/stock_conversion.h"
#include "ui/app/designer_session_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/stock/template_window.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::ModalScript;
using testing::Press;

// The stock's name as the catalogue lists it. The test compares list texts with it and also loads
// the expected sheet by it, so it must match the catalogue entry letter for letter.
constexpr const char* kTenUp = "Letter 10-up 4 x 2 in";

// Keeps the window's part of the screen; the number of pixels of the preview that differ from the dialog face.
int KeepShot(wxWindow& window, wxWindow& preview, const std::string& file) {
  // The picture is read from the screen, not from the window, so the window has to be on top and
  // painted first; otherwise whatever covers it would be saved and counted.
  window.Raise();
  window.Update();
  wxYield();
  const wxImage screen = testing::ScreenImage();
  // GetSubImage needs a rectangle inside the image, so a window that hangs over the screen's edge
  // is cut to it. A window wholly outside gives 0 and writes no file.
  wxRect rect = window.GetScreenRect().Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight()));
  if (rect.IsEmpty()) return 0;
  screen.GetSubImage(rect).SaveFile((std::filesystem::current_path() / file).string(), wxBITMAP_TYPE_PNG);
  // The screen image starts at the screen's origin, so the preview's screen coordinates index its
  // pixels directly. The intersection keeps them inside the image.
  const wxRect area = preview.GetScreenRect().Intersect(rect);
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  int drawn = 0;
  // The differences of the three channels are added and must exceed 60, so slight shading does not
  // count as drawing. With a face of 240, 240, 240, a pixel of 220, 220, 220 gives 60 and is
  // passed over, while 219, 220, 220 gives 61 and counts.
  for (int y = area.y; y < area.GetBottom(); ++y)
    for (int x = area.x; x < area.GetRight(); ++x)
      if (std::abs(screen.GetRed(x, y) - face.Red()) + std::abs(screen.GetGreen(x, y) - face.Green()) +
              std::abs(screen.GetBlue(x, y) - face.Blue()) >
          60)
        ++drawn;
  return drawn;
}

// Selects an entry as a user would. Selecting from code sends no event in wxWidgets, so the choice
// event is built here with its source and index. It is queued, so the dialog handles it after the
// script step has returned; the caller must wait for its effect in a later step.
void Choose(CPickerDialogWindow& dialog, int32_t id, const std::string& text) {
  auto* choice = dynamic_cast<wxChoice*>(dialog.Control(id));
  ASSERT_NE(choice, nullptr);
  ASSERT_TRUE(choice->SetStringSelection(wxString::FromUTF8(text))) << text;
  auto* event = new wxCommandEvent(wxEVT_CHOICE, id);
  event->SetEventObject(choice);
  event->SetInt(choice->GetSelection());
  dialog.GetEventHandler()->QueueEvent(event);
}

std::string SelectedFamily(CTemplateWindow& window) { return window.Logic().GetSelectedFamilyName(); }

TEST(TemplateWindowTest, StartUpAndFileNewAskForTheStockOfTheNewLabel) {
  testing::DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  // SaveFile can write a PNG once its image handler is installed.
  wxInitAllImageHandlers();
  // Registered before session.Run, because the start-up dialog is opened in there.
  DialogRegistry().Register<CTemplateDlg>(RunTemplateDialog);

  // Start-up: the dialog opens on the first family; Cancel keeps the default sheet.
  int startupPixels = 0;
  std::string startupFamily;
  int startupTicks = 0;
  // The script must exist before session.Run, since the dialog it answers has closed again by the
  // time the callback below is entered. A step that returns false is asked again later.
  ModalScript startup({[&](wxDialog& dialog) {
    auto* picker = dynamic_cast<CTemplateWindow*>(&dialog);
    // Shown, then a few ticks for the window manager to map it and the toolkit to paint it.
    if (!picker || !picker->IsShownOnScreen() || startupTicks++ < 10) return false;
    startupFamily = SelectedFamily(*picker);
    startupPixels = KeepShot(dialog, *picker->Control(CTemplateDlg::kPlaceHolder), "select_template_startup.png");
    Press(dialog, wxID_CANCEL);
    return true;
  }});

  CLabelApp app;
  session.Run(app, [&](CMDIFrameWnd& main) {
    EXPECT_TRUE(startup.Finished());
    EXPECT_EQ(startupFamily, "Letter Sheets");
    EXPECT_GT(startupPixels, 2000) << "the sheet picture";
    auto* first = dynamic_cast<CLabelView*>(main.GetActiveView());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->State().stock, CLabelStockTemplate()) << "Cancel keeps the default sheet";
    // Counted after start-up, so the later checks are relative: Create must add one document and
    // the last Cancel none.
    const size_t documents = app.GetFirstDocTemplate()->GetDocuments().size();

    // File New: the search finds the 10-up sheet, Create gives the new label that sheet.
    int searchPixels = 0, pickerPixels = 0;
    std::string searchFirstRow;
    // The steps run in order across two nested dialogs: the first opens the search from the
    // template dialog, the next two work in the search, and the last two are back in the template
    // dialog.
    ModalScript create({
        [&](wxDialog& dialog) {
          auto* picker = dynamic_cast<CTemplateWindow*>(&dialog);
          if (!picker || !picker->IsShownOnScreen()) return false;
          Press(dialog, CTemplateDlg::kSearch);
          return true;
        },
        [&](wxDialog& dialog) {
          auto* search = dynamic_cast<CSearchWindow*>(&dialog);
          if (!search || !search->IsShownOnScreen()) return false;
          // ChangeValue sends no text event, so the search starts with the button press below.
          dynamic_cast<wxTextCtrl*>(search->Control(CSearchDlg::kProduct))->ChangeValue("10-up");
          Press(dialog, CSearchDlg::kSearch);
          return true;
        },
        [&](wxDialog& dialog) {
          auto* search = dynamic_cast<CSearchWindow*>(&dialog);
          auto* list = search ? dynamic_cast<wxListCtrl*>(search->Control(CSearchDlg::kList)) : nullptr;
          // Rows in the list are the sign that the search has run; until then the step is asked
          // again.
          if (!list || list->GetItemCount() == 0) return false;
          searchFirstRow =
              search->GetItemText(CSearchDlg::kList, 0) + " / " + search->GetItemText(CSearchDlg::kListProducts, 0);
          searchPixels = KeepShot(dialog, *search->Control(CSearchDlg::kPreview), "stock_search.png");
          Press(dialog, wxID_OK);
          return true;
        },
        [&](wxDialog& dialog) {
          auto* picker = dynamic_cast<CTemplateWindow*>(&dialog);
          // Index 1 shows that the dialog has taken over the stock found by the search. Going by
          // visibility alone could act on the old selection.
          if (!picker || picker->Logic().m_ManufacturerIndex != 1) return false;
          Choose(*picker, CTemplateDlg::kUnits, "Millimeters");
          return true;
        },
        [&](wxDialog& dialog) {
          auto* picker = dynamic_cast<CTemplateWindow*>(&dialog);
          // The choice event was queued by the step before, so this waits until the logic has
          // handled it and the picture shows the new unit.
          if (!picker || picker->Logic().m_Unit != 1) return false;
          pickerPixels = KeepShot(dialog, *picker->Control(CTemplateDlg::kPlaceHolder), "select_template.png");
          Press(dialog, wxID_OK);
          return true;
        },
    });
    // The command returns after the modal dialog has closed, so the script's results can be
    // checked straight away.
    EXPECT_TRUE(app.RouteCommand(ID_FILE_NEW));
    EXPECT_TRUE(create.Finished());
    EXPECT_EQ(searchFirstRow, std::string("Film / ") + kTenUp);
    EXPECT_GT(searchPixels, 1000);
    EXPECT_GT(pickerPixels, 2000);
    ASSERT_EQ(app.GetFirstDocTemplate()->GetDocuments().size(), documents + 1);
    // The new label's view must have become the active one, and must differ from the view made at
    // start-up.
    auto* made = dynamic_cast<CLabelView*>(app.GetMainFrame()->GetActiveView());
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made, first);
    CLabelStockTemplate expected;
    LoadStockIntoTemplate(kTenUp, expected);
    expected.thermalPrinterTemplate = 1;  // Create marks the stock as the one its printer came with
    EXPECT_EQ(made->State().stock, expected);
    EXPECT_EQ(made->State().measureUnit, 1);
    int a = -1, b = -1, c = -1;
    CAppGlobals::GetInstance()->GetNewDocumentDefaults(a, b, c);
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{0, 1, 0}));

    // File New again opens on those values (the material and stock lists restart at their first item);
    // Cancel makes no label.
    std::string againFamily, againStock;
    ModalScript cancel({[&](wxDialog& dialog) {
      auto* picker = dynamic_cast<CTemplateWindow*>(&dialog);
      if (!picker || !picker->IsShownOnScreen()) return false;
      againFamily = SelectedFamily(*picker);
      againStock = picker->GetItemText(CTemplateDlg::kStocks, picker->GetSelection(CTemplateDlg::kStocks));
      Press(dialog, wxID_CANCEL);
      return true;
    }});
    app.RouteCommand(ID_FILE_NEW);
    EXPECT_TRUE(cancel.Finished());
    EXPECT_EQ(againFamily, "Letter Sheets");
    EXPECT_EQ(againStock, kTenUp);
    EXPECT_EQ(app.GetFirstDocTemplate()->GetDocuments().size(), documents + 1);
    // Cleared so that no document of this template still counts as modified when the session ends.
    for (const auto& doc : app.GetFirstDocTemplate()->GetDocuments()) doc->SetModifiedFlag(false);
  });
  EXPECT_TRUE(std::filesystem::exists("select_template.png"));
  EXPECT_TRUE(std::filesystem::exists("stock_search.png"));
}

}  // namespace
}  // namespace zt
