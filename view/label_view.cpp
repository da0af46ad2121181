#include "view/label_view.h"

#include <algorithm>
#include <array>

#include "model/label_doc.h"
#include "model/password_protection.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/system_version.h"
#include "platform/printing/pass_through_block.h"
#include "resources/command_ids.h"

namespace zt {

CLabelView::CLabelView() {
  OnCommand(ID_FILE_PASSWORD_PROTECTION, [this] { OnFilePasswordProtection(); });
}

CLabelDoc* CLabelView::GetLabelDoc() const { return dynamic_cast<CLabelDoc*>(GetDocument()); }

LabelState& CLabelView::State() const { return GetLabelDoc()->m_state; }

void CLabelView::OnFilePasswordProtection() {
  CLabelDoc* doc = GetLabelDoc();
  if (!doc) return;
  LabelPasswords& passwords = doc->m_state.passwords;
  const LabelPasswords before = passwords;
  CPasswordAdmin admin(passwords);
  RunDialog(admin);
  // Changed users must reach the file: without the mark, closing the label would drop them unasked.
  if (passwords != before) doc->SetModifiedFlag(true);
}

void CLabelView::SendPrinterEscape(int32_t function, EscapeSink* printer, int32_t argument,
                                   EscapeAnswerBytes answer) {
  std::fill(answer.begin(), answer.end(), uint8_t{0});
  if (!printer) return;
  printer->Query(MakeQueryBlock(function, argument).Bytes(), answer);
}

uint32_t CLabelView::QueryPrinterDriver(EscapeSink* printer) {
  if (!printer) return 0;
  if (GetWindowsMajorVersion() <= 4) {
    m_driverCaps = {};
    m_nativeAvailable = 0;
    m_graphicsAvailable = 0;
    return 0;
  }
  std::array<uint8_t, kEscapeAnswerSize> answer{};
  SendPrinterEscape(passthrough::fnQuery, printer, 0, answer);
  m_driverCaps = DriverCapabilities::FromAnswer(answer);
  m_nativeAvailable = m_driverCaps.NativeAvailable() ? 1 : 0;
  m_graphicsAvailable = m_driverCaps.GraphicsAvailable() ? 1 : 0;
  m_driverLevel = m_driverCaps.DriverLevel();
  return m_driverCaps.words[0];
}

}  // namespace zt
