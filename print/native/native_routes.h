// How each object of a label goes to a printer of the program's own family in one job: as its own commands
// (route 1), drawn before them (0), drawn after them (2) or not at all (10000), with the sequence numbers its
// command blocks carry.
#pragma once

#include <cstdint>

#include "print/native/native_object_tests.h"

namespace zt {

class CLabelObject;
class RichTextBuffer;

enum PrintRoute : int32_t {
  routeGraphics = 0,
  routeNative = 1,
  routeLateGraphics = 2,
  routeNotPrinted = 10000,
};

// A text or barcode that has to be drawn even in native printing; 0 for every other kind.
int32_t NeedsGraphicsInNativeMode(const CLabelObject& object, const NativeTestContext& context);
// Some object of the tree with variable content that has to be drawn.
int32_t AnyVariableNeedsGraphics(const CLabelObject& object, const NativeTestContext& context);

// The route of one object in print mode 1 and in print mode 5. blocks is set to 1 by the caller and raised by
// a native test; rfidCount counts the RFID objects met (only the first is encoded).
int32_t GetNativeRoute(const CLabelObject& object, int32_t& blocks, int32_t& rfidCount, int32_t designPreference,
                       const NativeTestContext& context);
int32_t GetMixedRoute(const CLabelObject& object, int32_t& blocks, int32_t& rfidCount, int32_t designPreference,
                      const NativeTestContext& context);

// The counters of one job's assignment, updated in place.
struct NativeRouteCounters {
  int32_t sequence = 1;
  int32_t graphics = 0;
  int32_t rfid = 0;
};

// Routes and numbers an object tree for a job in the given print mode; a group is routed as graphics itself and
// then hands each child on. The rich-text control is remembered by every object when given.
void AssignNativePrintMode(CLabelObject& object, NativeRouteCounters& counters, int32_t printMode,
                           int32_t designPreference, const NativeTestContext& context, RichTextBuffer* richTextControl);

}  // namespace zt
