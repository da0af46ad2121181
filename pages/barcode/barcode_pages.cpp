/*
 * Gives the page registry one factory for each barcode page and one for the border page. A factory
 * builds its page, takes the ObjectPageSetUp out of the sheet page's std::any and passes on the
 * label object with whatever else that page needs, such as units, fonts or printer data. A set-up
 * of another type is no error here: the page is still returned, but with no object to edit. The
 * set-up is read only when a factory runs, not at registration.
 */
#include "pages/barcode/barcode_pages.h"

#include <memory>

#include "pages/barcode/barcode_code_type_page.h"
#include "pages/barcode/barcode_colour_page.h"
#include "pages/barcode/barcode_dimension_page.h"
#include "pages/barcode/barcode_human_readable_page.h"
#include "pages/barcode/barcode_rotate_page.h"
#include "pages/barcode/border_page.h"
#include "pages/data/barcode_data_page.h"
#include "pages/sheet/page_environment.h"
#include "platform/framework/property_page_registry.h"
#include "render/label_refusal.h"
#include "view/label_view.h"
#include "view/object_page_setup.h"

namespace zt {

namespace {

// The pointer form of std::any_cast gives null for an empty or differently typed value instead of
// throwing, so a foreign set-up ends as a null object.
CLabelObject* ObjectOf(const ObjectSheetPage& page) {
  const auto* setUp = std::any_cast<ObjectPageSetUp>(&page.setUp);
  return setUp ? setUp->object : nullptr;
}

// Without a view the result is null, and the callers pass that null on to SetThermalTables.
const CThermalPrinterTables* TablesOf(const ObjectPageSetUp& setUp) {
  return setUp.view ? setUp.view->ThermalTables() : nullptr;
}

}  // namespace

void RegisterBarcodePages(CPropertyPageRegistry& registry) {
  registry.Register("CBarcodeDataPS", [](const ObjectSheetPage& page) -> std::unique_ptr<CPropertyPage> {
    auto logic = std::make_unique<CBarcodeDataPS>();
    if (const auto* setUp = std::any_cast<ObjectPageSetUp>(&page.setUp)) {
      logic->SetContext(setUp->object, setUp->promptNumber, setUp->view, setUp->view, setUp->editedObject);
      // Resolution and label edges are taken from the view as it stands when the page is built;
      // with no view, SetPrintTarget is not called at all.
      if (setUp->view) logic->SetPrintTarget(setUp->view->m_printerDpi, LabelEdges(setUp->view->State()));
    }
    return logic;
  });
  registry.Register("CBarcodeCodeTypePS", [](const ObjectSheetPage& page) -> std::unique_ptr<CPropertyPage> {
    auto logic = std::make_unique<CBarcodeCodeTypePS>(CurrentPageEnvironment());
    logic->SetContext(ObjectOf(page));
    return logic;
  });
  registry.Register("CBarcodeColorPS", [](const ObjectSheetPage& page) -> std::unique_ptr<CPropertyPage> {
    auto logic = std::make_unique<CBarcodeColorPS>();
    logic->SetObject(ObjectOf(page));
    return logic;
  });
  registry.Register("CBarcodeRotatePS", [](const ObjectSheetPage& page) -> std::unique_ptr<CPropertyPage> {
    auto logic = std::make_unique<CBarcodeRotatePS>();
    // The rotation page discards its unit argument, so 0 serves and the set-up's own unit need not
    // be fetched.
    logic->SetObject(ObjectOf(page), 0);
    return logic;
  });
  registry.Register("CBarcodeDimensionPS", [](const ObjectSheetPage& page) -> std::unique_ptr<CPropertyPage> {
    auto logic = std::make_unique<CBarcodeDimensionPS>();
    // The cast is made here rather than through ObjectOf because the unit, the printer fields and
    // the view come from the same set-up.
    if (const auto* setUp = std::any_cast<ObjectPageSetUp>(&page.setUp)) {
      logic->SetObject(setUp->object, setUp->unit);
      logic->m_printerNative = setUp->printerNative;
      logic->m_printerFamily = setUp->printerClass;
      logic->SetThermalTables(TablesOf(*setUp));
    }
    return logic;
  });
  registry.Register("CBarcodeHumanReadablePS", [](const ObjectSheetPage& page) -> std::unique_ptr<CPropertyPage> {
    auto logic = std::make_unique<CBarcodeHumanReadablePS>();
    if (const auto* setUp = std::any_cast<ObjectPageSetUp>(&page.setUp)) {
      logic->SetContext(setUp->object, setUp->unit, setUp->screenFontNames, setUp->printerFontNames,
                        setUp->printerFontPitchFamily, setUp->screenFontPitchFamily);
      logic->m_printerFamily = setUp->printerClass;
      logic->SetThermalTables(TablesOf(*setUp));
    }
    return logic;
  });
  registry.Register("CBorderPS", [](const ObjectSheetPage& page) -> std::unique_ptr<CPropertyPage> {
    auto logic = std::make_unique<CBorderPS>();
    logic->SetObject(ObjectOf(page));
    return logic;
  });
}

}  // namespace zt
