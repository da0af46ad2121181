/*
 * Runs a property sheet whose pages are built by factories registered under their class names.
 * RunObjectSheet first checks that every page has a factory, so no dialog appears for a sheet it
 * can show only in part. It then adds the pages in order, selects the first and returns true only
 * when the dialog ends with OK.
 */
#include "ui/database/object_sheet_window.h"

#include <wx/bookctrl.h>
#include <wx/propdlg.h>
#include <wx/wx.h>

#include <map>
#include <vector>

#include "ui/core/text.h"
#include "ui/framework/property_sheet_window.h"

namespace zt {

namespace {

struct PageWindow {
  std::string title;
  ObjectSheetPageFactory make;
};

// A local static is created at first use, so registering works even during static initialisation.
std::map<std::string, PageWindow>& Factories() {
  static std::map<std::string, PageWindow> factories;
  return factories;
}

}  // namespace

void RegisterObjectSheetPage(const std::string& pageClass, const std::string& title, ObjectSheetPageFactory make) {
  Factories()[pageClass] = PageWindow{title, std::move(make)};
}

bool RunObjectSheet(CObjectSheet& sheet) {
  for (const ObjectSheetPage& page : sheet.Pages())
    if (!Factories().count(page.pageClass)) return false;
  CSheetDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, sheet.Caption(), false);
  wxBookCtrlBase* book = dialog.GetBookCtrl();
  for (size_t i = 0; i < sheet.Pages().size(); ++i) {
    const ObjectSheetPage& page = sheet.Pages()[i];
    const PageWindow& kind = Factories()[page.pageClass];
    book->AddPage(kind.make(book, page), ToWx(kind.title), i == 0);
  }
  dialog.Finish();
  dialog.Bind(
      wxEVT_BUTTON,
      [&](wxCommandEvent&) {
        // When the sheet's Ok returns false the dialog stays open and the user can go on editing.
        if (sheet.Ok()) dialog.EndModal(wxID_OK);
      },
      wxID_OK);
  dialog.Bind(
      wxEVT_BUTTON,
      [&](wxCommandEvent&) {
        sheet.Cancel();
        dialog.EndModal(wxID_CANCEL);
      },
      wxID_CANCEL);
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace zt
