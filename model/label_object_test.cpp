/*
 * Pins down the values a new CLabelObject starts with and what Clone and CopyFrom carry over. The
 * copy tests fill a source, copy it, then change or destroy one side and look at the other, so an
 * image, child or list owned by both would show. A copy also has to leave some print job fields of
 * its target alone while taking other run-time fields from the source. Each test builds its own
 * objects, so they can run in any order.
 */
#include "model/label_object.h"

#include <gtest/gtest.h>

#include "model/fake_label_view_services_testing.h"
#include "model/record_testing.h"

namespace zt {
namespace {

using testing::StoreObject;

// There are 1440 units to the inch, so 720 is 0.5 in and 2160 is 1.5 in. Vertical values grow
// upwards: top -360 plus height -360 puts the lower edge at -720, half an inch below zero.
TEST(LabelObject, NewObjectIsHalfInchRectangleWithSampleBarcodeAndCounter) {
  CLabelObject o;
  EXPECT_EQ(o.kind, kindRectangle);
  EXPECT_EQ(o.left, 720);     // 0.5 in
  EXPECT_EQ(o.top, -360);     // -0.25 in
  EXPECT_EQ(o.width, 2160);   // 1.5 in
  EXPECT_EQ(o.height, -360);  // 0.25 in downwards
  EXPECT_EQ(o.data, "12345678");
  EXPECT_EQ(o.symbology, 20u);
  EXPECT_EQ(o.counterStart, 1);
  EXPECT_EQ(o.counterLimit, 99999);
  EXPECT_EQ(o.counterStep, 1);
  EXPECT_EQ(o.counterWidth, 5);
  // Compared with the other field, not a number, so the default width may change as long as both
  // start equal.
  EXPECT_EQ(o.moduleWidthShown, o.moduleWidth);
  EXPECT_EQ(o.qrErrorLevel, 'M');
  EXPECT_EQ(o.fimType, 'A');
  EXPECT_EQ(o.hrFormat, "????????");
  EXPECT_EQ(o.gradientEnd, Color(0xFF0000FFu));
  EXPECT_EQ(o.backColor, Color(0xFFFFFFFFu));
  EXPECT_EQ(o.connection, CConnectionRecord());
  EXPECT_EQ(o.nativeValue, -1);
  EXPECT_EQ(o.nextLabelNumber, 1);
}

TEST(LabelObject, RichTextDefaultsByteForByte) {
  // The last space ends the RTF control word and is not part of the text. RTF counts font sizes in
  // half points, so fs32 is 16 points. The group opened here is closed by the brace at the end of
  // each expected string.
  const std::string head =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
      "{\\*\\generator Msftedit 5.41.15.1503;}\\viewkind4\\uc1\\pard\\f0\\fs32 ";
  CLabelObject o;
  EXPECT_EQ(o.text, head + "Text\\fs32\\par}");
  EXPECT_EQ(o.textTemplate, head + "<TextObject>\\fs32\\par}");
  // The digits repeat the default of data, so a change to that default has to be made in both
  // places.
  EXPECT_EQ(o.dataRtf, head + "12345678\\fs32\\par}");
}

TEST(LabelObject, FontsAreZeroFilledWithHeightAndFace) {
  CLabelObject o;
  struct Case {
    const LogFont& font;
    int32_t height;
    const char* face;
  } cases[] = {{o.legacyFont, 864, "Arial"}, {o.textFont, 16, "Arial"}, {o.hrFont, 180, "Arial"}, {o.printerFont, 864, ""}};
  // Three of the four fonts are Arial, so a failure prints the height after the face, as in
  // Arial180, to tell them apart.
  for (const auto& c : cases) {
    LogFont expected;
    expected.height = c.height;
    expected.SetFaceName(c.face);
    EXPECT_EQ(c.font, expected) << c.face << c.height;
    // Equality with expected only shows that both hold the default weight of LogFont; this ties
    // that default to zero.
    EXPECT_EQ(c.font.weight, 0);
  }
}

// Returns an object without children, of any kind: the nested test also makes its inner group here
// and appends to it afterwards.
std::unique_ptr<CLabelObject> MakeLeaf(int32_t kind, const std::string& name) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  o->fieldName = name;
  return o;
}

// Two levels deep, because a copy that cloned only the direct children would still share the
// innermost object.
TEST(LabelObject, CloneOfGroupOfGroupsIsIndependent) {
  CLabelObject group;
  group.kind = kindGroup;
  auto inner = MakeLeaf(kindGroup, "inner");
  inner->children.push_back(MakeLeaf(kindText, "deep"));
  group.children.push_back(std::move(inner));
  group.children.push_back(MakeLeaf(kindBarcode, "code"));
  group.fieldList = {"a", "b"};
  group.connection.fieldNames = {"F1"};

  auto clone = group.Clone();
  ASSERT_EQ(clone->children.size(), 2u);
  EXPECT_NE(clone->children[0].get(), group.children[0].get());
  EXPECT_EQ(clone->children[0]->children[0]->fieldName, "deep");
  // Comparing the stored form of both objects reaches beyond the few fields the test names.
  EXPECT_EQ(StoreObject(*clone), StoreObject(group));

  // Changing or deleting the clone leaves the source alone.
  clone->children[0]->children[0]->fieldName = "changed";
  clone->fieldList.push_back("c");
  clone->connection.fieldNames.clear();
  EXPECT_EQ(group.children[0]->children[0]->fieldName, "deep");
  EXPECT_EQ(group.fieldList.size(), 2u);
  EXPECT_EQ(group.connection.fieldNames.size(), 1u);
  // The group is read again after the clone is gone, so a child owned by both would be caught here
  // as already destroyed.
  clone.reset();
  ASSERT_EQ(group.children[0]->children.size(), 1u);
  EXPECT_EQ(group.children[0]->children[0]->kind, kindText);
}

TEST(LabelObject, CloneOfImageObjectOwnsImageAndRawBytes) {
  CLabelObject o;
  o.kind = kindImage;
  o.image = CLabelImage::Create(4, 3);
  o.image->SetPixel(1, 1, Color(0xFF112233u));
  o.secondImage = CLabelImage::Create(2, 2);
  o.rawImage = {1, 2, 3};
  o.rawImageSize = 3;
  o.keepAspect = 1;
  o.textFormatName = "Other";

  auto clone = o.Clone();
  // An assertion that stops the test, since the lines below dereference the image.
  ASSERT_TRUE(clone->image && clone->secondImage);
  EXPECT_NE(clone->image.get(), o.image.get());
  EXPECT_EQ(clone->image->Pixel(1, 1), Color(0xFF112233u));
  EXPECT_EQ(clone->rawImage, o.rawImage);
  EXPECT_EQ(clone->keepAspect, 1);
  EXPECT_EQ(clone->textFormatName, "Other");

  clone->image->SetPixel(1, 1, Color(0xFF000000u));
  clone->rawImage[0] = 9;
  EXPECT_EQ(o.image->Pixel(1, 1), Color(0xFF112233u));
  EXPECT_EQ(o.rawImage[0], 1);
}

// The target is filled first, so the copy has to clear what the source lacks; the byte count is a
// field of its own and must drop to 0 along with the vector.
TEST(LabelObject, CopyWithoutRawBytesLeavesNone) {
  CLabelObject target;
  target.rawImage = {7, 7};
  target.rawImageSize = 2;
  target.image = CLabelImage::Create(1, 1);
  CLabelObject source;
  target.CopyFrom(source);
  EXPECT_TRUE(target.rawImage.empty());
  EXPECT_EQ(target.rawImageSize, 0);
  EXPECT_EQ(target.image, nullptr);
}

TEST(LabelObject, CopyKeepsOwnPrintJobStateAndCarriesPageState) {
  // The view only supplies a pointer that is not null, which the copy must not take over. Its
  // bounds are a member because they are returned by reference.
  struct FakeView : FakeLabelViewServices {
    int32_t RecordGrouping() const override { return 0; }
    const std::vector<int32_t>& RecordGroupBoundaries() const override { return bounds; }
    int32_t PrinterFlags() const override { return 0; }
    int32_t PrinterValue2() const override { return 0; }
    int32_t PrinterValue3() const override { return 0; }
    int32_t OwnDriverFamily() const override { return 0; }
    int CheckFieldName(const CLabelObject*, const std::string&) const override { return 0; }
    std::vector<int32_t> bounds;
  } view;
  CLabelObject source;
  source.printView = &view;
  source.attachState = 3;
  source.jobValue1 = 11;
  source.nextLabelNumber = 40;
  source.layoutFlag4 = 1;
  source.printedFlag = 1;
  source.runtimeIntList = {5};
  source.pageWorkState[2] = 8;

  CLabelObject copy;
  // Set to 22 beforehand so that keeping the target's value can be told from taking the 11 of the
  // source.
  copy.jobValue1 = 22;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.printView, nullptr);
  EXPECT_EQ(copy.attachState, 0);
  EXPECT_EQ(copy.jobValue1, 22);
  EXPECT_EQ(copy.nextLabelNumber, 1);
  EXPECT_EQ(copy.layoutFlag4, 0);
  // From here on the values do follow the source, unlike the print job fields checked above.
  EXPECT_EQ(copy.printedFlag, 1);
  EXPECT_EQ(copy.runtimeIntList, std::vector<int32_t>{5});
  EXPECT_EQ(copy.pageWorkState[2], 8);
}

// A copy that cleared its target before reading the source would lose its own children and image
// here.
TEST(LabelObject, CopyFromItselfChangesNothing) {
  CLabelObject o;
  o.kind = kindGroup;
  o.children.push_back(MakeLeaf(kindText, "t"));
  o.image = CLabelImage::Create(2, 2);
  o.CopyFrom(o);
  ASSERT_EQ(o.children.size(), 1u);
  EXPECT_TRUE(o.image);
}

}  // namespace
}  // namespace zt
