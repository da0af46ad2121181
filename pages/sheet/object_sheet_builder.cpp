/*
 * Turns the view's description of a Properties sheet into a framework sheet filled with the pages
 * that the registry makes. BuildObjectSheet chooses the sheet class by name, connects the object,
 * the repaint and the OK checks, then adds the pages in the order described. Those adapters live
 * inside the built sheet, while the label object and the view are only pointed to and must outlive
 * it. InstallObjectSheets registers the page kinds and makes BuildObjectSheet the registry's sheet
 * builder.
 */
#include "pages/sheet/object_sheet_builder.h"

#include <functional>
#include <utility>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "pages/barcode/barcode_pages.h"
#include "pages/object/image_page_kinds.h"
#include "pages/object/shape_page_kinds.h"
#include "pages/sheet/object_sheet_checks.h"
#include "pages/sheet/resize_property_sheet.h"
#include "pages/text/text_option_page_kinds.h"
#include "pages/text/text_text_page_kind.h"
#include "view/label_view.h"
#include "view/object_page_setup.h"

namespace zt {

namespace {

class LabelSheetObject : public ISheetObject {
 public:
  explicit LabelSheetObject(CLabelObject& object) : m_object(object) {}
  // A Micro QR or MicroPDF417 working copy is only taken over at OK.
  bool HoldsApply() const override {
    // Read at each call and not kept, so a symbology changed while the sheet is open counts at the
    // next Apply.
    const int32_t symbology = SymbologyCopy(m_object);
    return symbology == kSymMicroQR || symbology == kSymMicroPDF417;
  }
  void MarkApplied() override { m_applied = true; }
  bool Applied() const { return m_applied; }

 private:
  CLabelObject& m_object;
  bool m_applied = false;
};

// The view's repaint: what the describer set for Apply (taking the applied copy over), else a plain repaint.
class LabelSheetView : public ISheetView {
 public:
  LabelSheetView(CLabelView* view, std::function<void()> apply) : m_view(view), m_apply(std::move(apply)) {}
  void Invalidate() override {
    // Calling an empty std::function would throw, hence the test. With neither a handler nor a
    // view nothing happens.
    if (m_apply)
      m_apply();
    else if (m_view)
      m_view->Invalidate();
  }

 private:
  CLabelView* m_view;
  std::function<void()> m_apply;
};

// Adds the adapters to whichever sheet class is wanted. The base is constructed first, so its page
// set exists when the checks take a reference to it.
template <class Sheet>
class ObjectSheet : public Sheet {
 public:
  ObjectSheet(const std::string& caption, const ObjectSheetContext& context, std::function<void()> apply)
      : Sheet(caption), m_sheetView(context.view, std::move(apply)), m_sheetChecks(this->Pages()) {
    if (context.object) m_sheetObject = std::make_unique<LabelSheetObject>(*context.object);
  }
  LabelSheetView m_sheetView;
  CObjectSheetChecks m_sheetChecks;
  std::unique_ptr<LabelSheetObject> m_sheetObject;
};

// The common sheet and the text sheet: Apply, the OK checks of the description's kind and Alt+letter tabs.
template <class Sheet>
std::unique_ptr<CPropertySheet> MakeCommonSheet(CObjectSheet& description, const ObjectSheetContext& context) {
  auto sheet = std::make_unique<ObjectSheet<Sheet>>(description.Caption(), context, description.ApplyHandler());
  // Null when the context names no object; nothing then holds Apply back.
  sheet->SetObject(sheet->m_sheetObject.get());
  // The mode decides which checks OK runs: 1 for barcode, 3 for text, and any other value passes
  // unchecked.
  sheet->m_mode = description.ValidationKind();
  sheet->m_view = &sheet->m_sheetView;
  sheet->m_checks = &sheet->m_sheetChecks;
  return sheet;
}

}  // namespace

std::unique_ptr<CPropertySheet> BuildObjectSheet(CObjectSheet& description, const CPropertyPageRegistry& registry) {
  // The pointer form of any_cast gives null on another type where the reference form would throw.
  const auto* context = std::any_cast<ObjectSheetContext>(&description.Context());
  if (!context) return nullptr;
  std::unique_ptr<CPropertySheet> sheet;
  if (description.SheetClass() == "CApplyPropertySheet") {
    auto apply =
        std::make_unique<ObjectSheet<CApplyPropertySheet>>(description.Caption(), *context, description.ApplyHandler());
    // This sheet gets only the repaint: no object, mode or checks.
    apply->m_view = &apply->m_sheetView;
    sheet = std::move(apply);
  } else if (description.SheetClass() == "CResizePropertySheet") {
    sheet = MakeCommonSheet<CResizePropertySheet>(description, *context);
  } else {
    // Every other class name, known or not, ends up here.
    sheet = MakeCommonSheet<CBarcodePropertySheet>(description, *context);
  }
  // A kind the registry cannot make is skipped and the pages after it move up, so positions may
  // differ from the description's.
  for (const ObjectSheetPage& page : description.Pages())
    if (std::unique_ptr<CPropertyPage> logic = registry.Make(page)) sheet->AddPage(std::move(logic));
  if (sheet->Pages().Count() == 0) return nullptr;
  return sheet;
}

void InstallObjectSheets() {
  CPropertyPageRegistry& registry = PropertyPageRegistry();
  RegisterBarcodePages(registry);
  RegisterShapePageKinds(registry);
  RegisterImagePageKinds(registry);
  RegisterTextOptionPageKinds(registry);
  RegisterTextTextPageKind(registry);
  registry.SetSheetBuilder([&registry](CObjectSheet& description) { return BuildObjectSheet(description, registry); });
}

}  // namespace zt
