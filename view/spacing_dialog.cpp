/*
 * Works out the texts the spacing dialog shows from its orientation, its view's measurement unit
 * and its number.
 */
#include "view/spacing_dialog.h"

#include <cstdio>

#include "resources/strings.h"
#include "view/label_view.h"

namespace zt {

std::string CSpacingDlg::Title() const {
  if (orientation != 0 && orientation != 1) return {};
  return LoadProgramString(orientation == 0 ? 665 : 666);
}

std::string CSpacingDlg::UnitLabel() const {
  // A missing view or document gives -1, which the range check turns into an empty label.
  const int32_t unit = m_view && m_view->GetLabelDoc() ? m_view->State().measureUnit : -1;
  if (unit < 0 || unit > 2) return {};
  return LoadProgramString(202 + static_cast<uint32_t>(unit));
}

std::string CSpacingDlg::SpacingText() const {
  // Five decimal places as the edit holds them, then the trailing zeros go.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.5f", spacing);
  std::string text = buffer;
  // 0.25000 becomes 0.25, while 2.00000 loses its point as well and becomes 2.
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

}  // namespace zt
