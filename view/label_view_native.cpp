// Native view mode: which objects a printer of the program's own family prints with its own commands.
#include <cstdlib>

#include "model/label_doc.h"
#include "model/label_object.h"
#include "print/native/native_object_tests.h"
#include "resources/command_ids.h"
#include "view/design_view_environment.h"
#include "view/label_view.h"

namespace zt {

namespace {

const Color kNativeMark(0, 128, 0);
const Color kGraphicsMark(0, 0, 225);
// Sizes in label units, 1440 to the inch: the arms are a tenth of an inch long.
constexpr float kMarkDiameter = 96, kMarkArm = 144, kMarkPen = 3;

// Draws a filled dot at the object's anchor, green for native and blue otherwise. Text and
// barcodes also get two arms that form a corner.
void DrawMarker(Graphics& graphics, const CLabelObject& o, bool native) {
  const Color colour = native ? kNativeMark : kGraphicsMark;
  const SolidBrush brush(colour);
  const Pen pen(colour, kMarkPen);
  int64_t x = o.left, y = o.top, w = o.width, h = o.height;
  // Turns a negative extent into a positive one from the other side: left 500 with width -200
  // becomes x 299 with width 200. The 64-bit values keep these sums from overflowing.
  if (w < 0) x = x + w - 1, w = -w;
  if (h < 0) y = y + h - 1, h = -h;
  PointF at{float(o.left), float(o.top)};
  float armY = 0;
  if (o.kind == kindText) {
    // Label y grows upwards, so y + h is the upper edge and the arm runs down into the text. A
    // barcode is marked at its lower edge with the arm running up.
    at = PointF{float(x), float(y + h)};
    armY = -kMarkArm;
  } else if (o.kind == kindBarcode) {
    at = PointF{float(x), float(y)};
    armY = kMarkArm;
  }
  graphics.FillEllipse(brush, RectF{at.X - kMarkDiameter / 2, at.Y - kMarkDiameter / 2, kMarkDiameter, kMarkDiameter});
  if (armY != 0) {
    graphics.DrawLine(pen, at, PointF{at.X + kMarkArm, at.Y});
    graphics.DrawLine(pen, at, PointF{at.X, at.Y + armY});
  }
}

}  // namespace

NativeTestContext CLabelView::NativeContext() const {
  NativeTestContext context;
  context.caps = m_driverCaps;
  context.landscape = State().stock.PaperOrientation == 'L';
  context.hasView = true;
  // Borrowed from the view, so the context must not outlive it.
  context.deviceFonts = &m_printerFontNames;
  context.labelWidth = float(State().pageSize.x / 1440.0);
  // The page's y extent may be negative, as y falls below the top edge; -8640 gives 6 inches.
  context.labelHeight = float(std::abs(State().pageSize.y) / 1440.0);
  return context;
}

void CLabelView::DrawObjectsNative(Graphics& graphics, bool printing, int32_t mode) {
  if (printing) return;
  const LabelState& s = State();
  // Looks at the top level only, and an empty label counts as all user input.
  bool allUserInput = true;
  for (const auto& o : s.objects)
    if (o && !o->IsAllUserInput()) allUserInput = false;
  const NativeTestContext context = NativeContext();
  const int32_t preference = s.designPreference;

  // Kinds other than text and barcode fail here. The block count is an output that the marking
  // does not use.
  auto byTest = [&](const CLabelObject& o) {
    int32_t blocks = 1;
    if (o.kind == kindText) return CanPrintTextNative(o, blocks, context) == 1;
    if (o.kind == kindBarcode) return CanPrintBarcodeNative(o, blocks, context) == 1;
    return false;
  };
  auto isNative = [&](const CLabelObject& o) {
    if (mode == 1) {
      if (!m_nativeDesign || preference != 1) return false;
      int32_t blocks = 1;
      switch (o.kind) {
        case kindLine:
          return CanPrintLineNative(o, blocks, context) == 1;
        case kindRectangle:
          return CanPrintRectangleNative(o, blocks, context) == 1;
        case kindRfid:
          return true;
        default:
          return byTest(o);
      }
    }
    if (mode == 2) {
      if (!m_nativeDesign) return false;
      // All or nothing: a single object that is not user input turns every marker blue.
      if (preference == 0) return allUserInput;
      if (o.dataSource == sourceUserInput) return true;
      return preference == 1 && byTest(o);
    }
    return false;
  };
  // A std::function because it calls itself for nested groups. A group gets no marker of its own,
  // only its members do.
  std::function<void(const CLabelObject&)> mark = [&](const CLabelObject& o) {
    if (o.kind == kindGroup) {
      for (const auto& child : o.children)
        if (child) mark(*child);
      return;
    }
    DrawMarker(graphics, o, isNative(o));
  };
  for (const auto& o : s.objects)
    if (o) mark(*o);
}

void CLabelView::RegisterNativeViewCommands() {
  static constexpr uint32_t kModes[] = {ID_VIEW_NORMAL, ID_VIEW_NATIVE, ID_VIEW_NATIVE_SECOND};
  for (int32_t mode = 0; mode < 3; ++mode) {
    // The position in kModes is the stored mode, so the order of that table must match the mode
    // numbers in DrawObjectsNative.
    OnCommand(kModes[mode], [this, mode] {
      Job().nativeViewMode = mode;
      Invalidate();
    });
    OnUpdateCommand(kModes[mode], [this, mode](CCmdUI& ui) {
      ui.SetCheck(Job().nativeViewMode == mode ? 1 : 0);
      const bool document = GetLabelDoc() != nullptr;
      if (mode == 1)
        ui.Enable(document && m_nativeDesign && m_driverCaps.NativeAvailable() && State().designPreference == 1);
      if (mode == 2) ui.Enable(m_nativeDesign && (m_driverCaps.GraphicsAvailable() || m_driverCaps.NativeAvailable()));
    });
  }
  // The markers go over the selection handles.
  m_drawMarks = [this, selection = m_drawMarks](Graphics& graphics) {
    // The capture holds a copy of the earlier hook; calling m_drawMarks here instead would recurse
    // without end.
    if (selection) selection(graphics);
    if (Job().nativeViewMode != 0) DrawObjectsNative(graphics, false, Job().nativeViewMode);
  };
}

void CLabelView::OnSetFocus() {
  Job().pendingPrinter = 1;
  Job().pendingPrinterName = PrinterName();
  PostViewMessage(kReapplyPrinterMessage);
  CLabelDoc* doc = GetLabelDoc();
  // Read before the flag is cleared, so a freshly loaded label asks for the reload on its first
  // focus only.
  const int32_t reload = doc && doc->m_freshLoad ? 1 : 0;
  if (doc) doc->m_freshLoad = 0;
  if (m_environment) m_environment->UpdateToolboxDatabase(this, reload);
}

}  // namespace zt
