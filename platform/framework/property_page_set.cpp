/*
 * Moves a sheet from one page to another and sends the pages their calls in the order the sheet's
 * rules ask for. Activate stores the new index before it calls the page, so Active already answers
 * the new page during OnInitDialog and OnSetActive. Apply and Cancel go by m_initialized, which
 * Activate sets, and so pass over pages that were never activated.
 */
#include "platform/framework/property_page_set.h"

namespace zt {

std::vector<std::string> CPropertyPageSet::Captions() const {
  std::vector<std::string> captions;
  for (const auto& page : m_pages) captions.push_back(page->Caption());
  return captions;
}

bool CPropertyPageSet::Activate(int index) {
  if (index < 0 || index >= Count()) return false;
  if (m_active == index) return true;
  if (CPropertyPage* showing = Active(); showing && !showing->OnKillActive()) return false;
  const int previous = m_active;
  m_active = index;
  CPropertyPage& page = *m_pages[index];
  if (!page.m_initialized) {
    page.m_initialized = true;
    page.OnInitDialog();
  }
  page.m_wizardButtons = -1;
  // With previous at -1 there is no page to return to, so a first page that refuses stays active
  // and the answer is true.
  if (!page.OnSetActive() && previous >= 0) {
    // A page that cannot be shown sends the sheet back to the page that was showing.
    m_active = previous;
    CPropertyPage& back = *m_pages[previous];
    back.m_wizardButtons = -1;
    back.OnSetActive();
    back.NotifyChanged();
    return false;
  }
  page.NotifyChanged();
  return true;
}

bool CPropertyPageSet::Apply() {
  if (CPropertyPage* showing = Active(); showing && !showing->OnKillActive()) return false;
  for (const auto& page : m_pages)
    if (page->m_initialized) {
      page->OnOK();
      page->SetModified(false);
    }
  // The page showing is shown again: its controls reflect what it wrote.
  if (CPropertyPage* showing = Active()) showing->NotifyChanged();
  return true;
}

void CPropertyPageSet::Cancel() {
  for (const auto& page : m_pages)
    if (page->m_initialized) page->OnCancel();
}

bool CPropertyPageSet::AnyModified() const {
  for (const auto& page : m_pages)
    if (page->IsModified()) return true;
  return false;
}

}  // namespace zt
