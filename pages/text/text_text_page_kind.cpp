/*
 * Registers a maker under the name CTextTextPS that unpacks an ObjectPageSetUp and builds a
 * CTextTextPS from it, handing the page over to the caller.
 */
#include "pages/text/text_text_page_kind.h"

#include <any>
#include <memory>

#include "pages/text/text_text_page.h"
#include "platform/framework/property_page_registry.h"
#include "view/label_view.h"
#include "view/object_page_setup.h"

namespace zt {

void RegisterTextTextPageKind(CPropertyPageRegistry& registry) {
  registry.Register("CTextTextPS", [](const ObjectSheetPage& page) -> std::unique_ptr<CPropertyPage> {
    // The pointer form of any_cast gives null, not an exception, when the page carries another
    // type of set-up.
    const auto* setUp = std::any_cast<ObjectPageSetUp>(&page.setUp);
    // A page without an object has nothing to edit: it is left out of the sheet.
    if (!setUp || !setUp->object) return nullptr;
    auto made = std::make_unique<CTextTextPS>();
    CLabelView* view = setUp->view;
    made->SetObject(setUp->object, setUp->screenFontNames, setUp->screenFontCharsets, setUp->flag, setUp->promptNumber,
                    view, view, setUp->printerFontNames, setUp->printerFontPitchFamily, setUp->screenFontPitchFamily);
    // A sheet can come without a view, so the thermal tables then are null.
    made->SetThermalTables(view ? view->ThermalTables() : nullptr);
    made->m_nativeDesign = setUp->nativeDesign;
    made->m_printerClass = setUp->printerClass;
    made->m_rfidMode = setUp->rfidCapability;
    return made;
  });
}

}  // namespace zt
