// Fields: nativeMode holds the route, nativeValue the sequence number (-1 none), arrow the arrow flag.
#include "print/native/native_routes.h"

#include "model/label_object.h"
#include "render/variables/label_evaluation.h"

namespace zt {

namespace {

// The answers 0 and 1 equal routeGraphics and routeNative, so the callers can return them as
// routes. Boxes and lines get 0 here; the route functions test those directly.
int32_t NativeTest(const CLabelObject& o, int32_t& blocks, const NativeTestContext& context) {
  if (o.kind == kindText) return CanPrintTextNative(o, blocks, context);
  if (o.kind == kindBarcode) return CanPrintBarcodeNative(o, blocks, context);
  return 0;
}

// Only the first RFID object of a label is encoded.
int32_t RfidRoute(int32_t& rfidCount) {
  // The count goes from 0 to 1 and stays there; later RFID objects take no sequence number.
  if (rfidCount != 0) return routeNotPrinted;
  rfidCount = 1;
  return routeNative;
}

}  // namespace

int32_t NeedsGraphicsInNativeMode(const CLabelObject& o, const NativeTestContext& context) {
  if (o.kind != kindText && o.kind != kindBarcode) return 0;
  int32_t blocks = 1;
  return NativeTest(o, blocks, context) != 1;
}

int32_t AnyVariableNeedsGraphics(const CLabelObject& o, const NativeTestContext& context) {
  if (o.kind == kindGroup) {
    for (const auto& child : o.children)
      if (child && AnyVariableNeedsGraphics(*child, context)) return 1;
    return 0;
  }
  // Content from this source is fixed, so it is not reported even if it has to be drawn.
  if (o.dataSource == sourceUserInput) return 0;
  // International text is reported whatever the native test would say.
  return IsInternationalText(o) || NeedsGraphicsInNativeMode(o, context);
}

int32_t GetNativeRoute(const CLabelObject& o, int32_t& blocks, int32_t& rfidCount, int32_t designPreference,
                       const NativeTestContext& context) {
  switch (o.kind) {
    case kindRfid:
      return RfidRoute(rfidCount);
    case kindText:
    case kindBarcode:
      return NativeTest(o, blocks, context);
    case kindRectangle:
      // Preference 2 has boxes and lines drawn but does not touch text and barcodes in this mode.
      if (designPreference == 2 || o.arrow) return routeGraphics;
      return CanPrintRectangleNative(o, blocks, context);
    case kindLine:
      if (designPreference == 2) return routeGraphics;
      return CanPrintLineNative(o, blocks, context);
    default:
      return routeGraphics;
  }
}

int32_t GetMixedRoute(const CLabelObject& o, int32_t& blocks, int32_t& rfidCount, int32_t designPreference,
                      const NativeTestContext& context) {
  switch (o.kind) {
    case kindRfid:
      return RfidRoute(rfidCount);
    case kindRectangle:
      if (designPreference == 2) return routeGraphics;
      return CanPrintRectangleNative(o, blocks, context);
    case kindLine:
      if (designPreference == 2) return routeGraphics;
      return CanPrintLineNative(o, blocks, context);
    case kindText:
    case kindBarcode: {
      // With preference 2 the native test is skipped, so blocks keeps the value the caller gave
      // it.
      const int32_t native = designPreference == 2 ? 0 : NativeTest(o, blocks, context);
      if (native == 1) return routeNative;
      // Fixed content is drawn before the native commands, variable content after them.
      return o.dataSource == sourceUserInput ? routeGraphics : routeLateGraphics;
    }
    default:
      return routeGraphics;
  }
}

// Numbers run in tree order: a native object takes the next sequence number and moves the counter
// on by its blocks. The same counters must go through every object of the job, or numbers would
// repeat.
void AssignNativePrintMode(CLabelObject& o, NativeRouteCounters& counters, int32_t printMode, int32_t designPreference,
                           const NativeTestContext& context, RichTextBuffer* richTextControl) {
  if (richTextControl) o.richEditControl = richTextControl;
  // These two modes draw everything: old numbers are cleared and the counters stay as they are.
  if (printMode == 0 || printMode == 2) {
    o.nativeMode = routeGraphics;
    o.nativeValue = -1;
  } else if (printMode == 1 || printMode == 5) {
    // Starts afresh for each object; the RFID route never sets it and so takes one number.
    int32_t blocks = 1;
    const int32_t route = printMode == 1 ? GetNativeRoute(o, blocks, counters.rfid, designPreference, context)
                                         : GetMixedRoute(o, blocks, counters.rfid, designPreference, context);
    if (route == routeNative) {
      o.nativeMode = routeNative;
      // A barcode met at 3 gets number 3, and its three blocks move the counter to 6.
      o.nativeValue = counters.sequence;
      counters.sequence += blocks;
    } else if (route == routeNotPrinted) {
      o.nativeMode = routeNotPrinted;
    } else {
      o.nativeMode = route;
      ++counters.graphics;
    }
  } else if (printMode == 3) {
    // Here the sequence itself tells whether an RFID object was met: 1 means not yet. The job must
    // therefore start at 1; counters.rfid is not used.
    if (o.kind == kindRfid && counters.sequence == 1) {
      o.nativeMode = routeNative;
      o.nativeValue = 1;
      counters.sequence = 2;
    } else if (o.kind == kindRfid) {
      o.nativeMode = routeNotPrinted;
    } else {
      o.nativeMode = routeGraphics;
      ++counters.graphics;
    }
  }
  // Children come after their group and share its counters, so their numbers follow on. This runs
  // in every mode, so modes 0 and 2 clear the children's numbers too.
  if (o.kind == kindGroup)
    for (auto& child : o.children)
      if (child) AssignNativePrintMode(*child, counters, printMode, designPreference, context, richTextControl);
}

}  // namespace zt
