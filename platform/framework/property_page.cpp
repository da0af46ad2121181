/*
 * Reads a control without creating it; unknown ids share one default control.
 */
#include "platform/framework/property_page.h"

namespace zt {

const PropertyControl& CPropertyPage::Ctl(int32_t id) const {
  static const PropertyControl kAbsent;
  auto it = m_controls.find(id);
  return it == m_controls.end() ? kAbsent : it->second;
}

}  // namespace zt
