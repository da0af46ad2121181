/*
 * Checks the rules that fill in a label object's dependent fields: a barcode's symbology defaults,
 * the printer's resident font, text layout, rotation and image proportions. The tests are mostly
 * tables of cases, where an object is built, prepared by a lambda, passed to one method of a fresh
 * fixture's view and compared field by field. Barcode tests fill the program's symbology table
 * first and start from Barcode(), whose four raised flags mark a new symbology.
 * ApplySymbologyDefaults is called in two forms: without a snapshot, and with one taken before an
 * edit, where just the rules the edit touches may rewrite fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "barcode/symbology_table.h"
#include "model/label_doc.h"
#include "model/symbology_default_flags.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

struct SymbologyDefaultsTest : ::testing::Test {
  // The table is shared by the whole program and the expected sample data is looked up in it, so
  // it must be filled before a test body runs.
  void SetUp() override { FillSymbologyTable(ProgramSymbologyTable()); }
};

// A barcode as creation leaves it before the defaults: symbology and copy set, the four flags raised.
std::unique_ptr<CLabelObject> Barcode(int32_t symbology) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindBarcode;
  o->symbology = uint32_t(symbology);
  SetSymbologyCopy(*o, symbology);
  // Raised flags let the defaults replace data and text settings. Tests of an object that already
  // exists lower them again before the call.
  SetAllSymbologyDefaultFlags(*o, 1);
  return o;
}

// Compares the four flags with one value. A mixed set is false for 0 and for 1 alike, so a call
// that lowered just some of them fails whichever result the case expects.
bool AllFlags(const CLabelObject& o, int32_t value) {
  for (auto f : {defaultHumanReadable, defaultSecond, defaultRatio, defaultData})
    if (GetSymbologyDefaultFlag(o, f) != value) return false;
  return true;
}

// Separates codes that lower the four flags from codes that leave them raised. The cases 11 and 20
// sit just outside the range 12 to 19, and 0, 2 and -99 lie further off. The symbology plays no
// part: EAN-8 with 17 is cleared as Interleaved 2 of 5 with 19 is.
TEST_F(SymbologyDefaultsTest, ToolboxCodesTwelveToNineteenAndFiftyConsumeTheFlags) {
  struct Case {
    int32_t symbology, code;
    bool cleared;
  } cases[] = {
      {kSymI2OF5, 12, true},
      {kSymGS1_128, 14, true},
      {kSymI2OF5, 19, true},
      {kSymI2OF5, 50, true},
      // Symbology ids in the same range cannot be told apart from the toolbox codes.
      {kSymUPCE, 12, true},
      {kSymPostnet, 15, true},
      {kSymCode39ASCII, 16, true},
      {kSymEAN8, 17, true},
      {kSymCode128, 2, false},
      {kSymCode39, 20, false},
      {kSymCode39ASCII, 0, false},
      {kSymEAN13, 11, false},
      {kSymEAN13, -99, false},
  };
  for (const Case& c : cases) {
    DesignViewFixture f;
    auto made = Barcode(c.symbology);
    CLabelObject& o = *made;
    // The call returns 0 in both outcomes, so the result does not tell whether the flags were
    // consumed; the next check does.
    EXPECT_EQ(f.view.ApplySymbologyDefaults(o, c.code), 0);
    EXPECT_TRUE(AllFlags(o, c.cleared ? 0 : 1)) << c.symbology << " code " << c.code;
  }
}

// Runs the defaults with no snapshot to compare against, so the rules of the symbology apply in
// full. The prepared values differ from the expected ones wherever a rewrite is to be proved, and
// equal them where a value must survive.
TEST_F(SymbologyDefaultsTest, DefaultsOfTheSymbologyRow) {
  struct Case {
    std::string name;
    int32_t symbology, code;
    // May be null when the object made by Barcode() needs no preparation, as in the QR case.
    std::function<void(CLabelObject&)> before;
    std::function<void(const CLabelObject&)> check;
  } cases[] = {
      {"ISBN with the ISMN flag is ISMN whatever the code", kSymISBN, 0, [](CLabelObject& o) { o.isbnOption = 1; },
       [](const CLabelObject& o) {
         EXPECT_EQ(o.dataPart1, "979");
         EXPECT_EQ(o.data, "023067122");
         EXPECT_EQ(o.isbnOption, 1);
       }},
      {"EAN99 keeps its data and is marked", kSymEAN13, -99, [](CLabelObject& o) { o.data = "990123456789"; },
       [](const CLabelObject& o) {
         // Code -99 protects the typed data even though the data flag is raised. The Code 128 case
         // below, with code 2 and the same flag, loses its "typed" to the sample data of the table
         // row.
         EXPECT_EQ(o.data, "990123456789");
         EXPECT_EQ(o.dataOption2, 1);
       }},
      {"other codes take the sample data", kSymCode128, 2, [](CLabelObject& o) { o.data = "typed"; },
       [](const CLabelObject& o) { EXPECT_EQ(o.data, ProgramSymbologyTable().Find(kSymCode128)->sampleData); }},
      {"a data flag of 0 keeps the data", kSymCode128, 2,
       [](CLabelObject& o) { o.data = "typed", SetSymbologyDefaultFlags(o, 1, 1, 1, 0); },
       [](const CLabelObject& o) { EXPECT_EQ(o.data, "typed"); }},
      {"GS1-128 starts with the SSCC block", kSymGS1_128, 0, [](CLabelObject& o) { o.aiCode = "10", o.aiData1 = ""; },
       [](const CLabelObject& o) {
         // The preparation sets "10" and an empty value, so "00" and "5" show that an application
         // identifier chosen earlier is replaced as well.
         EXPECT_EQ(o.aiCode, "00");
         EXPECT_EQ(o.aiData1, "5");
         EXPECT_EQ(o.aiSuffix, "");
       }},
      {"PDF417 fits both ways, shows no text and does not rotate", kSymPDF417, 0,
       [](CLabelObject& o) { o.rotation = o.rotationChoice = 90; },
       [](const CLabelObject& o) {
         // With flags of 0 or 1, a sum of 3 means that all three are set. Rotation is checked the
         // same way: both the applied and the chosen angle must have gone from 90 to 0.
         EXPECT_EQ(o.layoutFlag1 + o.layoutFlag2 + o.layoutFlag3, 3);
         EXPECT_EQ(o.hrShowText, 0u);
         EXPECT_EQ(o.rotation + o.rotationChoice, 0);
       }},
      {"a stretched QR fits its height only", kSymQRCode, 0, nullptr,
       [](const CLabelObject& o) {
         // Flag 1 stays down here while PDF417 above raises it too; the fixed Code 128 below is
         // the reverse, with flag 1 up and flag 2 down.
         EXPECT_EQ(o.layoutFlag1, 0);
         EXPECT_EQ(o.layoutFlag2, 1);
         EXPECT_EQ(o.layoutFlag3, 1);
       }},
      {"a fixed Code 128 fits its width and re-rotates", kSymCode128, 2,
       [](CLabelObject& o) { o.autoSize = 0, o.rotation = o.rotationChoice = 90, o.pageFlags[1] = 1; },
       [](const CLabelObject& o) {
         EXPECT_EQ(o.layoutFlag1, 1);
         EXPECT_EQ(o.layoutFlag2, 0);
         // A turned barcode whose width is fitted again is not turned back at once: the mark is
         // left for later, and the page flag that was 1 is cleared. RotationAndImageAspect below
         // shows what normalizing does with that mark.
         EXPECT_EQ(o.reapplyRotation, 1);
         EXPECT_EQ(o.pageFlags[1], 0);
       }},
      {"Code 39 without its check digit hides it", kSymCode39, 20, [](CLabelObject& o) { o.hrShowCheckDigit = 1; },
       [](const CLabelObject& o) { EXPECT_EQ(o.hrShowCheckDigit, 0u); }},
      {"circular Interleaved 2 of 5 is painted and sized by itself", kSymI2OF5, 0,
       [](CLabelObject& o) { o.circular = 1, o.autoSize = 0, o.bearerBarType = 2; },
       [](const CLabelObject& o) {
         // Turning circular on overrides three settings: the background is no longer transparent,
         // the fixed size 0 becomes automatic 1, and bearer type 2 becomes 0.
         EXPECT_EQ(o.transparent, 0);
         EXPECT_EQ(o.autoSize, 1u);
         EXPECT_EQ(o.bearerBarType, 0);
         EXPECT_EQ(o.layoutFlag2, 1);
       }},
      {"only Interleaved 2 of 5 stays circular", kSymCode39, 0, [](CLabelObject& o) { o.circular = 1; },
       [](const CLabelObject& o) { EXPECT_EQ(o.circular, 0); }},
      {"an add-on moves the text back", kSymEAN13, 0, [](CLabelObject& o) { o.addOn = 1, o.hrOffsetY = 0.5; },
       [](const CLabelObject& o) { EXPECT_EQ(o.hrOffsetY, 0.0); }},
  };
  for (const Case& c : cases) {
    // The checks run inside lambdas, so a failure would show just the lambda's line; the trace
    // adds the name of the case.
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    auto made = Barcode(c.symbology);
    CLabelObject& o = *made;
    // Calling an empty std::function throws, hence the test before the call.
    if (c.before) c.before(o);
    f.view.ApplySymbologyDefaults(o, c.code);
    c.check(o);
  }
}

// After a sheet's OK, each rule of the symbology runs only where the edit changed a value that governs it: an
// object another program stored keeps what the rule would otherwise rewrite.
TEST_F(SymbologyDefaultsTest, AfterAnEditOnlyTheRulesTheEditGovernsRun) {
  struct Case {
    std::string name;
    int32_t symbology;
    // May be null when the plain object from Barcode() will do; edit must be given, as it is
    // called without a test.
    std::function<void(CLabelObject&)> stored;  // what the other program stored
    std::function<void(CLabelObject&)> edit;    // what the user changed on the sheet
    std::function<void(const CLabelObject&)> check;
  } cases[] = {
      {"a QR Code given a new colour keeps its box and its text setting", kSymQRCode,
       [](CLabelObject& o) { o.hrShowText = 1; }, [](CLabelObject& o) { o.fillColor = Color(255, 1, 2, 3); },
       [](const CLabelObject& o) {
         // A sum of 0 means no fitting was asked for, so a colour change cannot alter the stored
         // box.
         EXPECT_EQ(o.layoutFlag1 + o.layoutFlag2 + o.layoutFlag3, 0);
         EXPECT_EQ(o.hrShowText, 1u);
       }},
      {"a QR Code given new data fits its box to the new symbol", kSymQRCode, nullptr,
       [](CLabelObject& o) { o.data = "NEW"; },
       [](const CLabelObject& o) { EXPECT_EQ(o.layoutFlag2 + o.layoutFlag3, 2); }},
      {"a fixed Code 128 moved keeps its width", kSymCode128, [](CLabelObject& o) { o.autoSize = 0; },
       [](CLabelObject& o) { o.left += 144, o.enteredLeft = 0.6; },
       [](const CLabelObject& o) {
         // A move changes neither the symbol nor its bar width, so no new fit and no new rotation
         // are requested.
         EXPECT_EQ(o.layoutFlag1, 0);
         EXPECT_EQ(o.reapplyRotation, 0);
       }},
      {"a fixed Code 128 given a new bar width fits its width", kSymCode128, [](CLabelObject& o) { o.autoSize = 0; },
       [](CLabelObject& o) { o.moduleWidth = 0.02; }, [](const CLabelObject& o) { EXPECT_EQ(o.layoutFlag1, 1); }},
      {"Code 39 shows its check digit as stored while the check digit stays", kSymCode39,
       [](CLabelObject& o) { o.checkDigit = 0, o.hrShowCheckDigit = 1; }, [](CLabelObject& o) { o.data = "A1"; },
       [](const CLabelObject& o) { EXPECT_EQ(o.hrShowCheckDigit, 1u); }},
      {"Code 39 whose check digit the user turned off hides it", kSymCode39,
       [](CLabelObject& o) { o.checkDigit = 1, o.hrShowCheckDigit = 1; }, [](CLabelObject& o) { o.checkDigit = 0; },
       [](const CLabelObject& o) { EXPECT_EQ(o.hrShowCheckDigit, 0u); }},
      {"an EAN-13 add-on as stored keeps its text offset", kSymEAN13,
       [](CLabelObject& o) { o.addOn = 2, o.hrOffsetY = 0.05; }, [](CLabelObject& o) { o.data = "400638133393"; },
       [](const CLabelObject& o) { EXPECT_EQ(o.hrOffsetY, 0.05); }},
      {"an add-on the user chose moves the text back", kSymEAN13, [](CLabelObject& o) { o.hrOffsetY = 0.05; },
       [](CLabelObject& o) { o.addOn = 1; }, [](const CLabelObject& o) { EXPECT_EQ(o.hrOffsetY, 0.0); }},
      {"circular printing as stored keeps its background and bearer", kSymI2OF5,
       [](CLabelObject& o) { o.circular = 1, o.transparent = 1, o.bearerBarType = 1; },
       [](CLabelObject& o) { o.barcodeTextColor = Color(255, 9, 9, 9); },
       [](const CLabelObject& o) {
         // The stored combination of circular, transparent and a bearer breaks the rule for
         // circular printing, and it still survives because the edit touched a colour alone.
         EXPECT_EQ(o.transparent, 1);
         EXPECT_EQ(o.bearerBarType, 1);
       }},
      {"circular printing the user turned on paints its background and drops its bearer", kSymI2OF5,
       [](CLabelObject& o) { o.transparent = 1, o.bearerBarType = 1, o.autoSize = 0; },
       [](CLabelObject& o) { o.circular = 1; },
       [](const CLabelObject& o) {
         // Same end state as for a new circular barcode above, reached here because circular went
         // from 0 to 1 between snapshot and call.
         EXPECT_EQ(o.transparent, 0);
         EXPECT_EQ(o.bearerBarType, 0);
         EXPECT_EQ(o.autoSize, 1u);
         EXPECT_EQ(o.layoutFlag2, 1);
       }},
      {"a stored circular flag of another symbology stays", kSymCode128, [](CLabelObject& o) { o.circular = 1; },
       [](CLabelObject& o) { o.data = "NEW"; }, [](const CLabelObject& o) { EXPECT_EQ(o.circular, 1); }},
      {"a QR Code stored turned stays turned", kSymQRCode, [](CLabelObject& o) { o.rotation = o.rotationChoice = 90; },
       [](CLabelObject& o) { o.data = "NEW"; }, [](const CLabelObject& o) { EXPECT_EQ(o.rotation, 90); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    auto made = Barcode(c.symbology);
    CLabelObject& o = *made;
    if (c.stored) c.stored(o);
    // As the sheet opens it: the flags of a new symbology lowered.
    SetAllSymbologyDefaultFlags(o, 0);
    // The order matters: the copy is taken after the stored values and the lowered flags are in
    // place, and before the edit. Taken later, it would equal the object and no rule would see a
    // change. The copy must live until the call returns, since the view gets a plain pointer to
    // it.
    const std::unique_ptr<CLabelObject> opened = o.Clone();
    c.edit(o);
    // Code 0 lies outside the toolbox codes, so what runs is decided by comparing the object with
    // the snapshot.
    f.view.ApplySymbologyDefaults(o, 0, opened.get());
    c.check(o);
  }
}

// Tries three printer classes on the same Code 128; class 2 alone switches the text to the
// printer's "Standard" font, while 0 and 5 must keep another face and leave usePrinterFont at 0.
TEST_F(SymbologyDefaultsTest, ResidentBarcodesOfThermalPrintersGetThePrintersText) {
  for (int32_t printerClass : {0, 2, 5}) {
    DesignViewFixture f;
    // The view reads the printer class from this word, so setting it replaces a real driver.
    f.view.m_driverCaps.words[1] = uint32_t(printerClass);
    auto made = Barcode(kSymCode128);
    CLabelObject& o = *made;
    o.hrFormatText = "Density 8";
    o.hrStyle = 1;
    SetAllSymbologyDefaultFlags(o, 0);
    f.view.ApplySymbologyDefaults(o, 0);
    const bool resident = printerClass == 2;
    EXPECT_EQ(o.hrFont.GetFaceName() == "Standard", resident) << printerClass;
    EXPECT_EQ(o.usePrinterFont, resident ? 1 : 0) << printerClass;
    // The height is compared for class 2 alone, because for the others the test expects no
    // particular value.
    if (resident) {
      EXPECT_EQ(o.hrFont.height, 160);
    }
  }
}

// Needs three things at once: native design on, preference 1, and a printer class from 1 to 3. The
// last three rows break one condition each, so a dropped condition shows up as one failing row.
TEST_F(SymbologyDefaultsTest, ResidentFontDefaultsOnlyInNativeDesignWithTheNativePreference) {
  struct Case {
    int32_t nativeDesign, preference, printerClass;
    bool applied;
    // Compared just for applied rows; the 0 in the others is not checked. Class 2 gets 140,
    // classes 1 and 3 get 220.
    int32_t height;
  } cases[] = {{1, 1, 2, true, 140}, {1, 1, 1, true, 220}, {1, 1, 3, true, 220},
               {0, 1, 2, false, 0},  {1, 2, 2, false, 0},  {1, 1, 4, false, 0}};
  for (const Case& c : cases) {
    DesignViewFixture f;
    f.view.m_nativeDesign = c.nativeDesign;
    f.view.State().designPreference = c.preference;
    f.view.m_driverCaps.words[1] = uint32_t(c.printerClass);
    auto made = Barcode(kSymPostnet);
    CLabelObject& o = *made;
    o.hrAlignment = 2;
    f.view.ApplyResidentFontDefaults(o);
    EXPECT_EQ(o.usePrinterFont, c.applied ? 1 : 0);
    // Applying the font consumes all four flags; when a condition fails they must all stay raised,
    // leaving the barcode as new as before.
    EXPECT_TRUE(AllFlags(o, c.applied ? 0 : 1));
    // Starting from 2 makes the reset to 0 visible, and equally shows that a refused call changed
    // nothing.
    EXPECT_EQ(o.hrAlignment, c.applied ? 0u : 2u);
    if (c.applied) {
      EXPECT_EQ(o.hrFont.height, c.height);
    }
  }
}

// Normalizes new text objects, with no stored form to compare, so the rules apply whatever the
// fields held before. Modes are 0 stretch, 1 wrap and 2 circular.
TEST(ObjectNormalization, TextLayoutRules) {
  struct Case {
    std::string name;
    std::function<void(CLabelObject&)> setup;
    std::function<void(const CLabelObject&)> check;
  } cases[] = {
      {"circular text with a resident font wraps to its box, unrotated",
       [](CLabelObject& o) { o.textFitMode = 2, o.usePrinterFont = 1, o.rotation = o.rotationChoice = 90; },
       [](const CLabelObject& o) {
         // A printer font cannot be set in a circle, so mode 2 falls back to 1 rather than to
         // stretching; the next case shows that mode 0 is kept.
         EXPECT_EQ(o.textFitMode, 1);
         EXPECT_EQ(o.rotation + o.rotationChoice, 0);
       }},
      {"stretchable text with a resident font stays stretchable",
       [](CLabelObject& o) { o.textFitMode = 0, o.usePrinterFont = 1, o.circularText = 1, o.fitVariableData = 1; },
       [](const CLabelObject& o) {
         EXPECT_EQ(o.textFitMode, 0);
         EXPECT_EQ(o.circularText, 0);
         EXPECT_EQ(o.fitVariableData, 0);
       }},
      {"circular text is square", [](CLabelObject& o) { o.textFitMode = 2, o.width = 2160, o.height = 864; },
       [](const CLabelObject& o) { EXPECT_EQ(o.height, 2160); }},
      {"currency in words wraps", [](CLabelObject& o) { o.textFitMode = 0, o.textVariant = 1, o.currencyOption1 = 1; },
       [](const CLabelObject& o) { EXPECT_EQ(o.textFitMode, 1); }},
      {"stretchable text keeps its size to scale from",
       [](CLabelObject& o) { o.textFitMode = 0, o.dataSource = sourceCounter, o.rotationChoice = 45; },
       [](const CLabelObject& o) {
         // The measured size also becomes the reference for later resizing. A counter is neither
         // user input nor a database field, so the reference text comes from textTemplate, not
         // from text.
         EXPECT_GT(o.height, 0);
         EXPECT_EQ(o.unrotatedHeight, o.height);
         EXPECT_EQ(o.unrotatedWidth, o.width);
         EXPECT_EQ(o.rtfSizing, o.textTemplate);
         EXPECT_EQ(o.rotationChoice, 0);
       }},
      {"linked fields are never phantoms", [](CLabelObject& o) { o.phantom = 1, o.dataSource = sourceLinkedField; },
       [](const CLabelObject& o) { EXPECT_EQ(o.phantom, 0); }},
      {"an upright wrapped text stays a phantom", [](CLabelObject& o) { o.phantom = 1; },
       [](const CLabelObject& o) { EXPECT_EQ(o.phantom, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    CLabelObject o;
    // Set before the case's own setup, which may then rely on having a text object.
    o.kind = kindText;
    c.setup(o);
    EXPECT_EQ(f.view.NormalizeTextObject(o), 0);
    c.check(o);
  }
}

// Here rotation is the turn the box already has and rotationChoice the turn asked for; normalizing
// brings the box from one to the other. Image cases fit the box to the picture's proportions.
TEST(ObjectNormalization, RotationAndImageAspect) {
  struct Case {
    std::string name;
    std::function<void(CLabelObject&)> setup;
    // The box and the applied angle expected after the call.
    int32_t width, height, rotation;
  } cases[] = {
      {"back upright after a resize while rotated",
       [](CLabelObject& o) {
         // The box was last 1000 by 2000 when turned and is now 1500 by 3000, a factor of 1.5 both
         // ways. The upright size 2000 by 1000 is scaled by it to 3000 by 1500.
         o.rotation = 90, o.rotationChoice = 0;
         o.unrotatedWidth = 2000, o.unrotatedHeight = 1000;
         o.rotationLayoutValue = 1000, o.referenceHeight = 2000;
         o.width = 1500, o.height = 3000;
       },
       3000, 1500, 0},
      {"back upright with unknown last sizes",
       [](CLabelObject& o) {
         // With last sizes of 10 by 10 no factor is taken from them, and the stored upright size
         // 2000 by 1000 returns unscaled.
         o.rotation = 90, o.rotationChoice = 0;
         o.unrotatedWidth = 2000, o.unrotatedHeight = 1000;
         o.rotationLayoutValue = 10, o.referenceHeight = 10;
         o.width = 1500, o.height = 3000;
       },
       2000, 1000, 0},
      // The rotated bounds use pi as 3.141592654, which leaves a quarter turn a twip short.
      {"a first rotation turns the box",
       [](CLabelObject& o) { o.rotationChoice = 90, o.width = 2000, o.height = 1000; }, 1000, 2000, 90},
      {"a slanted rectangle does not rotate",
       [](CLabelObject& o) { o.slant = 20, o.rotationChoice = 90, o.width = 2000, o.height = 1000; }, 2000, 1000, 0},
      {"a pending re-rotation waits for the drawing",
       [](CLabelObject& o) { o.reapplyRotation = 1, o.rotation = 90, o.width = 2000, o.height = 1000; }, 2000, 1000, 0},
      {"a wide image in a square box",
       [](CLabelObject& o) {
         // The picture is three times as wide as high, so the full width stays and the height
         // becomes 2160 * 100 / 300 = 720. The tall picture below mirrors this and keeps its
         // height.
         o.kind = kindImage, o.keepAspect = 1, o.width = 2160, o.height = 2160;
         o.image = CLabelImage::Create(300, 100);
       },
       2160, 720, 0},
      {"a tall image in a square box",
       [](CLabelObject& o) {
         o.kind = kindImage, o.keepAspect = 1, o.width = 2160, o.height = 2160;
         o.image = CLabelImage::Create(100, 300);
       },
       720, 2160, 0},
      {"an image without the aspect flag fills its box",
       [](CLabelObject& o) {
         o.kind = kindImage, o.width = 2160, o.height = 2160;
         o.image = CLabelImage::Create(300, 100);
       },
       2160, 2160, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    CLabelObject o;
    c.setup(o);
    EXPECT_EQ(f.view.NormalizeObject(o), 0);
    EXPECT_EQ(o.width, c.width);
    EXPECT_EQ(o.height, c.height);
    EXPECT_EQ(o.rotation, c.rotation);
  }
}

}  // namespace
}  // namespace zt
