/*
 * Registers a maker for each shape page under its class name, so that a sheet can build pages from
 * names and a type-erased set-up. When a maker runs, it unpacks the set-up, gives up with null if
 * that holds no object, and otherwise creates the page and lets a small per-page function hand
 * over the object and flags. The page therefore has its object before any of its handlers can run.
 */
#include "pages/object/shape_page_kinds.h"

#include <any>
#include <memory>

#include "pages/object/dimension_page.h"
#include "pages/object/ellipse_shape_page.h"
#include "pages/object/fill_page.h"
#include "pages/object/line_pages.h"
#include "pages/object/rect_roundness_page.h"
#include "pages/object/rotation_page.h"
#include "platform/framework/property_page_registry.h"
#include "view/object_page_setup.h"

namespace zt {

namespace {

// The pointer form of any_cast yields null for an empty or differently typed payload instead of
// throwing; a default set-up then stands in for it.
ObjectPageSetUp SetUpOf(const ObjectSheetPage& page) {
  const auto* setUp = std::any_cast<ObjectPageSetUp>(&page.setUp);
  return setUp ? *setUp : ObjectPageSetUp{};
}

// A page without an object has nothing to edit: it is left out of the sheet.
template <class Page, class Fill>
PropertyPageMaker Maker(Fill fill) {
  // The fill function is captured by value because the maker is called long after Maker has
  // returned.
  return [fill](const ObjectSheetPage& page) -> std::unique_ptr<CPropertyPage> {
    const ObjectPageSetUp setUp = SetUpOf(page);
    if (!setUp.object) return nullptr;
    auto made = std::make_unique<Page>();
    fill(*made, setUp);
    return made;
  };
}

}  // namespace

// The names are lookup keys, so they must match the names the sheets ask for exactly; a renamed
// class needs its string kept in step with those.
void RegisterShapePageKinds(CPropertyPageRegistry& registry) {
  registry.Register("CEllipseShapePS", Maker<CEllipseShapePS>([](CEllipseShapePS& p, const ObjectPageSetUp& s) {
                      p.SetObject(s.object);
                    }));
  registry.Register("CFillPS", Maker<CFillPS>([](CFillPS& p, const ObjectPageSetUp& s) { p.SetObject(s.object); }));
  registry.Register("CRectRoundnessPS", Maker<CRectRoundnessPS>([](CRectRoundnessPS& p, const ObjectPageSetUp& s) {
                      p.SetObject(s.object, s.unit);
                    }));
  registry.Register("CRotationPS", Maker<CRotationPS>([](CRotationPS& p, const ObjectPageSetUp& s) {
                      // The same flag field reaches CRotationPS as textObject, where 1 makes the
                      // text style decide whether the object can turn.
                      p.SetObject(s.object, s.flag);
                      // The slant flag must be set before the page is shown, as OnSetActive reads
                      // it to decide whether a slant disables the angle.
                      p.m_slantSensitive = s.rectangleFlag;
                    }));
  registry.Register("CDimensionPS", Maker<CDimensionPS>([](CDimensionPS& p, const ObjectPageSetUp& s) {
                      p.SetObject(s.object, s.unit, s.flag);
                      p.m_rotationOwnPage = s.rotationOwnPage;
                      p.m_hideRotationInternational = s.textFlag;
                      p.m_hideRotation = s.rfidFlag;
                    }));
  registry.Register("CLineBorderPS",
                    Maker<CLineBorderPS>([](CLineBorderPS& p, const ObjectPageSetUp& s) { p.SetObject(s.object); }));
  registry.Register("CLineDimensionPS", Maker<CLineDimensionPS>([](CLineDimensionPS& p, const ObjectPageSetUp& s) {
                      p.SetObject(s.object, s.unit);
                    }));
}

}  // namespace zt
