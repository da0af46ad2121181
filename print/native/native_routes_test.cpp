/*
 * Checks the routes and sequence numbers that AssignNativePrintMode gives to small labels, and
 * which objects AnyVariableNeedsGraphics reports. Make builds texts, barcodes, boxes and lines
 * that print natively, and Rotated builds ones that cannot. AssignAll passes a list of objects
 * through one set of counters and then reads the results back, parent before child, so the
 * expected lists are in tree order.
 */
#include "print/native/native_routes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "model/label_object.h"

namespace zt {
namespace {

const std::vector<std::string> kDeviceFonts = {"Standard"};

NativeTestContext Context() {
  NativeTestContext c;
  c.caps.words[0] = 0x20000;
  c.caps.words[1] = 2;
  c.caps.words[2] = 1u << 8;  // Code 128
  c.hasView = true;
  c.deviceFonts = &kDeviceFonts;
  c.labelWidth = 4, c.labelHeight = 6;
  return c;
}

std::unique_ptr<CLabelObject> Make(int32_t kind) {
  auto object = std::make_unique<CLabelObject>();
  CLabelObject& o = *object;
  o.kind = kind;
  o.left = 720, o.top = -720, o.width = 1440, o.height = -720;
  o.usePrinterFont = 1;
  o.textFont.SetFaceName("Standard");
  o.hrFont = MakeLogFont(180, "Standard");
  // With no text shown the barcode needs no printer font and keeps its full 720 twips of bars,
  // above the 288 it needs.
  o.hrShowText = 0;
  o.symbology = 2;
  o.fillStyle = 0, o.borderOn = 1, o.lineStyle = 1, o.lineWidth = 15;
  // At 1440 by 720 the line would be slanted and refused.
  if (kind == kindLine) o.height = 1;
  return object;
}

std::unique_ptr<CLabelObject> Rotated(int32_t kind) {
  auto o = Make(kind);
  // Each native test refuses any rotation other than 0.
  o->rotation = 90;
  return o;
}

struct Assigned {
  std::vector<int32_t> routes, numbers;
  NativeRouteCounters counters;
};

Assigned AssignAll(std::vector<std::unique_ptr<CLabelObject>>& objects, int32_t mode, int32_t preference = 1,
                   int32_t firstSequence = 2) {
  Assigned a;
  a.counters.sequence = firstSequence;
  const NativeTestContext context = Context();
  for (auto& o : objects) AssignNativePrintMode(*o, a.counters, mode, preference, context, nullptr);
  // A std::function, because the lambda calls itself for the children.
  std::function<void(const CLabelObject&)> collect = [&](const CLabelObject& o) {
    a.routes.push_back(o.nativeMode);
    a.numbers.push_back(o.nativeValue);
    for (const auto& child : o.children)
      if (child) collect(*child);
  };
  for (const auto& o : objects) collect(*o);
  return a;
}

TEST(AssignNativePrintMode, NumbersNativeObjectsAndCountsTheRest) {
  struct Case {
    const char* name;
    std::function<std::vector<std::unique_ptr<CLabelObject>>()> objects;
    int32_t mode, preference;
    std::vector<int32_t> routes, numbers;
    int32_t nextSequence, graphics;
  };
  // Returns a maker instead of the objects: a unique_ptr cannot be copied out of the const case
  // table, and the objects are built only when their case runs.
  auto list = [](auto... kinds) {
    return [=] {
      std::vector<std::unique_ptr<CLabelObject>> v;
      (v.push_back(Make(kinds)), ...);
      return v;
    };
  };
  const Case cases[] = {
      {"text, barcode and line take 1 + 3 + 1 numbers from 2",
       list(kindText, kindBarcode, kindLine),
       1,
       1,
       {1, 1, 1},
       {2, 3, 6},
       7,
       0},
      {"only the first RFID object is encoded and the second is not graphics",
       list(kindRfid, kindRfid),
       1,
       1,
       {1, 10000},
       {2, -1},
       3,
       0},
      {"a group counts once as graphics and numbers its texts",
       [] {
         std::vector<std::unique_ptr<CLabelObject>> v;
         auto group = std::make_unique<CLabelObject>();
         group->kind = kindGroup;
         group->children.push_back(Make(kindText));
         group->children.push_back(Make(kindText));
         v.push_back(std::move(group));
         return v;
       },
       1,
       1,
       {0, 1, 1},
       {-1, 2, 3},
       4,
       1},
      {"mode 5: fixed drawn text early, variable drawn text late",
       [] {
         std::vector<std::unique_ptr<CLabelObject>> v;
         v.push_back(Rotated(kindText));
         v.push_back(Rotated(kindText));
         // Both rotated texts fail the native test; the data source alone sends this one to route
         // 2 and the first to route 0.
         v.back()->dataSource = sourceDatabase;
         v.push_back(Make(kindText));
         return v;
       },
       5,
       1,
       {0, 2, 1},
       {-1, -1, 2},
       3,
       2},
      {"graphics preference draws boxes and lines in mode 1",
       list(kindRectangle, kindLine),
       1,
       2,
       {0, 0},
       {-1, -1},
       2,
       2},
      {"graphics preference draws texts in mode 5", list(kindText), 5, 2, {0}, {-1}, 2, 1},
      {"an arrow is drawn in mode 1",
       [] {
         std::vector<std::unique_ptr<CLabelObject>> v;
         v.push_back(Make(kindRectangle));
         // The box would pass the native test, so the arrow alone has it drawn.
         v.back()->arrow = 1;
         return v;
       },
       1,
       1,
       {0},
       {-1},
       2,
       1},
      {"graphics mode clears numbers", list(kindText, kindBarcode), 0, 1, {0, 0}, {-1, -1}, 2, 0},
      {"RFID job: first RFID native as 1, the rest drawn",
       list(kindText, kindRfid, kindRfid),
       3,
       0,
       {0, 1, 10000},
       {-1, 1, -1},
       2,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto objects = c.objects();
    // Mode 3 recognises the first RFID object by a sequence of 1, so it must start there; from 2
    // on, every RFID object would be left unprinted.
    const Assigned a = AssignAll(objects, c.mode, c.preference, c.mode == 3 ? 1 : 2);
    EXPECT_EQ(a.routes, c.routes);
    EXPECT_EQ(a.numbers, c.numbers);
    EXPECT_EQ(a.counters.sequence, c.nextSequence);
    EXPECT_EQ(a.counters.graphics, c.graphics);
  }
}

TEST(AnyVariableNeedsGraphics, OnlyVariableObjectsThatCannotPrintNatively) {
  const NativeTestContext context = Context();
  auto fixedRotated = Rotated(kindText);
  // This text has to be drawn, but fixed content is not reported.
  EXPECT_EQ(AnyVariableNeedsGraphics(*fixedRotated, context), 0);
  auto variableRotated = Rotated(kindText);
  variableRotated->dataSource = sourceCounter;
  EXPECT_EQ(AnyVariableNeedsGraphics(*variableRotated, context), 1);
  auto variableNative = Make(kindBarcode);
  variableNative->dataSource = sourceDatabase;
  EXPECT_EQ(AnyVariableNeedsGraphics(*variableNative, context), 0);
  // A rotated box cannot print natively either, yet apart from international text only texts and
  // barcodes are reported.
  auto variableShape = Rotated(kindRectangle);
  variableShape->dataSource = sourceDatabase;
  EXPECT_EQ(AnyVariableNeedsGraphics(*variableShape, context), 0);
  auto group = std::make_unique<CLabelObject>();
  group->kind = kindGroup;
  // The walk must step over an empty child slot and still reach the next one.
  group->children.push_back(nullptr);
  // The object moves into the group, so the check on variableRotated itself has to come before
  // this.
  group->children.push_back(std::move(variableRotated));
  EXPECT_EQ(AnyVariableNeedsGraphics(*group, context), 1);
}

}  // namespace
}  // namespace zt
