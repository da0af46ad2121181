/*
 * Registers two page makers under their class names, each turning the set-up carried by a sheet
 * page into a page already bound to its object.
 */
#include "pages/object/image_page_kinds.h"

#include <any>
#include <memory>

#include "pages/object/image_dimension_page.h"
#include "pages/object/image_page.h"
#include "platform/framework/property_page_registry.h"
#include "view/object_page_setup.h"

namespace zt {

void RegisterImagePageKinds(CPropertyPageRegistry& registry) {
  registry.Register("CImagePS", [](const ObjectSheetPage& page) -> std::unique_ptr<CPropertyPage> {
    const auto* s = std::any_cast<ObjectPageSetUp>(&page.setUp);
    // The pointer form of any_cast gives null instead of throwing, so a set-up of another type,
    // like one without an object, yields no page.
    if (!s || !s->object) return nullptr;
    auto made = std::make_unique<CImagePS>();
    made->SetObject(s->object, s->promptNumber, s->flag);
    made->SetLabel(s->label);
    return made;
  });
  registry.Register("CImagePropertiesPS", [](const ObjectSheetPage& page) -> std::unique_ptr<CPropertyPage> {
    const auto* s = std::any_cast<ObjectPageSetUp>(&page.setUp);
    if (!s || !s->object) return nullptr;
    auto made = std::make_unique<CImagePropertiesPS>();
    made->SetObject(s->object, s->unit, 0);
    made->m_rotationOwnPage = s->rotationOwnPage;
    return made;
  });
}

}  // namespace zt
