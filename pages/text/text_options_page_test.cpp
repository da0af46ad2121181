/*
 * Checks the text options page by filling a CLabelObject, opening the page on it, setting control
 * fields and calling the handlers directly, then reading back the controls or the object. Tables
 * of cases cover what opening shows and what OK stores, while the other tests follow a sequence of
 * clicks or two pages sharing one object. The page works through a plain pointer to that object,
 * so the tests declare the object first and it outlives the page. Several cases turn on the page
 * showing something other than what the object stores.
 */
#include "pages/text/text_options_page.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/label_object.h"
#include "pages/object/rotation_page.h"

namespace zt {
namespace {

// Sets only the kind; the other fields keep CLabelObject's defaults until a case changes them.
void MakeTextObject(CLabelObject& o) { o.kind = kindText; }

// Brings a page to the state in which a user could edit it. The object must be filled before
// construction, because SetObject and OnInitDialog run here and later changes would count as made
// while the sheet is open.
struct OpenPage {
  explicit OpenPage(CLabelObject& o, int32_t unit = 0) {
    page.SetObject(&o, unit);
    page.OnInitDialog();
    page.OnSetActive();
  }
  CTextOptionsPS page;
};

// Index of the checked style button, or -1 when none is checked. A second checked button fails the
// test but does not stop it, and the higher index is then returned.
int CheckedButton(const CTextOptionsPS& page) {
  int found = -1;
  for (int i = 0; i < 6; ++i)
    if (page.styleButtons[i].checked) {
      EXPECT_EQ(found, -1) << "two style buttons checked";
      found = i;
    }
  return found;
}

TEST(TextOptionsPage, EachStyleShowsItsGroups) {
  struct Case {
    int style, bordered;
    bool wrapping, circle, autoFit, fitWrap;
  } cases[] = {
      {0, 0, false, false, true, true}, {1, 0, true, false, false, false}, {2, 0, false, true, false, false},
      {0, 1, false, false, true, true}, {1, 1, true, false, false, false}, {2, 1, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "style " << c.style << " bordered " << c.bordered);
    CLabelObject o;
    MakeTextObject(o);
    o.textFitMode = c.style;
    // In these tests circularText carries the border flag; the circle itself is textFitMode 2.
    o.circularText = c.bordered;
    OpenPage open(o);
    const CTextOptionsPS& p = open.page;
    EXPECT_EQ(CheckedButton(p), CTextOptionsPS::StyleButton(c.style, c.bordered));
    EXPECT_EQ(p.wrappingFrame.visible, c.wrapping);
    EXPECT_EQ(p.wordWrap.visible, c.wrapping);
    EXPECT_EQ(p.circleFrame.visible, c.circle);
    EXPECT_EQ(p.startAngle.visible && p.direction.visible && p.spacingFactor.visible && p.fixedSpacing.visible &&
                  p.enhancedSeparation.visible && p.separationFactor.visible && p.spacingDistance.visible,
              c.circle);
    EXPECT_EQ(p.autoFitFrame.visible, c.autoFit);
    EXPECT_EQ(p.resizeVariableData.visible, c.autoFit);
    EXPECT_EQ(p.fitWrapFrame.visible && p.autoWrap.visible && p.minFontSize.visible, c.fitWrap);
    // Hidden for all six styles, although its selection is still filled on opening, as the maximum
    // size cases below rely on.
    EXPECT_FALSE(p.maxFontSize.visible);
    EXPECT_EQ(p.borderWidth.enabled && p.borderDistance.enabled && p.borderColour.enabled, c.bordered == 1);
    // Only the circle with a border, button 1 * 3 + 2 = 5, lets the user choose the shape.
    EXPECT_EQ(p.borderShape.enabled, c.bordered == 1 && c.style == 2);
  }
}

// Each case prepares an object, opens the page in millimetres and checks the controls. The check
// also receives the object, so that a case can prove that opening wrote nothing to it.
TEST(TextOptionsPage, OpeningRulesByObject) {
  struct Case {
    const char* name;
    std::function<void(CLabelObject&)> set;
    std::function<void(const CTextOptionsPS&, const CLabelObject&)> check;
  } cases[] = {
      {"international text has no circular buttons", [](CLabelObject& o) { o.textKindOption = 1; },
       [](const CTextOptionsPS& p, const CLabelObject&) {
         EXPECT_FALSE(p.styleButtons[CTextOptionsPS::StyleButton(2, 0)].visible);
         EXPECT_FALSE(p.styleButtons[CTextOptionsPS::StyleButton(2, 1)].visible);
         EXPECT_TRUE(p.styleButtons[CTextOptionsPS::StyleButton(1, 1)].visible);
       }},
      {"a printer-resident circular bordered text shows as wrap without border",
       [](CLabelObject& o) {
         // Printer fonts leave only buttons 0 and 1 enabled. A circle with a border (button 5)
         // therefore falls back to plain wrap, button 1, and the resize box shows unchecked
         // although the object holds 1.
         o.usePrinterFont = 1;
         o.textFitMode = 2;
         o.circularText = 1;
         o.fitVariableData = 1;
       },
       [](const CTextOptionsPS& p, const CLabelObject& o) {
         for (int b : {2, 3, 4, 5}) EXPECT_FALSE(p.styleButtons[b].enabled) << b;
         EXPECT_TRUE(p.styleButtons[0].enabled && p.styleButtons[1].enabled);
         EXPECT_EQ(CheckedButton(p), CTextOptionsPS::StyleButton(1, 0));
         // Printer fonts were not chosen in this sheet: what the object stores stays.
         EXPECT_EQ(o.circularText, 1);
         EXPECT_FALSE(p.resizeVariableData.checked);
         EXPECT_FALSE(p.resizeVariableData.visible);
         // Even the wrapping frame is hidden here, though the wrap button is checked; with other
         // fonts that style shows it.
         EXPECT_FALSE(p.wrappingFrame.visible || p.circleFrame.visible || p.autoFitFrame.visible);
       }},
      {"a printer-resident stretch text stays stretch",
       [](CLabelObject& o) {
         o.usePrinterFont = 1;
         // Plain stretch is among the two styles left to printer fonts, so no fallback to wrap
         // takes place.
         o.textFitMode = 0;
       },
       [](const CTextOptionsPS& p, const CLabelObject&) {
         EXPECT_EQ(CheckedButton(p), CTextOptionsPS::StyleButton(0, 0));
       }},
      {"a rotation clears and disables Word Wrap",
       [](CLabelObject& o) {
         o.wordWrap = 1;
         o.rotationChoice = 90;
       },
       [](const CTextOptionsPS& p, const CLabelObject&) {
         EXPECT_FALSE(p.wordWrap.checked);
         EXPECT_FALSE(p.wordWrap.enabled);
       }},
      {"no rotation keeps Word Wrap", [](CLabelObject& o) { o.wordWrap = 1; },
       [](const CTextOptionsPS& p, const CLabelObject&) { EXPECT_TRUE(p.wordWrap.checked && p.wordWrap.enabled); }},
      {"0.1 in shows 2.54 mm", [](CLabelObject& o) { o.textLayoutOption1 = 0.1; },
       [](const CTextOptionsPS& p, const CLabelObject&) {
         // The object holds the distance in inches whatever unit the page displays: 0.1 * 25.4 =
         // 2.54.
         EXPECT_EQ(p.spacingDistance.Text(), "2.54");
         EXPECT_EQ(p.unitLabel.text, "mm");
       }},
      {"maximum -1 shows <None>", [](CLabelObject& o) { o.maxFontSize = -1; },
       [](const CTextOptionsPS& p, const CLabelObject&) {
         // A stored -1 is a real choice, the first entry of the list, and differs from a selection
         // of -1, which means that no entry matches.
         ASSERT_EQ(p.maxFontSize.selection, 0);
         EXPECT_EQ(p.maxFontSize.items[0], "<None>");
       }},
      {"sizes 4 select their entries", [](CLabelObject& o) { o.maxFontSize = o.minFontSize = 4; },
       [](const CTextOptionsPS& p, const CLabelObject&) {
         EXPECT_EQ(p.maxFontSize.items[size_t(p.maxFontSize.selection)], "4");
         EXPECT_EQ(p.minFontSize.items[size_t(p.minFontSize.selection)], "4");
       }},
      {"sizes outside 4 to 96 select nothing",
       [](CLabelObject& o) {
         // One value lies below kMinFontSize and one above kMaxFontSize. They are not clamped to
         // the nearest entry, which lets OK tell them from a size the user picked.
         o.minFontSize = 3;
         o.maxFontSize = 200;
       },
       [](const CTextOptionsPS& p, const CLabelObject&) {
         EXPECT_EQ(p.minFontSize.selection, -1);
         EXPECT_EQ(p.maxFontSize.selection, -1);
       }},
      {"spacing factor 0.7 on the slider", [](CLabelObject& o) { o.textLayoutOption5 = 0.7; },
       [](const CTextOptionsPS& p, const CLabelObject&) {
         // The slider counts tenths: factor 0.7 is position 7, and the maximum of 20 stands for
         // 2.0.
         EXPECT_EQ(p.spacingFactor.position, 7);
         EXPECT_EQ(p.spacingFactorValue.text, "0.7");
         EXPECT_EQ(p.spacingFactor.maximum, 20);
       }},
      {"a user input text stretches to fit", [](CLabelObject& o) { o.dataSource = sourceUserInput; },
       [](const CTextOptionsPS& p, const CLabelObject&) { EXPECT_EQ(p.stretchCaption, "Stretch To Fit"); }},
      {"another source stretches the font height", [](CLabelObject& o) { o.dataSource = sourceCounter; },
       [](const CTextOptionsPS& p, const CLabelObject&) { EXPECT_EQ(p.stretchCaption, "Stretch Font Height To Fit"); }},
      {"fixed spacing enables the distance, not the slider", [](CLabelObject& o) { o.textLayoutOption3 = 1; },
       [](const CTextOptionsPS& p, const CLabelObject&) {
         EXPECT_TRUE(p.spacingDistance.enabled);
         EXPECT_FALSE(p.spacingFactor.enabled || p.spacingFactorCaption.enabled || p.spacingFactorValue.enabled);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLabelObject o;
    MakeTextObject(o);
    c.set(o);
    OpenPage open(o, unitMillimetre);
    c.check(open.page, o);
  }
}

// What the Text and Rotation pages changed in the same sheet governs this page's rules: printer fonts chosen there
// take the border and the circle away, a turn chosen there turns Word Wrap off; stored so, they stay.
TEST(TextOptionsPage, RulesOfOtherPagesStoreWhenChosenInTheSheet) {
  // Both runs give the object the same final values; they differ only in whether the changes come
  // before or after SetObject.
  for (const bool chosenHere : {true, false}) {
    SCOPED_TRACE(chosenHere ? "chosen in this sheet" : "stored so");
    CLabelObject o;
    MakeTextObject(o);
    o.textFitMode = 2;
    o.circularText = 1;
    o.fitVariableData = 1;
    o.wordWrap = 1;
    auto otherPages = [](CLabelObject& object) {
      object.usePrinterFont = 1;
      object.rotationChoice = 90;
    };
    if (!chosenHere) otherPages(o);
    CTextOptionsPS page;
    // This call fixes what counts as stored. Changes made before it are already in the page's copy
    // of the object, while later ones differ from that copy and count as chosen in the sheet.
    page.SetObject(&o, 0);
    if (chosenHere) otherPages(o);
    page.OnInitDialog();
    page.OnSetActive();
    // The controls look alike in both runs, so the difference below can only come from what the
    // page writes.
    EXPECT_EQ(CheckedButton(page), CTextOptionsPS::StyleButton(1, 0));
    EXPECT_FALSE(page.wordWrap.checked || page.resizeVariableData.checked);
    page.OnKillActive();
    page.OnOK();
    // Chosen in the sheet, the fallback shown is written: circle 2 becomes wrap 1, and the border,
    // resize and Word Wrap flags become 0. Stored so, all four fields survive OK, although the
    // controls show otherwise.
    EXPECT_EQ(o.textFitMode, chosenHere ? 1 : 2);
    EXPECT_EQ(o.circularText, chosenHere ? 0 : 1);
    EXPECT_EQ(o.fitVariableData, chosenHere ? 0 : 1);
    EXPECT_EQ(o.wordWrap, chosenHere ? 0 : 1);
  }
}

// Each case opens the page, edits it, leaves it and presses OK. Cases with an empty edit check
// that a value survives the trip through its control, such as 0.1 in shown as 2.54 mm and
// converted back. An angle of 400 is reduced by a full turn, 400 - 360 = 40.
TEST(TextOptionsPage, WhatOkStores) {
  struct Case {
    const char* name;
    std::function<void(CLabelObject&)> set;
    std::function<void(CTextOptionsPS&)> edit;
    std::function<void(const CLabelObject&)> check;
  } cases[] = {
      {"2.54 mm stores 0.1 in", [](CLabelObject& o) { o.textLayoutOption1 = 0.1; }, [](CTextOptionsPS&) {},
       [](const CLabelObject& o) { EXPECT_NEAR(o.textLayoutOption1, 0.1, 1e-9); }},
      {"start angle 400 stores 40", [](CLabelObject&) {}, [](CTextOptionsPS& p) { p.startAngle.SetText("400"); },
       [](const CLabelObject& o) { EXPECT_EQ(o.textLayoutOption2, 40); }},
      {"maximum -1 stays", [](CLabelObject& o) { o.maxFontSize = -1; }, [](CTextOptionsPS&) {},
       [](const CLabelObject& o) { EXPECT_EQ(o.maxFontSize, -1); }},
      {"maximum 4 stays", [](CLabelObject& o) { o.maxFontSize = 4; }, [](CTextOptionsPS&) {},
       [](const CLabelObject& o) { EXPECT_EQ(o.maxFontSize, 4); }},
      {"sizes outside the lists stay",
       [](CLabelObject& o) {
         // Neither size has a list entry, so both combos have no selection, and OK must then keep
         // the old values. Once an entry is chosen it wins: in the next case index 8 of a list
         // starting at 4 stores 4 + 8 = 12.
         o.minFontSize = 2;
         o.maxFontSize = 150;
       },
       [](CTextOptionsPS&) {},
       [](const CLabelObject& o) {
         EXPECT_EQ(o.minFontSize, 2);
         EXPECT_EQ(o.maxFontSize, 150);
       }},
      {"a chosen minimum is stored", [](CLabelObject& o) { o.minFontSize = 2; },
       [](CTextOptionsPS& p) { p.minFontSize.Select(8); }, [](const CLabelObject& o) { EXPECT_EQ(o.minFontSize, 12); }},
      {"slider 15 stores 1.5", [](CLabelObject& o) { o.textFitMode = 2; },
       [](CTextOptionsPS& p) {
         p.spacingFactor.SetPos(15);
         // The label is checked after the scroll handler has run; position 15 divided by 10 gives
         // 1.5 in both the label and the object.
         p.OnSpacingFactorScrolled();
         EXPECT_EQ(p.spacingFactorValue.text, "1.5");
       },
       [](const CLabelObject& o) { EXPECT_DOUBLE_EQ(o.textLayoutOption5, 1.5); }},
      {"border settings", [](CLabelObject& o) { o.circularText = 1; },
       [](CTextOptionsPS& p) {
         p.roundness.SetPos(40);
         p.borderWidth.SetPos(7);
         p.borderDistance.SetPos(12);
         p.borderColour.colorRef = 0x0000FF00;
       },
       [](const CLabelObject& o) {
         EXPECT_EQ(o.circularText, 1);
         // The field names do not match the controls: textBorderValue takes the roundness,
         // textBorderOption1 the border width, and textBorderWidth the distance.
         EXPECT_DOUBLE_EQ(o.textBorderValue, 40.0);
         EXPECT_EQ(o.textBorderOption1, 7);
         EXPECT_EQ(o.textBorderWidth, 12);
         EXPECT_EQ(o.borderColor2, 0x0000FF00u);
       }},
      {"a new style and its border", [](CLabelObject& o) { o.textFitMode = 1; },
       [](CTextOptionsPS& p) {
         p.styleButtons[0].checked = false;
         // Button 5 is split again on storing, into style 2 and border flag 1.
         p.OnStyleClicked(CTextOptionsPS::StyleButton(2, 1));
       },
       [](const CLabelObject& o) {
         EXPECT_EQ(o.textFitMode, 2);
         EXPECT_EQ(o.circularText, 1);
       }},
      {"circle settings", [](CLabelObject& o) { o.textFitMode = 2; },
       [](CTextOptionsPS& p) {
         p.direction.Select(1);
         p.fixedSpacing.checked = true;
         p.enhancedSeparation.checked = false;
         p.separationFactor.SetText("1.5");
       },
       [](const CLabelObject& o) {
         // Direction goes to textLayoutOption4, fixed spacing to 3, enhanced separation to 6 and
         // its factor to 7.
         EXPECT_EQ(o.textLayoutOption4, 1);
         EXPECT_EQ(o.textLayoutOption3, 1);
         EXPECT_EQ(o.textLayoutOption6, 0);
         EXPECT_DOUBLE_EQ(o.textLayoutOption7, 1.5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLabelObject o;
    MakeTextObject(o);
    c.set(o);
    OpenPage open(o, unitMillimetre);
    c.edit(open.page);
    // The page is left before OK, as in a real sheet, because some values are written on leaving.
    open.page.OnKillActive();
    open.page.OnOK();
    c.check(o);
  }
}

TEST(TextOptionsPage, BorderShape) {
  CLabelObject o;
  MakeTextObject(o);
  o.textFitMode = 2;
  o.circularText = 1;
  OpenPage open(o);
  CTextOptionsPS& p = open.page;
  EXPECT_TRUE(p.borderShape.enabled);
  p.borderShape.Select(1);
  p.OnBorderShapeChanged();
  // Shape 1 has no use for the roundness slider. Moving to a bordered stretch style puts the shape
  // back to 0 and locks it, which enables the slider again.
  EXPECT_FALSE(p.roundness.enabled);
  p.OnStyleClicked(CTextOptionsPS::StyleButton(0, 1));
  EXPECT_EQ(p.borderShape.selection, 0);
  EXPECT_FALSE(p.borderShape.enabled);
  EXPECT_TRUE(p.roundness.enabled);
  p.OnStyleClicked(CTextOptionsPS::StyleButton(1, 0));
  EXPECT_FALSE(p.borderShape.enabled || p.roundness.enabled || p.borderWidth.enabled || p.borderColour.enabled);
  // circularText began as 1, so the 0 below shows that the new style reaches the object without
  // OnKillActive being called.
  p.OnOK();
  EXPECT_EQ(o.textBorderOption2, 0);
  EXPECT_EQ(o.circularText, 0);
}

TEST(TextOptionsPage, FitWithWrappingFollowsTheBoxes) {
  CLabelObject o;
  MakeTextObject(o);
  o.textFitMode = 0;
  o.fitVariableData = 0;
  o.autoFit = 1;
  o.wrapAtSpace = 0;
  OpenPage open(o);
  CTextOptionsPS& p = open.page;
  // The resize flag governs the whole group: with it off, Auto Wrap is disabled even though the
  // object has autoFit 1.
  EXPECT_FALSE(p.fitWrapFrame.enabled || p.autoWrap.enabled || p.minFontSize.enabled);

  p.resizeVariableData.checked = true;
  p.OnResizeVariableDataClicked();
  EXPECT_EQ(o.fitVariableData, 1);  // at once
  EXPECT_TRUE(p.autoWrap.enabled && p.minFontSize.enabled && p.wrapAtSpace.enabled);
  // The boxes form a chain, from resize to Auto Wrap to Wrap At Space to space filling, and
  // wrapAtSpace is still 0 here.
  EXPECT_FALSE(p.spaceFilling.enabled);
  p.wrapAtSpace.checked = true;
  p.OnWrapAtSpaceClicked();
  EXPECT_TRUE(p.spaceFilling.enabled);

  p.autoWrap.checked = false;
  p.OnAutoWrapClicked();
  // Turning off a box early in the chain disables those after it, although Wrap At Space was
  // checked a step before.
  EXPECT_FALSE(p.spaceFilling.enabled || p.wrapAtSpace.enabled || p.minFontSize.enabled);
  p.OnKillActive();
  // Leaving the page is enough to store this flag; the test never calls OnOK.
  EXPECT_EQ(o.autoFit, 0);

  p.resizeVariableData.checked = false;
  p.OnResizeVariableDataClicked();
  EXPECT_EQ(o.fitVariableData, 0);
  EXPECT_FALSE(p.autoWrap.enabled || p.fitWrapFrame.enabled);
}

TEST(TextOptionsPage, TheStyleStoredOnLeavingDisablesRotationForStretchText) {
  CLabelObject o;
  MakeTextObject(o);
  o.textFitMode = 1;
  OpenPage open(o);
  CRotationPS rotation;
  rotation.SetObject(&o, 1);
  rotation.OnInitDialog();
  rotation.OnSetActive();
  EXPECT_TRUE(rotation.angle.enabled);

  open.page.OnStyleClicked(CTextOptionsPS::StyleButton(0, 0));
  // Rotation reads the shared object when it becomes active, so the new style must be written on
  // leaving this page and not wait for OK.
  ASSERT_TRUE(open.page.OnKillActive());
  EXPECT_EQ(o.textFitMode, 0);
  rotation.OnSetActive();
  EXPECT_FALSE(rotation.angle.enabled);
}

TEST(TextOptionsPage, OneDecimalIgnoresTheLocale) {
  EXPECT_EQ(FormatOneDecimal(1.5), "1.5");
  EXPECT_EQ(FormatOneDecimal(2.0), "2.0");
  // 0.25 is exact in binary, so this is a true tie and goes to the even digit; rounding halves up
  // would give 0.3.
  EXPECT_EQ(FormatOneDecimal(0.25), "0.2");
}

}  // namespace
}  // namespace zt
