/*
 * Checks what the tool box items create on the design view, by dropping them, choosing from the
 * database field popup or calling CreateToolboxObject, and reading the label's state afterwards.
 * Most drops go through Drop, which sends the "Shape:name;" text to OnDrop and fetches the newest
 * object, while DropPoint repeats the view's own conversion so that frames can be compared. Tables
 * of cases hold the expected values, and a case normally builds its own DesignViewFixture so that
 * object counts and selection start from nothing. The symbology table and the design colours are
 * shared by the whole program, so the test fixture sets them again before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_doc.h"
#include "model/special_text.h"
#include "model/symbology_default_flags.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "resources/command_ids.h"
#include "view/design_colours.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"
#include "view/toolbox_drop.h"
#include "view/toolbox_items.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

// Client pixels, not label units; used where the exact landing place does not matter to the test.
constexpr int kDropX = 300, kDropY = 300;

// The span borrows the string's storage, so a temporary may be passed straight into a call but the
// result must not be kept beyond that statement. The length comes from size(), so an embedded NUL
// is passed on and no terminating one is added.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

struct ToolboxObjectsTest : ::testing::Test {
  void SetUp() override {
    // Has to come before any drop or name lookup by symbology, since both read the program's
    // table.
    FillSymbologyTable(ProgramSymbologyTable());
    // Tests below change the current colours, and without this reset their values would carry over
    // into the next test of the same process.
    CurrentDesignColours() = DesignColours{};
  }
  // The snapped label point of a drop at a client point.
  static LabelPoint DropPoint(const CLabelView& view, int x = kDropX, int y = kDropY) {
    // Same two steps in the same order as CreateToolboxObject, so the result is the corner the
    // item's box starts from before it is fitted onto the label.
    const LabelPoint p = view.ClientToLabel(x, y);
    return view.SnapToGrid(p.x, p.y);
  }
  // The object a toolbox item makes when dropped by its name; null when nothing was made.
  static CLabelObject* Drop(DesignViewFixture& f, const std::string& name, int x = kDropX, int y = kDropY) {
    // The count before the drop is what tells a created object from one that was already there;
    // the return value of OnDrop is not enough, because a drop can be taken without creating
    // anything.
    const size_t before = f.view.State().objects.size();
    f.view.OnDrop(Bytes("Shape:" + name + ";"), x, y);
    if (f.view.State().objects.size() == before) return nullptr;
    // Relies on new objects being appended. The label keeps ownership, so the pointer is good only
    // while the fixture lives and the object stays on its label.
    return f.view.State().objects.back().get();
  }
};

// Drops one item per case and checks kind, frame and the settings its row gives. A new item is
// covered by adding a case here with its box and a check of its special fields.
TEST_F(ToolboxObjectsTest, ItemRows) {
  struct Case {
    std::string name;
    int32_t kind;
    // A negative width or height leaves that extent unchecked, for text that does not keep the box
    // it was made in. For barcodes the two numbers are upper limits instead of exact sizes.
    int32_t dx, dy, width, height;  // the frame from the drop point
    // May be null when kind and frame are enough, as for GIAI-64.
    std::function<void(const CLabelObject&)> check;
  } cases[] = {
      {"RECTANGLE", kindRectangle, 0, 0, 2160, 864,
       [](const CLabelObject& o) {
         // The fill style is the row's value, 0 here and 1 for the arrow; the four settings after
         // it are the fixed ones CreateRowObject gives to a shape row.
         EXPECT_EQ(o.fillStyle, 0);
         EXPECT_EQ(o.transparent, 1);
         EXPECT_EQ(o.borderOn, 1);
         EXPECT_EQ(o.lineStyle, 1);
         EXPECT_EQ(o.lineThicknessIndex, 3);
       }},
      {"ROUND RECTANGLE", kindRectangle, 0, 0, 2160, 864,
       [](const CLabelObject& o) {
         EXPECT_EQ(o.cornerWidth, 0.5);
         EXPECT_EQ(o.cornerHeight, 0.5);
       }},
      {"ARROW", kindRectangle, 0, 0, 2160, 864,
       [](const CLabelObject& o) {
         EXPECT_EQ(o.arrow, 1);
         EXPECT_EQ(o.fillStyle, 1);
       }},
      {"POLYGON", kindEllipse, 0, 0, 1440, 1440, [](const CLabelObject& o) { EXPECT_EQ(o.convertEllipse, 1); }},
      // A line's extent is its end less its start plus one.
      {"HORIZONTAL LINE", kindLine, 0, 0, 2161, 1, [](const CLabelObject& o) { EXPECT_EQ(o.lineDirection, 1); }},
      {"VERTICAL LINE", kindLine, 0, -864, 1, 1729, [](const CLabelObject& o) { EXPECT_EQ(o.lineDirection, 2); }},
      {"GENERAL LINE", kindLine, 0, 0, 2161, 865, [](const CLabelObject& o) { EXPECT_EQ(o.lineDirection, 0); }},
      {"GRAI-64", kindRfid, 0, 0, 1440, 1440,
       [](const CLabelObject& o) {
         // The data kind is the item code less itemFirstRfidKind: code 27 less 24 gives 3.
         // Inserting a code into the RFID range would therefore shift the kinds that follow it.
         EXPECT_EQ(o.passThroughValue2, 3);
         EXPECT_EQ(o.plainText, "12345678");
       }},
      {"RAW EPC-64", kindRfid, 0, 0, 1440, 1440, [](const CLabelObject& o) { EXPECT_EQ(o.passThroughValue2, 6); }},
      {"GIAI-64", kindRfid, 0, 0, 1440, 1440, nullptr},
      {"SGTIN-64", kindRfid, 0, 0, 2160, 864, [](const CLabelObject& o) { EXPECT_EQ(o.passThroughValue2, 0); }},
      {"ISO 15693", kindRfid, 0, 0, 2160, 864,
       [](const CLabelObject& o) {
         // Subtraction would give 39 - 24 = 15, but ISO 15693 is made with 14, the number code 38
         // also gets. The flag in passThroughValue3 is what keeps the two apart.
         EXPECT_EQ(o.passThroughValue2, 14);
         EXPECT_EQ(o.passThroughValue3, 1);
         EXPECT_EQ(o.textFitMode, 1);
       }},
      {"CIRCULAR TEXT", kindText, 0, 0, 2160, 2160,
       [](const CLabelObject& o) {
         // The sample is expected in plainText, while the rich text stays equal to the default
         // body.
         EXPECT_EQ(o.text, kDefaultObjectRtf);
         EXPECT_EQ(o.plainText, "Circular Text");
         EXPECT_EQ(o.textLayoutOption2, 140);
         EXPECT_EQ(o.textFitMode, 2);
       }},
      {"TEXT", kindText, 0, 0, 2160, 864,
       [](const CLabelObject& o) {
         EXPECT_EQ(o.textFitMode, 1);
         EXPECT_EQ(o.wordWrap, 1);
         EXPECT_EQ(o.text, kDefaultObjectRtf);
       }},
      {"TEXT (WHITE ON BLACK)", kindText, 0, 0, 2160, 864, [](const CLabelObject& o) { EXPECT_EQ(o.whiteOnBlack, 1); }},
      {"TEXT WITH BORDERS", kindText, 0, 0, 2160, 864,
       [](const CLabelObject& o) {
         // Despite its name this field is the border flag here; the CIRCULAR TEXT case above
         // checks the angle in textLayoutOption2 instead.
         EXPECT_EQ(o.circularText, 1);
         EXPECT_EQ(o.textBorderOption1, 2);
       }},
      {"STRETCHABLE TEXT", kindText, 0, 0, -1, -1,
       [](const CLabelObject& o) {
         // RTF sizes are half points, so \fs32 is 16 pt. The size control word right after the
         // sample matters to field binding, which can search for the sample together with the
         // backslash that follows it.
         EXPECT_NE(o.text.find("\\fs32 Stretchable Text\\fs32"), std::string::npos);
         EXPECT_EQ(o.rtfSizing, o.text);
         EXPECT_EQ(o.unrotatedHeight, o.height);
       }},
      {"VERTICAL TEXT (DOWN)", kindText, 0, 0, -1, -1,
       [](const CLabelObject& o) {
         // CreateRowObject stores the request in rotationChoice and sets rotation to 0, so 270
         // here shows that a later step of the creation has applied it. The unrotated size still
         // is the item's box of 2160 by 864.
         EXPECT_EQ(o.rotation, 270);
         EXPECT_EQ(o.rotationChoice, 270);
         EXPECT_EQ(o.unrotatedWidth, 2160);
         EXPECT_EQ(o.unrotatedHeight, 864);
       }},
      {"AUTOWRAP FIT TEXT", kindText, 0, 0, 1600, 1440,
       [](const CLabelObject& o) {
         EXPECT_EQ(o.fitVariableData, 1);
         EXPECT_EQ(o.autoFit, 1);
       }},
      {"CURRENCY TEXT", kindText, 0, 0, 2160, 864, [](const CLabelObject& o) { EXPECT_EQ(o.textVariant, 1); }},
      {"E13B", kindText, 0, 0, 2160, 864,
       [](const CLabelObject& o) {
         EXPECT_TRUE(IsMicrText(o));
         EXPECT_EQ(o.textFont.height, 14);
         EXPECT_NE(o.text.find("MVMICR;"), std::string::npos);
       }},
      {"CMC7", kindText, 0, 0, 2160, 864,
       [](const CLabelObject& o) {
         EXPECT_TRUE(IsCmc7Text(o));
         EXPECT_EQ(o.plainText.size(), 31u);
       }},
      {"OCR-B III (Cash Registers)", kindText, 0, 0, 4320, 720,
       [](const CLabelObject& o) {
         EXPECT_EQ(OcrKind(o), 23);
         EXPECT_EQ(o.plainText, "1234567890");
         EXPECT_EQ(o.textFont.height, 9);
       }},
      {"OCR-A", kindText, 0, 0, 4320, 720, [](const CLabelObject& o) { EXPECT_EQ(o.plainText, "OCR 1234567890"); }},
      {"PICK LIST", kindText, 0, 0, 2160, 864,
       [](const CLabelObject& o) {
         EXPECT_EQ(o.dataSource, sourcePickList);
         EXPECT_EQ(o.wordWrap, 1);
       }},
      {"LINKED FIELD (TEXT)", kindText, 0, 0, 2160, 864,
       [](const CLabelObject& o) { EXPECT_EQ(o.dataSource, sourceLinkedField); }},
      {"FIM C", kindFim, 0, 0, 4320, 900, [](const CLabelObject& o) { EXPECT_EQ(o.fimType, 'C'); }},
      {"DATAMATRIX", kindBarcode, 0, 0, 1440, 1440,
       [](const CLabelObject& o) { EXPECT_EQ(o.symbology, uint32_t(kSymDataMatrix)); }},
      {"EAN99", kindBarcode, 0, 0, 2160, 864,
       [](const CLabelObject& o) {
         // EAN99 has no symbology id of its own: code -99 is made as an EAN-13 with its own
         // sample. The twelve digits leave the thirteenth, the check digit, to be worked out.
         EXPECT_EQ(o.symbology, uint32_t(kSymEAN13));
         EXPECT_EQ(o.data, "990123456789");
       }},
      {"ISMN", kindBarcode, 0, 0, 2160, 864,
       [](const CLabelObject& o) {
         // ISMN is made under the ISBN id. CreateToolboxObject undoes the ISBN sample that
         // StartBarcode puts in, so that the defaults applied for code -98 can supply this number
         // and its prefix.
         EXPECT_EQ(o.symbology, uint32_t(kSymISBN));
         EXPECT_EQ(o.data, "023067122");
         EXPECT_EQ(o.dataPart1, "979");
       }},
      {"ITF14", kindBarcode, 0, 0, 2160, 864,
       [](const CLabelObject& o) {
         EXPECT_EQ(o.symbology, uint32_t(kSymI2OF5));
         // The final 7 already is the check digit: the first thirteen digits weighted 3, 1, 3 and
         // so on add up to 103, and 7 makes 110. That fits the checkDigit of 0 expected below.
         EXPECT_EQ(o.data, "09312345678907");
         // CreateRowObject sets the ratio and the data after ApplySymbologyDefaults; in the
         // opposite order the defaults could replace them.
         EXPECT_EQ(o.ratio, 2.5);
         EXPECT_EQ(o.bearerBarType, 1);
         EXPECT_EQ(o.checkDigit, 0u);
         // StartBarcode switches the default flags on, so this holds that the flag for the data is
         // off again once the item has its own number.
         EXPECT_EQ(GetSymbologyDefaultFlag(o, defaultData), 0);
       }},
      {"SCC-14", kindBarcode, 0, 0, 2160, 864, [](const CLabelObject& o) { EXPECT_EQ(o.bearerBarType, 2); }},
      {"SSCC-18", kindBarcode, 0, 0, 2160, 864,
       [](const CLabelObject& o) {
         EXPECT_EQ(o.symbology, uint32_t(kSymGS1_128));
         EXPECT_EQ(o.aiCode, "00");
         // Seventeen digits, one short of the eighteen of an SSCC, because the item is made with
         // checkDigit set to 1.
         EXPECT_EQ(o.data, "00614141123456789");
         EXPECT_EQ(o.aiData1, "0");
         EXPECT_EQ(o.hrPlacement, 1u);
       }},
      {"LINKED FIELD (BARCODE)", kindBarcode, 0, 0, 2160, 864,
       [](const CLabelObject& o) {
         EXPECT_EQ(o.symbology, uint32_t(kSymCode39ASCII));
         EXPECT_EQ(o.dataSource, sourceLinkedField);
       }},
      {"CIRCULAR I2OF5", kindBarcode, 0, 0, 1440, 1944,
       [](const CLabelObject& o) {
         EXPECT_EQ(o.circular, 1);
         // Differs from a plain barcode, which the background test below expects to be
         // transparent.
         EXPECT_EQ(o.transparent, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new view for each case, because the checks at the end expect the created object at index 0
    // and an undo step that can come from this drop alone.
    DesignViewFixture f;
    // A label with room for every item's box round the drop point, so that it lands where it was let go.
    f.view.SetLabelSizeInches(8, 6);
    f.view.SetZoom(100);
    // Label units are 1440 to the inch and y grows upwards from the top edge at 0, so this point
    // lies half an inch in and 2.5 inches down. The tallest box, 2160, reaches up to -1440 and the
    // widest, 4320, across to 5040, both well inside 11520 by 8640, so fitting onto the label
    // moves nothing.
    const PointF at = f.view.Geometry().labelToPixels.Transform({720.0f, -3600.0f});
    // Computed from the truncated pixels that the drop receives, not from the label point above,
    // since truncation and the grid can both shift it.
    const LabelPoint p = DropPoint(f.view, int(at.X), int(at.Y));
    CLabelObject* o = Drop(f, c.name, int(at.X), int(at.Y));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind, c.kind);
    EXPECT_EQ(o->left, p.x + c.dx);
    if (o->kind == kindBarcode) {
      // A symbol takes the size its first drawing gives it inside the item's box, from the box's left edge and
      // upper edge.
      EXPECT_LE(o->width, c.width);
      EXPECT_LE(o->height, c.height);
      EXPECT_EQ(o->top + o->height, p.y + c.dy + c.height);
    } else {
      EXPECT_EQ(o->top, p.y + c.dy);
      if (c.width >= 0) {
        EXPECT_EQ(o->width, c.width);
      }
      if (c.height >= 0) {
        EXPECT_EQ(o->height, c.height);
      }
    }
    if (c.check) c.check(*o);
    // Creation ends with the new object alone selected and the selection tool armed.
    const LabelState& s = f.view.State();
    EXPECT_EQ(s.selection, std::vector<int32_t>{0});
    EXPECT_EQ(s.currentObject, 0);
    EXPECT_EQ(s.currentTool, toolSelect);
    EXPECT_EQ(f.view.m_mouseState, 13);
    EXPECT_TRUE(f.view.CanUndo());
  }
}

// CreateToolboxObject hands the current background to the new barcode, which keeps it as back
// colour yet stays transparent. White is tried as well as a colour, so the transparency is shown
// not to depend on the colour.
TEST_F(ToolboxObjectsTest, BarcodeBackgroundFollowsTheCurrentColourButStaysTransparent) {
  for (Color background : {Color(200, 30, 30), Color(255, 255, 255)}) {
    DesignViewFixture f;
    CurrentDesignColours().background = background;
    CurrentDesignColours().foreground = Color(0, 0, 120);
    CLabelObject* o = Drop(f, "CODE128");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->backColor.GetValue(), background.GetValue());
    EXPECT_EQ(o->transparent, 1);
    EXPECT_EQ(o->lineColor.GetValue(), Color(0, 0, 120).GetValue());
  }
  // A rectangle's back colour is the record's, whatever the current one.
  DesignViewFixture f;
  CurrentDesignColours().background = Color(200, 30, 30);
  // CreateRowObject passes the current background for a rectangle too, so white here shows that
  // creation does not take it over for this kind.
  EXPECT_EQ(Drop(f, "RECTANGLE")->backColor.GetValue(), Color(255, 255, 255).GetValue());
}

// InternationalFont walks its own candidates and looks each up in the installed list, so a list
// with Arial Unicode MS last still gives that font. The comparison is exact: the lower-case name
// matches nothing and falls back to Arial, as does an empty list.
TEST_F(ToolboxObjectsTest, InternationalFontPreferenceWhateverTheInstalledOrder) {
  struct Case {
    std::vector<std::string> installed;
    std::string font;
  } cases[] = {
      {{"Lucida Sans Unicode", "MS Gothic", "Arial Unicode MS"}, "Arial Unicode MS"},
      {{"Lucida Sans Unicode", "DejaVu Sans", "MS Gothic"}, "MS Gothic"},
      {{"DejaVu Sans", "Lucida Sans Unicode"}, "Lucida Sans Unicode"},
      {{"arial unicode ms"}, "Arial"},
      {{}, "Arial"},
  };
  for (const Case& c : cases) {
    DesignViewFixture f;
    // Replaces the view's font list so that the result does not depend on the fonts of the machine
    // running the test.
    f.view.m_fontNames = c.installed;
    CLabelObject* o = Drop(f, "INTERNATIONAL TEXT");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->text, ToolboxRichText(c.font, 32, "International Text")) << c.font;
    EXPECT_EQ(o->textKindOption, 1);
    EXPECT_EQ(o->unicodeValues, 1);
  }
}

TEST_F(ToolboxObjectsTest, PrinterFontsItemTakesTheFirstPrinterFont) {
  // Without printer fonts ApplyPrinterFontsItem returns after setting its flags, so the body keeps
  // Arial while the printer font flag is already on.
  DesignViewFixture none;
  CLabelObject* plain = Drop(none, "PRINTER FONTS");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->text, ToolboxRichText("Arial", 32, "12345678"));
  EXPECT_EQ(plain->textFont.pitchAndFamily, 0x22);
  EXPECT_EQ(plain->usePrinterFont, 1);
  EXPECT_EQ(plain->textFitMode, 0);

  DesignViewFixture f;
  f.view.OnInitialUpdate();
  f.view.m_printerFontNames = {"Swiss 721", "Courier"};
  // Runs parallel to the names, and the first entry of both lists is the one taken; 0x31 therefore
  // belongs to Swiss 721.
  f.view.m_printerFontPitchFamily = {0x31, 0x22};
  CLabelObject* o = Drop(f, "PRINTER FONTS");
  ASSERT_NE(o, nullptr);
  EXPECT_NE(o->text.find("Swiss 721"), std::string::npos) << o->text;
  // The whole selection is restyled, and the RTF written back must not name the old face even in
  // its font table.
  EXPECT_EQ(o->text.find("Arial"), std::string::npos) << o->text;
  EXPECT_NE(o->textTemplate.find("Swiss 721"), std::string::npos);
  // The change is masked to the face, so the placeholder text and the size survive the pass
  // through the hidden control.
  EXPECT_NE(o->textTemplate.find("<TextObject>"), std::string::npos);
  EXPECT_EQ(o->textFont.GetFaceName(), "Swiss 721");
  EXPECT_EQ(o->textFont.pitchAndFamily, 0x31);
  EXPECT_EQ(o->textFont.charSet, 1);
  EXPECT_EQ(o->textFont.weight, 600);
  // The control reports the template's height in twips: 32 half points are 320 twips, and 320 / 20
  // gives 16.
  EXPECT_EQ(o->textFont.height, 16);  // 32 half points
}

// Resident text needs native design, a design preference of 1 and a printer class from 1 to 3
// together; leaving one out gives the ordinary Arial body. Class 2 uses 7 pt, written as 14 half
// points, and class 1 uses 11 pt, written as 22.
TEST_F(ToolboxObjectsTest, PrinterNativeTextUsesTheResidentFont) {
  for (int32_t printerClass : {1, 2}) {
    DesignViewFixture f;
    f.view.m_nativeDesign = 1;
    f.view.State().designPreference = 1;
    f.view.m_driverCaps.words[1] = uint32_t(printerClass);
    CLabelObject* o = Drop(f, "TEXT");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->text, ToolboxRichText("Standard", printerClass == 2 ? 14 : 22, "Text"));
    // \fprq1 marks a fixed-pitch font and \fcharset0 the ANSI character set, so the font table
    // entry is checked along with the face name.
    EXPECT_NE(o->text.find("\\fprq1\\fcharset0 Standard;"), std::string::npos);
    EXPECT_EQ(o->textFont.height, printerClass == 2 ? 7 : 11);
    EXPECT_EQ(o->usePrinterFont, 1);
    // Native design turns word wrap off for resident fonts.
    EXPECT_EQ(o->wordWrap, 0);
  }
}

// Asks OnDragOver and then OnDrop about the same text. The two answers can differ: a second RFID
// item is refused while dragging, yet a drop sent all the same is taken and adds its object, hence
// effect 0 with two objects.
TEST_F(ToolboxObjectsTest, DropCases) {
  struct Case {
    std::string name;
    std::string text;
    std::function<void(DesignViewFixture&)> setup;
    // The answer of OnDragOver, 0 for refused; the next two fields are the return value of OnDrop
    // and the object count afterwards, which includes objects put there by setup.
    int32_t effect;
    bool taken;
    size_t objects;
  } cases[] = {
      {"a text item", "Shape:TEXT;", nullptr, 1, true, 1},
      {"names are case-sensitive", "Shape:text;", nullptr, 0, false, 0},
      {"no semicolon gives no name", "Shape:TEXT", nullptr, 0, false, 0},
      {"text from elsewhere", "TEXT;", nullptr, 0, false, 0},
      {"Shape: must begin the text", " Shape:TEXT;", nullptr, 0, false, 0},
      {"a symbology key name", "Shape:QR;", nullptr, 1, true, 1},
      {"an RFID item on an empty label", "Shape:RFID FIELD;", nullptr, 1, true, 1},
      {"a second RFID item", "Shape:SGTIN-96;",
       [](DesignViewFixture& f) {
         // Placed in the state directly, without the creation path, so the case depends on nothing
         // but the object's kind.
         auto rfid = std::make_unique<CLabelObject>();
         rfid->kind = kindRfid;
         f.view.State().objects.push_back(std::move(rfid));
       },
       0, true, 2},
      {"a second RFID item with the first in a group", "Shape:ISO 15693;",
       [](DesignViewFixture& f) {
         // The RFID object sits among the group's children, so a search through the top-level
         // objects alone would miss it. The group counts as one object, which with the dropped
         // item makes two.
         auto group = std::make_unique<CLabelObject>();
         group->kind = kindGroup;
         group->children.push_back(std::make_unique<CLabelObject>());
         group->children.back()->kind = kindRfid;
         f.view.State().objects.push_back(std::move(group));
       },
       0, true, 2},
      {"other items beside an RFID object", "Shape:ELLIPSE;",
       [](DesignViewFixture& f) {
         f.view.State().objects.push_back(std::make_unique<CLabelObject>());
         f.view.State().objects.back()->kind = kindRfid;
       },
       1, true, 2},
      {"65537 with one link is refused", "Shape:Database>65537;",
       [](DesignViewFixture& f) {
         // The number packs the link's index above the low 16 bits and the field's index in them:
         // 65537 is 1 * 65536 + 1, link 1 and field 1, and a single link has index 0.
         f.view.State().links.push_back(std::make_unique<CDatabaseLink>());
         f.view.State().links.back()->record.fieldNames = {"A", "B"};
       },
       0, false, 0},
      {"a field beyond the link's fields is refused", "Shape:Database>2;",
       [](DesignViewFixture& f) {
         // 2 means link 0 and field 2, one past the last of the two fields.
         f.view.State().links.push_back(std::make_unique<CDatabaseLink>());
         f.view.State().links.back()->record.fieldNames = {"A", "B"};
       },
       0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    if (c.setup) c.setup(f);
    EXPECT_EQ(f.view.OnDragOver(Bytes(c.text)), c.effect);
    EXPECT_EQ(f.view.OnDrop(Bytes(c.text), kDropX, kDropY), c.taken);
    EXPECT_EQ(f.view.State().objects.size(), c.objects);
  }
  DesignViewFixture f;
  EXPECT_EQ(f.view.OnDragOver({}), 0);
  EXPECT_FALSE(f.view.OnDrop({}, kDropX, kDropY));
}

// Every item of the Tool Box, dropped anywhere on the view of a 2 x 1 in label (beyond each edge, in each corner,
// outside the label) at any zoom and scroll position, lands whole on the label at the size its first drawing
// gives it; one larger than the label rests at the label's top left corner, and the status bar says so.
TEST_F(ToolboxObjectsTest, EveryItemDroppedAnywhereLandsWholeOnASmallLabel) {
  // The two extra symbology items are named here because they stand for codes -99 and -98, which
  // the loop over ids does not reach.
  std::vector<std::string> names = {"EAN99", "ISMN"};
  // 35 is the highest id tried; the last test of the file shows 36 creating nothing. Ids without a
  // table row are skipped.
  for (int32_t id = 0; id <= 35; ++id)
    if (const SymbologyInfo* row = ProgramSymbologyTable().Find(id)) names.push_back(row->keyName);
  // The object codes have gaps, such as 43, whose empty names are left out.
  for (int32_t code = 0; code <= 100; ++code)
    if (!ToolboxObjectName(code).empty()) names.push_back(ToolboxObjectName(code));
  struct View {
    int32_t zoom;
    bool scrolled;  // to the far end of the scroll range
  };
  for (const View v : {View{100, false}, View{400, false}, View{400, true}}) {
    SCOPED_TRACE("zoom " + std::to_string(v.zoom) + (v.scrolled ? ", scrolled" : ""));
    DesignViewFixture f(1366, 560);
    f.view.SetLabelSizeInches(2, 1);
    f.view.SetZoom(v.zoom);
    // Far more than the label can scroll, so the position is meant to stop at the end of the range
    // on both axes.
    if (v.scrolled) f.view.SetScrollPosition(1 << 20, 1 << 20);
    const Matrix& toPixels = f.view.Geometry().labelToPixels;
    // The label's opposite corners: 2 inches are 2880 units across and 1 inch is 1440 units down,
    // negative because y grows upwards. They are converted after zoom and scroll are set, since
    // both move the pixels.
    const PointF topLeft = toPixels.Transform({0.0f, 0.0f}), bottomRight = toPixels.Transform({2880.0f, -1440.0f});
    const int left = int(topLeft.X), top = int(topLeft.Y), right = int(bottomRight.X), bottom = int(bottomRight.Y);
    // Client points: inside each corner, beyond each edge, the client's own corners.
    const std::pair<int, int> points[] = {{left + 2, top + 2},     {right - 2, top + 2},   {left + 2, bottom - 2},
                                          {right - 2, bottom - 2}, {right + 40, top - 40}, {left - 40, bottom + 40},
                                          {(left + right) / 2, bottom + 200}, {0, 0},      {1365, 559}};
    int dropped = 0;
    for (const std::string& name : names) {
      for (const auto& [x, y] : points) {
        SCOPED_TRACE(name + " at " + std::to_string(x) + "," + std::to_string(y));
        // Clears the note of the drop before, so that a text found in pane 0 afterwards belongs to
        // this drop.
        f.environment.statusPanes.erase(0);
        const size_t before = f.view.State().objects.size();
        f.view.OnDrop(Bytes("Shape:" + name + ";"), x, y);
        // Items that need a picture file or take one object a label make none here.
        if (f.view.State().objects.size() == before) break;
        ++dropped;
        const CLabelObject& o = *f.view.State().objects.back();
        // An extent can run in either direction from left and top, so the edges are sorted first,
        // and the sums are made in 64 bits so that they cannot overflow.
        const int64_t x0 = std::min<int64_t>(o.left, int64_t{o.left} + o.width);
        const int64_t x1 = std::max<int64_t>(o.left, int64_t{o.left} + o.width);
        const int64_t y0 = std::min<int64_t>(o.top, int64_t{o.top} + o.height);
        const int64_t y1 = std::max<int64_t>(o.top, int64_t{o.top} + o.height);
        // Strictly larger: an object exactly 2880 wide still has to fit between both edges. The
        // axes are judged separately, so an object too wide but not too tall rests at the left
        // edge and is still checked against top and bottom.
        const bool wide = x1 - x0 > 2880, tall = y1 - y0 > 1440;
        EXPECT_TRUE(wide ? x0 == 0 : x0 >= 0 && x1 <= 2880) << testing::DescribeObject(o, false);
        EXPECT_TRUE(tall ? y1 == 0 : y1 <= 0 && y0 >= -1440) << testing::DescribeObject(o, false);
        // The note shows for this drop alone: the next edit takes it away again.
        EXPECT_EQ(f.environment.statusPanes.count(0) == 1 && !f.environment.statusPanes[0].empty(), wide || tall);
      }
    }
    // Guards against passing for nothing: if drops stopped creating objects, the loop would leave
    // early for every name and check no frame.
    EXPECT_GT(dropped, 500);
    // The screen's drawing keeps every object at the size it landed with.
    const std::vector<std::string> landed = testing::DescribeObjects(f.view.State(), false);
    Bitmap screen(1366, 560);
    Graphics graphics(screen);
    f.view.OnDraw(graphics);
    const std::vector<std::string> drawn = testing::DescribeObjects(f.view.State(), false);
    for (size_t i = 0; i < landed.size(); ++i)
      EXPECT_EQ(drawn[i], landed[i]) << "object " << i << " of kind " << f.view.State().objects[i]->kind
                                     << ", symbology " << f.view.State().objects[i]->symbology;
  }
}

TEST_F(ToolboxObjectsTest, DragTextIsReadUpToANulAndAHundredBytes) {
  // The explicit length is needed because a string built from the literal alone would end at the
  // NUL: 11 bytes, the NUL and 14 more make 26.
  const std::string withNul("Shape:TEXT;\0Shape:ELLIPSE;", 26);
  EXPECT_EQ(ReadDragText(Bytes(withNul)), "Shape:TEXT;");
  // 6 + 120 + 1 = 127 bytes, so the cut removes the semicolon along with part of the name.
  const std::string longName = "Shape:" + std::string(120, 'X') + ";";
  EXPECT_EQ(ReadDragText(Bytes(longName)).size(), kMaxDragTextBytes);
  // A long text loses its ";" past the hundredth byte, so it names nothing.
  DesignViewFixture f;
  EXPECT_EQ(f.view.OnDragOver(Bytes("Shape:TEXT" + std::string(100, ' ') + ";")), 0);
  // Bytes above 127 stay single Windows-1252 characters.
  EXPECT_EQ(ReadDragText(Bytes("Shape:\xE9;")), "Shape:\xE9;");
}

// Two links; the second has the fields "Name" and "Code" of the tables "People" and "Items".
void AddLinks(DesignViewFixture& f) {
  auto& links = f.view.State().links;
  // Filler at index 0, so that the link under test has index 1 and a mix-up of link and field
  // index would show.
  links.push_back(std::make_unique<CDatabaseLink>());
  links.back()->record.fieldNames = {"Only"};
  links.push_back(std::make_unique<CDatabaseLink>());
  links.back()->record.connectionString = "Driver=SQLite3;Database=people.db";
  // Set to 1 so that the 0 expected on the created object proves BindField's reset and not just an
  // untouched default.
  links.back()->record.recordSource = 1;
  links.back()->record.fieldNames = {"Name", "Code"};
  // Matched to the field names by position: field 1 is "Code" of the table "Items".
  links.back()->fieldTableList = {"People", "Items"};
}

// A database drop opens a menu instead of creating at once, and the chosen command then creates
// the object from the remembered place, link and field. The table runs the four commands; the rest
// covers a menu closed without a choice and a link that is gone.
TEST_F(ToolboxObjectsTest, DatabaseFieldPopupCreatesBoundObjects) {
  struct Case {
    uint32_t command;
    int32_t kind;
    std::function<void(const CLabelObject&)> check;
  } cases[] = {
      {ID_POPUP_CREATE_TEXT, kindText,
       [](const CLabelObject& o) {
         EXPECT_EQ(o.text, ToolboxRichText("Arial", 32, "[[Code]]"));
         EXPECT_EQ(o.textFitMode, 1);
       }},
      {ID_POPUP_CREATE_STRETCHABLE_TEXT, kindText,
       [](const CLabelObject& o) {
         EXPECT_EQ(o.text, ToolboxRichText("Arial", 32, "[[Code]]"));
         EXPECT_EQ(o.textFitMode, 0);
       }},
      {ID_POPUP_CREATE_AUTOFIT_TEXT, kindText,
       [](const CLabelObject& o) {
         EXPECT_EQ(o.text, ToolboxRichText("Arial", 32, "[[Code]]"));
         EXPECT_EQ(o.fitVariableData, 1);
       }},
      {ID_POPUP_CREATE_BARCODE, kindBarcode,
       [](const CLabelObject& o) {
         EXPECT_EQ(o.symbology, uint32_t(kSymCode39ASCII));
         // A bound barcode carries the field in its connection's text, while the text items above
         // have it replacing the sample in the rich text.
         EXPECT_EQ(o.connection.fieldText, "[[Code]]");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    DesignViewFixture f;
    AddLinks(f);
    // Has to be set before the drop, because the menu is answered while OnDrop is still running.
    f.host.chosenCommand = c.command;
    const int before = f.host.invalidations;
    EXPECT_EQ(f.view.OnDragOver(Bytes("Shape:Database>65537;")), 1);
    EXPECT_TRUE(f.view.OnDrop(Bytes("Shape:Database>65537;"), kDropX, kDropY));
    ASSERT_EQ(f.host.menus.size(), 1u);
    EXPECT_EQ(f.host.menus[0].id, IDR_POPUP_DATABASE_FIELD);
    EXPECT_GT(f.host.invalidations, before);
    ASSERT_EQ(f.view.State().objects.size(), 1u);
    const CLabelObject& o = *f.view.State().objects[0];
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_EQ(o.left, DropPoint(f.view).x);
    EXPECT_EQ(o.dataSource, sourceDatabase);
    EXPECT_EQ(o.connection.connectionString, "Driver=SQLite3;Database=people.db");
    EXPECT_EQ(o.connection.fieldName, "Code");
    EXPECT_EQ(o.connection.tableName, "Items");
    EXPECT_EQ(o.connection.recordSource, 0);
    EXPECT_EQ(o.connection.fieldTextInUse, 1);
    c.check(o);
  }
  // Closing the menu without a choice creates nothing but still repaints, and keeps the drop for later.
  DesignViewFixture f;
  AddLinks(f);
  const int before = f.host.invalidations;
  // 65536 is link 1 and field 0, so the command sent later must bind "Name".
  EXPECT_TRUE(f.view.OnDrop(Bytes("Shape:Database>65536;"), kDropX, kDropY));
  EXPECT_TRUE(f.view.State().objects.empty());
  EXPECT_GT(f.host.invalidations, before);
  EXPECT_FALSE(f.view.CanUndo());
  // Sent without a new drop: the handler works from the stored point, link and field.
  f.view.OnCmdMsg(ID_POPUP_CREATE_TEXT, nullptr);
  ASSERT_EQ(f.view.State().objects.size(), 1u);
  EXPECT_EQ(f.view.State().objects[0]->connection.fieldName, "Name");
  // A link deleted since the drop is not followed.
  f.view.DeleteAllDatabaseLinks();
  // The handler compares the stored pointer with the links still held before reading through it;
  // finding none, it clears the pointer and creates nothing, so the count stays at 1.
  f.view.OnCmdMsg(ID_POPUP_CREATE_BARCODE, nullptr);
  EXPECT_EQ(f.view.State().objects.size(), 1u);
}

TEST_F(ToolboxObjectsTest, ReplaceFirstReplacesOnlyTheFirstOccurrence) {
  // The trailing backslash belongs to both pattern and replacement, so the control word after the
  // sample stays intact.
  EXPECT_EQ(ReplaceFirst("[[F]]\\", "a Text\\ b Text\\", "Text\\"), "a [[F]]\\ b Text\\");
  EXPECT_EQ(ReplaceFirst("x", "abc", "d"), "abc");
  // An empty pattern is found at position 0, so the replacement is put in front of the text and
  // nothing is removed.
  EXPECT_EQ(ReplaceFirst("x", "abc", ""), "xabc");
  // The placeholder of a template is never the sample before a size control word.
  EXPECT_EQ(ReplaceFirst("[[F]]\\", kDefaultTemplateRtf, "Text\\"), kDefaultTemplateRtf);
}

TEST_F(ToolboxObjectsTest, ItemNamesAndCodes) {
  const SymbologyTable& table = ProgramSymbologyTable();
  // Id 0 is also the code of the RECTANGLE object item, which is why kind and code are compared
  // together.
  EXPECT_EQ(RecognizeToolboxItem("EAN13", table), (ToolboxItem{itemSymbology, 0}));
  EXPECT_EQ(RecognizeToolboxItem("MICROPDF417", table), (ToolboxItem{itemSymbology, 35}));
  EXPECT_EQ(RecognizeToolboxItem("EAN99", table), (ToolboxItem{itemSymbology, kItemEan99}));
  EXPECT_EQ(RecognizeToolboxItem("ISMN", table), (ToolboxItem{itemSymbology, kItemIsmn}));
  EXPECT_EQ(RecognizeToolboxItem("SSCC-18", table), (ToolboxItem{itemObject, 16}));
  EXPECT_EQ(RecognizeToolboxItem("SIGN HEADERS", table), (ToolboxItem{itemObject, 100}));
  // The two spaces are part of the name; the spelling with one space in the next check is
  // recognised as nothing.
  EXPECT_EQ(RecognizeToolboxItem("OCR-A I  (OCR-A)", table), (ToolboxItem{itemObject, 71}));
  EXPECT_EQ(RecognizeToolboxItem("OCR-A I (OCR-A)", table), ToolboxItem{});
  EXPECT_EQ(RecognizeToolboxItem("", table), ToolboxItem{});
  for (int32_t code = 0; code <= 100; ++code) {
    // Name and code must lead back to each other, which would fail if two codes shared a name.
    const std::string name = ToolboxObjectName(code);
    if (name.empty()) continue;
    EXPECT_EQ(ToolboxObjectCodeOf(name), code) << name;
  }
  EXPECT_EQ(ToolboxObjectName(43), "");
  EXPECT_EQ(ToolboxObjectName(79), "");
}

TEST_F(ToolboxObjectsTest, CodesWithoutARowCreateNothingButRepaint) {
  DesignViewFixture f;
  const int before = f.host.invalidations;
  EXPECT_EQ(f.view.CreateToolboxObject(kDropX, kDropY, 43, itemObject, nullptr, 0), 0);
  // Code 3 is the text item when the kind is itemObject; with itemNone neither branch of
  // CreateToolboxObject applies, so the code alone creates nothing.
  EXPECT_EQ(f.view.CreateToolboxObject(kDropX, kDropY, 3, itemNone, nullptr, 0), 0);
  EXPECT_EQ(f.view.CreateToolboxObject(kDropX, kDropY, 36, itemSymbology, nullptr, 0), 0);
  EXPECT_TRUE(f.view.State().objects.empty());
  // With nothing made, CreateToolboxObject still reaches its repaint at the end, once for each of
  // the three calls.
  EXPECT_EQ(f.host.invalidations, before + 3);
  EXPECT_FALSE(f.view.CanUndo());
}

}  // namespace
}  // namespace zt
