/*
 * Creates the AI entry's widgets once, hidden, and copies the logic's layout onto them whenever
 * Apply runs. Values pass through the page's binder, while captions, rectangles and states come
 * from aiEntryPanel. Edits and the picker button report through `changed`, so the page window
 * decides how a logic handler runs. AIEntryControl indexes both the widgets and the panel's
 * controls, so the two must keep the same order.
 */
#include "ui/pages/data/gs1_single_row_entry_window.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "pages/data/data_mask_symbols.h"
#include "ui/controls/masked_edit.h"
#include "ui/core/text.h"
#include "ui/pages/object/page_binder.h"

namespace zt {

using A = AIEntryControl;

CGs1SingleRowEntryControls::CGs1SingleRowEntryControls(wxWindow* page, CBarcodeDataPS& logic, PageBinder& binder,
                                                       ChangedFn changed)
    : m_logic(logic) {
  auto set = [this](A id, wxWindow* window, const char* name) {
    window->SetName(name);
    m_controls[static_cast<size_t>(id)] = window;
  };
  // A plain edit has no handler of its own and passes an empty function, so `changed` must accept
  // one.
  auto edited = [changed](wxCommandEvent& event) {
    event.Skip();
    changed({});
  };

  auto* ai = new wxTextCtrl(page, wxID_ANY);
  ai->SetMaxLength(4);
  ai->Bind(wxEVT_TEXT, edited);
  set(A::aiEdit, ai, "AI");
  binder.Bind(logic.aiEdit, ai);

  auto* browse = new wxButton(page, wxID_ANY, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  browse->Bind(wxEVT_BUTTON, [this, changed](wxCommandEvent&) { changed([this] { m_logic.OnBrowseAI(); }); });
  set(A::browse, browse, "Browse AI");

  auto* digit = new wxTextCtrl(page, wxID_ANY);
  digit->Bind(wxEVT_TEXT, edited);
  set(A::digitEdit, digit, "AI Digit");
  binder.Bind(logic.aiDigitEdit, digit);

  m_second = new CMaskedEdit(page, wxID_ANY);
  m_second->Behavior().GetSymbols() = SecondPartMaskSymbols();
  m_second->Bind(wxEVT_TEXT, edited);
  set(A::secondEdit, m_second, "Part ll");
  binder.Bind(logic.secondPartEdit, m_second);

  auto* check = new wxStaticText(page, wxID_ANY, "");
  set(A::checkStatic, check, "DCheck");
  binder.Bind(logic.aiCheck, check);

  for (A id : {A::aiCaption, A::aiTag, A::aiLegend, A::digitCaption, A::secondCaption, A::secondTag, A::secondLegend,
               A::checkCaption})
    set(id, new wxStaticText(page, wxID_ANY, ""), "AI Entry Text");
  // Each slot must be filled by now, as a null one would be dereferenced here and in Apply.
  for (wxWindow* window : m_controls) window->Hide();
}

void CGs1SingleRowEntryControls::Apply() {
  if (m_logic.secondPartEdit.mask != m_secondMask) {
    m_secondMask = m_logic.secondPartEdit.mask;
    m_second->Behavior().SetMask(m_secondMask);
  }
  // The entry stands only while the page shows it as a whole.
  const bool entryShown = m_logic.panel[DataControl::aiEntry].visible;
  for (size_t i = 0; i < kAIEntryControlCount; ++i) {
    wxWindow* window = m_controls[i];
    const PanelControl& control = m_logic.aiEntryPanel.controls[i];
    // Edits and the button fail the cast and keep their contents. The check digit is left out
    // because the binder supplies its text, which the panel's caption would overwrite.
    if (dynamic_cast<wxStaticText*>(window) && static_cast<A>(i) != A::checkStatic &&
        FromWx(window->GetLabel()) != control.text)
      window->SetLabel(ToWx(control.text));
    // At least 1 by 1, since wx takes a size of -1 as "default".
    window->SetSize(control.rect.left, control.rect.top, std::max(control.rect.width, 1),
                    std::max(control.rect.height, 1));
    window->Enable(control.enabled);
    window->Show(entryShown && control.visible);
  }
}

}  // namespace zt
