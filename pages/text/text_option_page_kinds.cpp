/*
 * Lets the property page registry build the text and currency Options pages by name. Each factory
 * unpacks the set-up carried by the sheet page, creates its page and hands it the object to edit,
 * or returns null when there is none.
 */
#include "pages/text/text_option_page_kinds.h"

#include <any>
#include <memory>

#include "pages/text/currency_options_page.h"
#include "pages/text/text_options_page.h"
#include "platform/framework/property_page_registry.h"
#include "view/object_page_setup.h"

namespace zt {

namespace {

// A page without an object has nothing to edit: it is left out of the sheet.
const ObjectPageSetUp* SetUpOf(const ObjectSheetPage& page) {
  // The pointer form of any_cast gives null for an empty or different content, where the reference
  // form would throw.
  const auto* setUp = std::any_cast<ObjectPageSetUp>(&page.setUp);
  return setUp && setUp->object ? setUp : nullptr;
}

}  // namespace

void RegisterTextOptionPageKinds(CPropertyPageRegistry& registry) {
  registry.Register("CTextOptionsPS", [](const ObjectSheetPage& page) -> std::unique_ptr<CPropertyPage> {
    const ObjectPageSetUp* setUp = SetUpOf(page);
    if (!setUp) return nullptr;
    auto made = std::make_unique<CTextOptionsPS>();
    made->SetObject(setUp->object, setUp->unit);
    return made;
  });
  registry.Register("CCurrencyOptionsPS", [](const ObjectSheetPage& page) -> std::unique_ptr<CPropertyPage> {
    const ObjectPageSetUp* setUp = SetUpOf(page);
    if (!setUp) return nullptr;
    auto made = std::make_unique<CCurrencyOptionsPS>();
    made->SetObject(setUp->object);
    return made;
  });
}

}  // namespace zt
