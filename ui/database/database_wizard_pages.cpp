#include "ui/database/database_wizard_pages.h"

#include <wx/sizer.h>

#include "database/database_wizard.h"
#include "ui/database/database_records_window.h"
#include "ui/database/database_settings_window.h"
#include "ui/framework/property_sheet_window.h"

namespace zt {

namespace {

// Holds a panel that reads and shows its logic by itself.
template <class Page, class Panel>
class CPanelPageWindow : public CPropertyPageWindow {
 public:
  CPanelPageWindow(wxWindow* parent, Page& page) : CPropertyPageWindow(parent, page) {
    SetSizer(new wxBoxSizer(wxVERTICAL));
    // Built at the page's first showing, when the panel initialises its logic.
    page.m_initialise = [this, &page] {
      m_panel = new Panel(this, page.Logic());
      GetSizer()->Add(m_panel, 1, wxEXPAND);
      Layout();
    };
    // The sheet sizes itself before any page shows.
    SetMinSize(wxSize(600, 560));
  }
  ~CPanelPageWindow() override { static_cast<Page&>(Logic()).m_initialise = nullptr; }
  void Mirror() override {
    if (m_panel) m_panel->ShowState();
    CPropertyPageWindow::Mirror();
  }
  void ReadBack() override {
    if (m_panel) m_panel->Act([] {});
  }

 private:
  Panel* m_panel = nullptr;
};

}  // namespace

void RegisterDatabaseWizardPages() {
  RegisterPageWindow<CDatabaseSettingsSheetPage,
                     CPanelPageWindow<CDatabaseSettingsSheetPage, CDatabaseSettingsWindow>>();
  RegisterPageWindow<CDatabaseRecordsSheetPage, CPanelPageWindow<CDatabaseRecordsSheetPage, CDatabaseRecordsWindow>>();
}

}  // namespace zt
