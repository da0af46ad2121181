/*
 * Checks the tag settings of the text page without a window: a test builds an object with stored
 * codes, opens the tag data on it, moves list selections and saves back into the object. After
 * moving the tag type or format list, a test calls the matching handler, which refills the
 * encodings or renews the help. PlaceHelp follows Open, since the help needs the rectangles it is
 * given. A recurring rule is that a stored code its list cannot show survives saving until the
 * user picks an item.
 */
#include "pages/text/rfid_tag_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/label_object.h"

namespace zt {
namespace {

using Items = std::vector<std::string>;

// The three rfidOption fields hold tag type, encoding and format, in this order. Codes are stored
// unchecked, so tests can use values outside the lists.
std::unique_ptr<CLabelObject> RfidObject(int32_t tagType, int32_t encoding, int32_t format) {
  auto object = std::make_unique<CLabelObject>();
  object->kind = kindRfid;
  object->rfidOption1 = tagType;
  object->rfidOption2 = encoding;
  object->rfidOption3 = format;
  return object;
}

// In mode 1 the second tag type is listed only when the object already stores it, as the stored
// type could not be shown otherwise. Mode 2 lists it in either case.
TEST(RfidTagData, OffersIso15693ForCapablePrintersOrStoredIsoTags) {
  struct Case {
    int32_t mode;
    int32_t storedTagType;
    Items offered;
    int selected;
  };
  const Case cases[] = {
      {1, 0, {"EPC Class 1"}, 0},
      {1, 1, {"EPC Class 1", "ISO 15693"}, 1},
      {2, 0, {"EPC Class 1", "ISO 15693"}, 0},
      {2, 1, {"EPC Class 1", "ISO 15693"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " tag " << c.storedTagType);
    CRfidTagData tag;
    // The object is a temporary that ends with this statement, so the checks below may use only
    // what Open took from it.
    tag.Open(*RfidObject(c.storedTagType, 0, 0), c.mode, 0);
    EXPECT_EQ(tag.tagType.items, c.offered);
    EXPECT_EQ(tag.tagType.selection, c.selected);
    EXPECT_TRUE(tag.tagType.visible);
    // The tag type alone decides here because both modes are RFID modes; in mode 0 SingleLine is
    // false for either type.
    EXPECT_EQ(tag.SingleLine(), c.storedTagType == 0);
    // ISO 15693 has a start block and a lock; EPC has a format.
    EXPECT_EQ(tag.startBlock.visible, c.storedTagType == 1);
    EXPECT_EQ(tag.lockData.visible, c.storedTagType == 1);
    EXPECT_EQ(tag.format.visible, c.storedTagType == 0);
    EXPECT_EQ(tag.formatBox.visible, c.storedTagType == 0);
  }
}

// Binary is the last item, so dropping it moves no other code: with class 2 a stored 2 is still
// position 2. Classes 0 and 4 lie just outside the range on either side.
TEST(RfidTagData, PrinterClassesOneToThreeDropBinaryEpcData) {
  struct Case {
    int32_t printerClass;
    int32_t storedEncoding;
    Items offered;
    int selected;
    int32_t saved;
  };
  const Items withBinary = {"Text", "Hexadecimal", "Decimal", "Binary"};
  const Items withoutBinary = {"Text", "Hexadecimal", "Decimal"};
  // A stored Binary opens as Text on those printers and stays stored until the user chooses an encoding.
  const Case cases[] = {
      {0, 3, withBinary, 3, 3},    {1, 3, withoutBinary, 0, 3}, {2, 3, withoutBinary, 0, 3},
      {3, 3, withoutBinary, 0, 3}, {4, 3, withBinary, 3, 3},    {2, 2, withoutBinary, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "class " << c.printerClass << " encoding " << c.storedEncoding);
    CRfidTagData tag;
    const std::unique_ptr<CLabelObject> owned = RfidObject(0, c.storedEncoding, 0);
    CLabelObject& object = *owned;
    tag.Open(object, 1, c.printerClass);
    EXPECT_EQ(tag.encoding.items, c.offered);
    EXPECT_EQ(tag.encoding.selection, c.selected);
    // Nothing has been chosen yet, so a list that stands on Text, position 0, must still give back
    // the stored 3.
    tag.SaveToObject(object);
    EXPECT_EQ(object.rfidOption2, c.saved);
    tag.encoding.Select(1);
    tag.SaveToObject(object);
    EXPECT_EQ(object.rfidOption2, 1) << "a chosen encoding is stored";
  }
}

// An encoding code is a position, and the two tag types have different lists. Position 2 is
// Decimal on an EPC tag and Binary on an ISO 15693 tag, so a switch keeps the number and changes
// its meaning.
TEST(RfidTagData, SwitchingToIso15693KeepsTheEncodingPosition) {
  CRfidTagData tag;
  const std::unique_ptr<CLabelObject> owned = RfidObject(0, 2, 4);
  CLabelObject& object = *owned;
  // Mode 2 puts both tag types in the list although the object stores EPC.
  tag.Open(object, 2, 0);
  ASSERT_EQ(tag.encoding.items[tag.encoding.selection], "Decimal");
  tag.tagType.selection = 1;
  EXPECT_TRUE(tag.OnSelChangeTagType());  // the editor becomes multi-line
  EXPECT_FALSE(tag.SingleLine());
  // Decimal is missing from this list, so Binary moves up from position 3 to 2.
  EXPECT_EQ(tag.encoding.items, (Items{"Text", "Hexadecimal", "Binary"}));
  EXPECT_EQ(tag.encoding.selection, 2);
  EXPECT_EQ(tag.encoding.items[2], "Binary");
  EXPECT_FALSE(tag.format.visible);
  EXPECT_TRUE(tag.startBlock.visible);
  EXPECT_TRUE(tag.lockData.visible);
  tag.startBlock.SetText("42");
  tag.lockData.checked = true;
  tag.SaveToObject(object);
  EXPECT_EQ(object.rfidOption1, 1);
  EXPECT_EQ(object.rfidOption2, 2);
  // The format list is hidden for this tag type, but the stored format is kept for a later switch
  // back.
  EXPECT_EQ(object.rfidOption3, 4);
  // The start block is stored in passThroughValue1.
  EXPECT_EQ(object.passThroughValue1, 42);
  EXPECT_EQ(object.lockData, 1);

  // And back: Binary keeps position 2, which is Decimal again; the form changes back.
  tag.tagType.selection = 0;
  EXPECT_TRUE(tag.OnSelChangeTagType());
  EXPECT_TRUE(tag.SingleLine());
  EXPECT_EQ(tag.encoding.items[tag.encoding.selection], "Decimal");
  // The same tag type again leaves the form.
  EXPECT_FALSE(tag.OnSelChangeTagType());
}

TEST(RfidTagData, StartBlockAndLockShowTheStoredValues) {
  const std::unique_ptr<CLabelObject> owned = RfidObject(1, 0, 0);
  CLabelObject& object = *owned;
  // The largest number of four digits, so the stored value sits at the edit's upper limit and must
  // come through whole.
  object.passThroughValue1 = 9999;
  object.lockData = 1;
  CRfidTagData tag;
  tag.Open(object, 2, 0);
  EXPECT_EQ(tag.startBlock.Text(), "9999");
  EXPECT_TRUE(tag.lockData.checked);
  // The edit takes four digits and no sign.
  tag.startBlock.SetText("-12345");
  // Only the range is checked, not which of the typed digits remain.
  EXPECT_GE(tag.startBlock.GetInt(), 0);
  EXPECT_LE(tag.startBlock.GetInt(), 9999);
}

// A carriage return with its line feed is one break and gives one blank, while either of them
// alone gives a blank of its own. The text object in mode 0 keeps its break although its tag type
// is also 0, because the rule is for RFID pages.
TEST(RfidTagData, EpcTagsTakeOneLineIsoTagsKeepTheirLines) {
  struct Case {
    int32_t mode;
    int32_t tagType;
    const char* typed;
    const char* stored;
  };
  const Case cases[] = {
      {1, 0, "first\r\nsecond", "first second"},
      {1, 0, "a\rb\nc", "a b c"},
      {2, 1, "first\r\nsecond", "first\r\nsecond"},
      {0, 0, "text\r\nobject", "text\r\nobject"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CRfidTagData tag;
    tag.Open(*RfidObject(c.tagType, 0, 0), c.mode, 0);
    EXPECT_EQ(tag.LineBreaksForTag(c.typed), c.stored);
  }
}

// The width is limited by the editor's width. Format 9 needs 33 * 7 + 100 = 331, which fits an
// editor of 400 but is cut to 300 in the narrower one.
TEST(RfidTagData, TheExampleLineIsSevenPixelsPerCharacterPlusItsFormatsExtra) {
  struct Case {
    int32_t format;
    int32_t editorWidth;
    int32_t width;
  };
  const Case cases[] = {
      {9, 400, 331},   // SGLN-96: 33 characters and 100
      {9, 300, 300},   // never wider than the box
      {14, 400, 224},  // RAW EPC-96: 22 characters and 70
      {0, 400, 351},   // SGTIN-64: 43 characters and 50
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "format " << c.format << " editor " << c.editorWidth);
    CRfidTagData tag;
    tag.Open(*RfidObject(0, 0, c.format), 1, 0);
    // The numbers are left, top, width and height. The page's width is odd, so centring can drop
    // half a pixel: a line of 224 starts at (451 - 224) / 2 = 113.
    const ChildRect editor{20, 100, c.editorWidth, 180};
    const ChildRect shortened = tag.PlaceHelp(editor, ChildRect{0, 0, 451, 400});
    // The editor gives up 100 pixels of height, from 180 to 80, and keeps its place and width.
    EXPECT_EQ(shortened, (ChildRect{20, 100, c.editorWidth, 80}));
    EXPECT_TRUE(tag.example.visible);
    EXPECT_EQ(tag.example.text, RfidFormatHelpTable()[c.format].example);
    // The box's top is 15 pixels above the editor's old bottom; the line 3 below that, centred on the page.
    EXPECT_EQ(tag.example.rect, (ChildRect{(451 - c.width) / 2, 100 + 180 - 15 + 3, c.width, 22}));
    EXPECT_TRUE(tag.description.visible);
    // Only the first line is compared: the format's name with a colon.
    EXPECT_EQ(tag.description.text.substr(0, tag.description.text.find('\n')),
              std::string(RfidFormatHelpTable()[c.format].name) + ":");
  }
}

TEST(RfidTagData, ChoosingAFormatShowsItsHelp) {
  CRfidTagData tag;
  const std::unique_ptr<CLabelObject> owned = RfidObject(0, 0, 0);
  CLabelObject& object = *owned;
  tag.Open(object, 1, 0);
  // Placed once, while format 0 is selected. The later choice must lay out the example line again
  // without another call.
  tag.PlaceHelp(ChildRect{10, 50, 420, 200}, ChildRect{0, 0, 440, 380});
  tag.format.selection = 6;
  tag.OnSelChangeRfidFormat();
  EXPECT_EQ(tag.description.text, "RAW EPC-64:\nNo format. Any input string can be converted.");
  EXPECT_EQ(tag.example.text, "Text Encoding Example: is a test string ");
  // The 40 characters include the blank at the end. The result, 290, is below the box's 420, so
  // nothing is cut.
  EXPECT_EQ(tag.example.rect.width, 7 * 40 + 10);
  tag.SaveToObject(object);
  EXPECT_EQ(object.rfidOption3, 6);
}

// The format table ends at index 14, so 15 is the first code past it. Each case also has one code
// its list knows, to show that the two lists do not affect each other.
TEST(RfidTagData, CodesFromOutsideTheListsSelectNothingAndStayUnlessPicked) {
  struct Case {
    const char* name;
    int32_t printerClass;
    int32_t encoding;
    int32_t format;
    bool encodingKnown;
    bool formatKnown;
  };
  const Case cases[] = {
      {"format past the list", 0, 1, 15, true, false},
      {"negative format", 0, 1, -1, true, false},
      {"encoding past the list", 0, 9, 3, false, true},
      {"negative encoding", 0, -2, 3, false, true},
      {"unknown encoding with a class that drops Binary", 2, 7, 3, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first pass saves untouched lists and must give back both stored codes; the second picks
    // from both lists and must store the picks.
    for (const bool pick : {false, true}) {
      const std::unique_ptr<CLabelObject> owned = RfidObject(0, c.encoding, c.format);
      CLabelObject& object = *owned;
      CRfidTagData tag;
      tag.Open(object, 1, c.printerClass);
      tag.PlaceHelp(ChildRect{10, 50, 420, 200}, ChildRect{0, 0, 440, 380});
      EXPECT_EQ(tag.encoding.selection >= 0, c.encodingKnown);
      EXPECT_EQ(tag.format.selection >= 0, c.formatKnown);
      // Without a selected format there is nothing to explain, so the help stays hidden even after
      // PlaceHelp.
      EXPECT_EQ(tag.description.visible, c.formatKnown);
      EXPECT_EQ(tag.example.visible, c.formatKnown);
      if (!c.formatKnown) {
        EXPECT_EQ(tag.description.text, "");
      }
      if (pick) {
        tag.encoding.selection = 1;
        tag.format.selection = 2;
        // The help must come back here in the cases where the unknown format had hidden it.
        tag.OnSelChangeRfidFormat();
        EXPECT_TRUE(tag.description.visible);
      }
      tag.SaveToObject(object);
      EXPECT_EQ(object.rfidOption2, pick ? 1 : c.encoding);
      EXPECT_EQ(object.rfidOption3, pick ? 2 : c.format);
    }
  }
}

// Code 8 is in neither tag type's encoding list, so refilling the list leaves it without a
// selection. The new tag type is saved while the 8 stays.
TEST(RfidTagData, AnUnknownEncodingSurvivesATagTypeChange) {
  const std::unique_ptr<CLabelObject> owned = RfidObject(0, 8, 0);
  CLabelObject& object = *owned;
  CRfidTagData tag;
  tag.Open(object, 2, 0);
  tag.tagType.selection = 1;
  tag.OnSelChangeTagType();
  EXPECT_EQ(tag.encoding.selection, -1);
  tag.SaveToObject(object);
  EXPECT_EQ(object.rfidOption1, 1);
  EXPECT_EQ(object.rfidOption2, 8);
}

// Mode 0 switches the tag data off: the controls are hidden, the editor keeps its rectangle and
// saving leaves the tag fields alone.
TEST(RfidTagData, ATextPageHidesTheTagControlsAndKeepsTheFields) {
  const std::unique_ptr<CLabelObject> owned = RfidObject(1, 9, 20);
  CLabelObject& object = *owned;
  object.kind = kindText;
  object.passThroughValue1 = 5;
  CRfidTagData tag;
  tag.Open(object, 0, 1);
  // The controls have different types, so the loop looks at them through their common PageState
  // base.
  for (const PageState* state :
       std::vector<const PageState*>{&tag.tagType, &tag.encoding, &tag.format, &tag.tagTypeBox, &tag.encodingBox,
                                     &tag.formatBox, &tag.lockData, &tag.startBlock, &tag.description, &tag.example})
    EXPECT_FALSE(state->visible);
  EXPECT_FALSE(tag.SingleLine());
  const ChildRect editor{1, 2, 300, 200};
  EXPECT_EQ(tag.PlaceHelp(editor, ChildRect{0, 0, 400, 400}), editor);
  // A value typed into the hidden edit must not reach the object, which keeps its 5.
  tag.startBlock.SetText("77");
  tag.SaveToObject(object);
  EXPECT_EQ(object.rfidOption1, 1);
  EXPECT_EQ(object.rfidOption2, 9);
  EXPECT_EQ(object.rfidOption3, 20);
  EXPECT_EQ(object.passThroughValue1, 5);
}

// A stored format code is an index into this table, so reordering it would change the meaning of
// saved objects. The widths are listed in table order to catch such a move.
TEST(RfidTagData, TheFormatTableHoldsFifteenFormatsWithTheirExtraWidths) {
  const std::vector<int32_t> extra = {50, 60, 20, 50, 55, 40, 10, 30, 80, 100, 30, 90, 20, 60, 70};
  // The loop indexes the table by this vector's length, so a difference must stop the test first.
  ASSERT_EQ(RfidFormatHelpTable().size(), extra.size());
  for (size_t i = 0; i < extra.size(); ++i) {
    const RfidFormatHelp& help = RfidFormatHelpTable()[i];
    EXPECT_EQ(help.extraWidth, extra[i]) << help.name;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(std::string(help.description).rfind(std::string(help.name) + ":\n", 0), 0u) << help.name;
  }
}

}  // namespace
}  // namespace zt
