// Page kinds to the makers of their logic. A sheet description (CObjectSheet) names its pages by kind with the
// values the caller handed each page; every page issue registers its kind here, and a kind that nobody has
// registered is left out of the sheet. The builder of whole sheets from a description is registered here too
// (by the layer that knows what the descriptions of its callers hold).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/framework/object_sheet.h"
#include "platform/framework/property_page.h"

namespace zt {

class CPropertySheet;

using PropertyPageMaker = std::function<std::unique_ptr<CPropertyPage>(const ObjectSheetPage& page)>;
using PropertySheetBuilder = std::function<std::unique_ptr<CPropertySheet>(CObjectSheet& description)>;

class CPropertyPageRegistry {
 public:
  // Sets the maker of the kind (an empty one removes it).
  void Register(const std::string& kind, PropertyPageMaker make);
  bool Has(const std::string& kind) const { return m_makers.count(kind) != 0; }
  // Null for a kind nobody registered.
  std::unique_ptr<CPropertyPage> Make(const ObjectSheetPage& page) const;

  // Null when no builder is set or it makes no sheet of the description.
  void SetSheetBuilder(PropertySheetBuilder build) { m_builder = std::move(build); }
  std::unique_ptr<CPropertySheet> BuildSheet(CObjectSheet& description) const;

 private:
  std::map<std::string, PropertyPageMaker> m_makers;
  PropertySheetBuilder m_builder;
};

// The registry of the process, empty until the page layer fills it.
CPropertyPageRegistry& PropertyPageRegistry();

}  // namespace zt
