/*
 * Turns button presses into page calls and a modal result. PressButton drops wizard buttons that
 * are not on offer, asks the virtual OnCommand, and runs FrameworkCommand only when that answered
 * zero; a repaint queued on the way runs last. The result may be recorded before the sheet ends,
 * so DoModal counts it only once m_ended is set. The derived sheets hook their checks, marks and
 * repaints in through OnCommand.
 */
#include "platform/framework/property_sheet.h"

#include "platform/framework/dialog_runner.h"
#include "platform/framework/sheet_mnemonics.h"

namespace zt {

CPropertySheet::CPropertySheet(std::string caption, int startPage)
    : m_caption(std::move(caption)), m_startPage(startPage) {}

void CPropertySheet::Open() {
  m_ended = false;
  m_modalResult = kSheetCancel;
  if (m_pages.Count() > 0) m_pages.Activate(m_startPage >= 0 && m_startPage < m_pages.Count() ? m_startPage : 0);
}

int32_t CPropertySheet::OnCommand(int32_t id, int32_t code) {
  if (code == 0 && (id == kSheetOk || id == kSheetCancel || id == kSheetApplyNow || id == kSheetWizardFinish))
    m_modalResult = id;
  return 0;
}

void CPropertySheet::PressButton(int32_t id) {
  if (m_ended) return;
  // A wizard button that the page showing does not offer is not there to press.
  if (m_wizard) {
    // Finish takes the place of Next, so with 0x6 (Next and Finish) Next is dropped and Finish
    // passes. A disabled Finish (0x8) lacks the 0x4 bit and is dropped too.
    const int32_t buttons = WizardButtons();
    if ((id == kSheetWizardBack && !(buttons & kWizardBack)) ||
        (id == kSheetWizardNext && (!(buttons & kWizardNext) || (buttons & kWizardFinish))) ||
        (id == kSheetWizardFinish && !(buttons & kWizardFinish)))
      return;
  }
  const bool handled = OnCommand(id, 0) != 0;
  if (!handled) FrameworkCommand(id);
  if (ISheetView* view = m_queuedRepaint) {
    m_queuedRepaint = nullptr;
    view->Invalidate();
  }
}

int32_t CPropertySheet::WizardButtons() const {
  const int active = m_pages.ActiveIndex();
  if (const CPropertyPage* page = m_pages.Active(); page && page->RequestedWizardButtons() >= 0)
    return page->RequestedWizardButtons();
  int32_t flags = active > 0 ? kWizardBack : 0;
  // Of three pages the first gets 0x2, the second 0x3 and the last 0x5.
  return flags | (active + 1 < m_pages.Count() ? kWizardNext : kWizardFinish);
}

void CPropertySheet::FrameworkCommand(int32_t id) {
  if (m_wizard) {
    const int active = m_pages.ActiveIndex();
    switch (id) {
      case kSheetWizardBack:
        m_pages.Activate(active - 1);
        return;
      case kSheetWizardNext:
        m_pages.Activate(active + 1);
        return;
      case kSheetWizardFinish:
        // Only the page showing hears of Finish; the pages write themselves as they are left.
        if (CPropertyPage* page = m_pages.Active(); page && !page->OnWizardFinish()) return;
        m_modalResult = id;
        m_ended = true;
        return;
      default:
        break;
    }
  }
  switch (id) {
    case kSheetOk:
    case kSheetWizardFinish:
      // A page that refuses to go keeps the sheet open and nothing is written.
      if (!m_pages.Apply()) return;
      m_modalResult = id;
      m_ended = true;
      break;
    case kSheetApplyNow:
      m_pages.Apply();
      break;
    case kSheetCancel:
      m_pages.Cancel();
      m_modalResult = kSheetCancel;
      m_ended = true;
      break;
    default:
      break;
  }
}

int32_t CPropertySheet::DoModal() {
  m_ended = false;
  // A sheet that has ended keeps its result even when Run answers false.
  if (!DialogRegistry().Run<CPropertySheet>(*this) && !m_ended) m_modalResult = kSheetCancel;
  return m_ended ? m_modalResult : kSheetCancel;
}

bool CBarcodePropertySheet::PreTranslateSysKey(int keyCode) {
  const int tab = FindMnemonicTab(Pages().Captions(), keyCode);
  if (tab < 0) return false;
  // The key counts as taken even if the showing page refuses to go.
  Pages().Activate(tab);
  return true;
}

int32_t CBarcodePropertySheet::OnCommand(int32_t id, int32_t code) {
  const int32_t result = CPropertySheet::OnCommand(id, code);
  if (code != 0) return result;
  if (id == kSheetApplyNow) {
    // Zero lets the framework go on, so the pages still write; only the mark and the repaint are
    // left out.
    if (m_object && m_object->HoldsApply()) return 0;
    if (HasParentWindow()) {
      // The mark comes before the pages write, the queued repaint after.
      if (m_object) m_object->MarkApplied();
      if (m_view) QueueRepaint(m_view);
    }
    return result;
  }
  const bool checked = (m_mode == barcodeSheet || m_mode == textSheet) ? id == kSheetOk
                       : m_mode == wizardSheet                         ? id == kSheetWizardFinish
                                                                       : false;
  if (!checked) {
    if (m_mode == wizardSheet || m_mode == textSheet) SetModalResult(id);
    return result;
  }
  // Non-zero stops FrameworkCommand, so no page is killed or written. The base has already
  // recorded the id, but DoModal answers Cancel until the sheet ends.
  if (m_checks && !m_checks->Passes(m_mode)) return 1;
  SetModalResult(id);
  return result;
}

int32_t CApplyPropertySheet::OnCommand(int32_t id, int32_t code) {
  const int32_t result = CPropertySheet::OnCommand(id, code);
  if (code == 0 && id == kSheetApplyNow && m_view) QueueRepaint(m_view);
  return result;
}

}  // namespace zt
