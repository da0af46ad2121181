/*
 * Maps page class names to makers and hands whole sheets to an optional builder; null tells the
 * caller that nothing is registered.
 */
#include "platform/framework/property_page_registry.h"

#include "platform/framework/property_sheet.h"

namespace zt {

void CPropertyPageRegistry::Register(const std::string& kind, PropertyPageMaker make) {
  if (make)
    m_makers[kind] = std::move(make);
  else
    m_makers.erase(kind);
}

std::unique_ptr<CPropertyPage> CPropertyPageRegistry::Make(const ObjectSheetPage& page) const {
  auto it = m_makers.find(page.pageClass);
  return it == m_makers.end() ? nullptr : it->second(page);
}

std::unique_ptr<CPropertySheet> CPropertyPageRegistry::BuildSheet(CObjectSheet& description) const {
  return m_builder ? m_builder(description) : nullptr;
}

// Built on the first call, so registering is possible even during static initialization.
CPropertyPageRegistry& PropertyPageRegistry() {
  static CPropertyPageRegistry registry;
  return registry;
}

}  // namespace zt
