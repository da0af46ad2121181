/*
 * Runs a described sheet and keeps its outcome. Ok and Apply both go through CheckPages and then
 * WritePages, so a refusal comes before any write; DoModal picks the window that runs the sheet
 * and settles the outcome when it returns.
 */
#include "platform/framework/object_sheet.h"

#include <utility>

#include "platform/framework/dialog_runner.h"
#include "platform/framework/property_page_registry.h"
#include "platform/framework/property_sheet.h"

namespace zt {

CObjectSheet::CObjectSheet(std::string sheetClass, std::string caption)
    : m_sheetClass(std::move(sheetClass)), m_caption(std::move(caption)) {}

// The reference is good only until the next AddPage, which may move the vector's elements.
ObjectSheetPage& CObjectSheet::AddPage(std::string pageClass, std::any setUp, int32_t dialogTemplate) {
  m_pages.push_back(ObjectSheetPage{std::move(pageClass), dialogTemplate, std::move(setUp)});
  return m_pages.back();
}

int CObjectSheet::FindPage(std::string_view pageClass) const {
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i].pageClass == pageClass) return static_cast<int>(i);
  return -1;
}

void CObjectSheet::AddPageHandler(std::function<bool()> check, std::function<void()> write) {
  m_handlers.push_back(PageHandler{std::move(check), std::move(write)});
}

// Stops at the first refusal, so later checks are not run. A handler without a check passes.
bool CObjectSheet::CheckPages() const {
  for (const PageHandler& handler : m_handlers)
    if (handler.check && !handler.check()) return false;
  return true;
}

void CObjectSheet::WritePages() const {
  for (const PageHandler& handler : m_handlers)
    if (handler.write) handler.write();
}

bool CObjectSheet::Ok() {
  if (!CheckPages()) return false;
  WritePages();
  m_outcome = Outcome::ok;
  return true;
}

// Leaves the outcome as it was, since the sheet stays open.
bool CObjectSheet::Apply() {
  if (!CheckPages()) return false;
  WritePages();
  if (m_apply) m_apply();
  return true;
}

void CObjectSheet::Cancel() { m_outcome = Outcome::cancelled; }

bool CObjectSheet::DoModal() {
  // Clears the result of an earlier run, which would otherwise make the test below skip Ok.
  m_outcome = Outcome::open;
  if (std::unique_ptr<CPropertySheet> sheet = PropertyPageRegistry().BuildSheet(*this)) {
    // On this path the result code alone sets the outcome; DoModal does not call Ok itself.
    const int32_t result = sheet->DoModal();
    const bool ok = result == kSheetOk || result == kSheetWizardFinish;
    m_outcome = ok ? Outcome::ok : Outcome::cancelled;
    return ok;
  }
  bool ok = RunDialog(*this);
  // A window that closed without pressing a button, or whose OK found a page it could not write, cancels.
  if (ok && m_outcome != Outcome::ok) ok = Ok();
  if (!ok) m_outcome = Outcome::cancelled;
  return ok;
}

}  // namespace zt
