/*
 * Drives CStyledButton without a real window: the tests make the calls a host would make for
 * mouse, focus, enable and paint events, then compare the state, images, colours and rectangles
 * the button reports. Attach gives the style that decides between check box and push button.
 * BeginDraw takes the pressed and focus state, which Border and the layout calls combine with the
 * hover state left by the mouse calls. Colours are 0x00BBGGRR, so red is the low byte.
 */
#include "platform/controls/styled_button.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

constexpr uint32_t kCheckBoxStyle = 0x3;  // an automatic check box
constexpr uint32_t kPushStyle = 0x0;
constexpr uint32_t kDefaultPush = 0x1;
constexpr uint32_t kMagenta = 0xFF00FF;

ButtonImage TwoByTwo() { return {2, 2, {kMagenta, 0x0000FF, 0x00FF00, 0x102030}}; }

TEST(StyledButton, ACheckButtonTogglesOnEveryClickAndOnTheCheckMessage) {
  CStyledButton button;
  button.Attach(kCheckBoxStyle);
  ASSERT_TRUE(button.IsCheckButton());
  EXPECT_EQ(button.OnClicked(), CStyledButton::ClickAction::toggled);
  EXPECT_TRUE(button.GetCheck());
  button.OnClicked();
  EXPECT_FALSE(button.GetCheck());
  // Values 1 and 2 check the button, 0 and the values outside that range clear it. The cases share
  // one button, so their order counts: 3 comes right after 2 and shows that an out-of-range value
  // clears a set check instead of being ignored.
  struct Case {
    int32_t value;
    bool checked;
  } cases[] = {{1, true}, {0, false}, {2, true}, {3, false}, {-1, false}};
  for (const Case& c : cases) {
    button.OnSetCheckMessage(c.value);
    EXPECT_EQ(button.GetCheck(), c.checked) << c.value;
  }
  button.SetCheck(true);
  EXPECT_TRUE(button.GetCheck());
}

// Without a check box style SetCheck is dropped, and a click reports clicked where a check box
// would report toggled.
TEST(StyledButton, SetCheckOnAPlainButtonChangesNothing) {
  for (uint32_t style : {kPushStyle, kDefaultPush}) {
    CStyledButton button;
    button.Attach(style);
    EXPECT_FALSE(button.IsCheckButton());
    EXPECT_EQ(button.IsDefaultButton(), style == kDefaultPush);
    button.SetCheck(true);
    EXPECT_FALSE(button.GetCheck());
    EXPECT_EQ(button.OnClicked(), CStyledButton::ClickAction::clicked);
  }
}

// Windows sends the double-click message in place of the second button-down, so OnLeftDoubleClick
// has to arm the button as OnLeftDown does; otherwise the second release would toggle nothing. Two
// toggles bring the check back to off.
TEST(StyledButton, ADoubleClickIsASecondClick) {
  CStyledButton button;
  button.Attach(kCheckBoxStyle);
  int toggles = 0;
  auto count = [&](CStyledButton::ClickAction a) { toggles += a == CStyledButton::ClickAction::toggled; };
  button.OnLeftDown();
  count(button.OnLeftUp(true));
  button.OnLeftDoubleClick();
  count(button.OnLeftUp(true));
  EXPECT_EQ(toggles, 2);
  EXPECT_FALSE(button.GetCheck());
  // Released away from the button: no click.
  button.OnLeftDown();
  count(button.OnLeftUp(false));
  EXPECT_EQ(toggles, 2);
}

TEST(StyledButton, TheGreyCopyStandsInTheNormalSlotAndHoverShowsTheColourImage) {
  CStyledButton button;
  // With no second picture and kImageOutGray set, a grey copy of the first goes into slot 1, the
  // look without hover, while slot 0 keeps the colours.
  ASSERT_EQ(button.SetImages(TwoByTwo(), std::nullopt, kImageOutGray), buttonOk);
  ASSERT_NE(button.Image(1), nullptr);
  // 0x0000FF is red 255: 255 x 0.299 = 76.2 -> 76; green 255 x 0.587 -> 149; the transparent pixel stays.
  EXPECT_EQ(button.Image(1)->pixels[1], 0x4C4C4Cu);
  EXPECT_EQ(button.Image(1)->pixels[2], 0x959595u);
  button.BeginDraw(false, false, false);
  EXPECT_EQ(button.CurrentImage(), button.Image(1));
  // The second argument tells of a held mouse button, the third of an active program. The picture
  // changes with the hover state at once, without another BeginDraw.
  button.OnMouseMove(true, false, true);
  EXPECT_EQ(button.CurrentImage(), button.Image(0));
  EXPECT_EQ(button.Image(0)->pixels[1], 0x0000FFu);
  // An image that cannot be read leaves none.
  EXPECT_EQ(button.SetImages(ButtonImage{}, std::nullopt, kImageOutGray), buttonInvalidResource);
  EXPECT_EQ(button.CurrentImage(), nullptr);
}

TEST(StyledButton, HoverEndsOnLeaveFocusLossDeactivationAndDisabling) {
  enum Ending { leave, focus, deactivate, disable };
  for (Ending ending : {leave, focus, deactivate, disable}) {
    SCOPED_TRACE(ending);
    CStyledButton button;
    int repaints = 0;
    button.SetRepaint([&] { ++repaints; });
    button.OnMouseMove(true, false, true);
    ASSERT_TRUE(button.IsHovering());
    button.BeginDraw(false, false, false);
    EXPECT_EQ(button.Border(), ButtonBorder::raisedFlat);
    // Taken after hover has begun, which may repaint by itself, so the check below sees just the
    // repaint that ending it causes.
    const int before = repaints;
    switch (ending) {
      case leave:
        button.OnMouseLeave();
        break;
      case focus:
        button.OnKillFocus();
        break;
      case deactivate:
        button.OnActivate(false);
        break;
      case disable:
        EXPECT_TRUE(button.OnEnable(false));
        break;
    }
    EXPECT_FALSE(button.IsHovering());
    EXPECT_EQ(repaints, before + 1);
    // BeginDraw is not called again: Border follows the hover state, not a copy taken when drawing
    // began.
    EXPECT_EQ(button.Border(), ButtonBorder::none);
  }
}

TEST(StyledButton, HoverNeedsFlatModeAndAnActiveProgramUnlessAskedOtherwise) {
  CStyledButton button;
  button.SetHoverWhenInactive(false);
  button.OnMouseMove(true, false, false);
  EXPECT_FALSE(button.IsHovering());
  button.OnMouseMove(true, true, true);  // dragging in from elsewhere
  EXPECT_FALSE(button.IsHovering());
  button.SetFlat(false);
  button.OnMouseMove(true, false, true);
  EXPECT_FALSE(button.IsHovering());
  button.BeginDraw(false, false, false);
  EXPECT_EQ(button.Border(), ButtonBorder::raised3d);
  button.BeginDraw(true, true, false);
  EXPECT_EQ(button.Border(), ButtonBorder::pressedFrame);
  EXPECT_TRUE(button.DrawsFocusRect());
}

// A refused value comes back as a code and leaves the old setting: alignment 4 is past the last
// valid 3, so the alignment stays 0.
TEST(StyledButton, SettersReportTheirResultCodes) {
  CStyledButton button(0xC0C0C0, 0x000000);
  EXPECT_EQ(button.SetImageAlignment(4), buttonInvalidAlignment);
  EXPECT_EQ(button.ImageAlignment(), 0);
  EXPECT_EQ(button.SetImageAlignment(2), buttonOk);
  EXPECT_EQ(button.SetStateColor(6, 0), buttonInvalidIndex);
  uint32_t colour = 0;
  EXPECT_EQ(button.GetStateColor(6, colour), buttonInvalidIndex);
  EXPECT_EQ(button.SetPressedOffsetStyle(2), buttonInvalidPressedStyle);
  EXPECT_EQ(button.ShiftStateColor(0, 256), buttonBadParam);
  // The constructor's second argument is the initial foreground colour.
  EXPECT_EQ(button.GetStateColor(colourForeOut, colour), buttonOk);
  EXPECT_EQ(colour, 0x000000u);
}

// ShiftStateColor cuts the offset to the room of the tightest channel and adds that same amount to
// all three, which keeps the differences between them. For 0x1E14E6 and +50, red 230 has room for
// 25, so blue 30, green 20 and red 230 become 55, 45 and 255. White has no room upward and stays,
// still with buttonOk.
TEST(StyledButton, ShiftingAColourKeepsEveryChannelInRange) {
  struct Case {
    uint32_t colour;
    int32_t offset;
    uint32_t shifted;
  } cases[] = {
      {0x1E14E6, 50, 0x372DFF},   // red 230: every channel +25
      {0x646464, 50, 0x969696},   // room for all 50
      {0x0A6464, -50, 0x005A5A},  // blue 10: every channel -10
      {0xFFFFFF, 10, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    CStyledButton button;
    button.SetStateColor(colourBackIn, c.colour);
    EXPECT_EQ(button.ShiftStateColor(colourBackIn, c.offset), buttonOk);
    uint32_t result = 0;
    button.GetStateColor(colourBackIn, result);
    EXPECT_EQ(result, c.shifted) << std::hex << c.colour;
  }
}

TEST(StyledButton, GreyDarkAndMaskPixels) {
  const ButtonImage image{3, 1, {kMagenta, 0x204080, 0x000000}};
  const ButtonImage gray = CStyledButton::CreateGrayBitmap(image, kMagenta);
  // 128 x 0.299 + 64 x 0.587 + 32 x 0.114 = 79.61 -> 79
  EXPECT_EQ(gray.pixels, (std::vector<uint32_t>{kMagenta, 0x4F4F4F, 0x000000}));
  const ButtonImage dark = CStyledButton::CreateDarkBitmap(image, kMagenta);
  // each channel - 25 %: 128 -> 96, 64 -> 48, 32 -> 24
  EXPECT_EQ(dark.pixels, (std::vector<uint32_t>{kMagenta, 0x183060, 0x000000}));
  EXPECT_EQ(CStyledButton::DarkenColor(0x204080, 0.0), 0x204080u);
  EXPECT_EQ(CStyledButton::DarkenColor(0x204080, 1.5), 0x204080u);
  EXPECT_EQ(CStyledButton::DarkenColor(0x0A0A0A, 0.25), 0x070707u);  // 7.5 truncated
  // A copy, because CreateMaskBitmap changes the picture it is given.
  ButtonImage source = image;
  const ButtonImage mask = CStyledButton::CreateMaskBitmap(source, kMagenta);
  // The mask is white where the picture is transparent and black elsewhere, and the source turns
  // black in its transparent pixels. ANDing the mask onto a background and then ORing the source
  // keeps the background in the transparent pixels and shows the picture in the others.
  EXPECT_EQ(mask.pixels, (std::vector<uint32_t>{0xFFFFFF, 0, 0}));
  EXPECT_EQ(source.pixels, (std::vector<uint32_t>{0x000000, 0x204080, 0x000000}));
}

TEST(StyledButton, ImageLayoutByAlignment) {
  CStyledButton button;
  const ButtonRect item{0, 0, 100, 40};
  // A 16 x 16 image in a 100 x 40 button with a margin of 3. Alignment 0 puts it left at 3 to 19,
  // with the caption from 19 on; its top is (40 - 16) / 2 = 12. Without a caption it is centred,
  // (100 - 16) / 2 = 42. Alignment 1 puts it at the top, and the caption starts at 16, the image
  // height without the margin. Alignment 2 ends it at 100 - 3 = 97, alignment 3 gives both the
  // whole button.
  struct Case {
    uint8_t alignment;
    bool caption;
    ButtonRect image, captionRect;
  } cases[] = {
      {0, true, {3, 12, 19, 28}, {19, 0, 100, 40}}, {0, false, {42, 12, 58, 28}, {0, 0, 100, 40}},
      {1, true, {42, 3, 58, 19}, {0, 16, 100, 40}}, {2, true, {81, 12, 97, 28}, {3, 0, 81, 40}},
      {3, true, {0, 0, 100, 40}, {0, 0, 100, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.alignment));
    button.SetImageAlignment(c.alignment);
    ButtonRect caption = item;
    EXPECT_EQ(button.LayoutImage(c.caption, item, caption, 16, 16), c.image);
    EXPECT_EQ(caption, c.captionRect);
  }
  // Pressed, a plain button's image and caption move by the offset.
  button.SetImageAlignment(0);
  button.BeginDraw(true, false, false);
  ButtonRect caption = item;
  EXPECT_EQ(button.LayoutImage(false, item, caption, 16, 16), (ButtonRect{43, 13, 59, 29}));
  EXPECT_EQ(button.CaptionRect(item), (ButtonRect{1, 1, 101, 41}));
}

TEST(StyledButton, ClicksOpenTheMenuOrTheLink) {
  CStyledButton button;
  button.SetLinkTarget(std::string(300, 'a'));
  EXPECT_EQ(button.LinkTarget().size(), 259u);
  EXPECT_EQ(button.OnClicked(), CStyledButton::ClickAction::openLink);
  // With both a menu and a link set, the menu wins.
  button.SetDropDownMenu(341);
  EXPECT_EQ(button.OnClicked(), CStyledButton::ClickAction::openMenu);
  button.SetMenuShowing(true);
  // Drawn as not pressed, the button still counts as pressed while its menu shows.
  button.BeginDraw(false, false, false);
  EXPECT_TRUE(button.Pressed());
}

TEST(StyledButton, TheTooltipShowsOnceItHasATextAndIsActive) {
  CStyledButton button;
  EXPECT_FALSE(button.TooltipShows());
  button.EnableTooltip(true);  // no tool yet: nothing to activate
  EXPECT_FALSE(button.GetTooltip().active);
  button.SetTooltipText(nullptr);
  EXPECT_FALSE(button.GetTooltip().created);
  button.UseBalloonTooltip();
  // The first text creates the tooltip and its tool; the false keeps it inactive until
  // EnableTooltip.
  button.SetTooltipText("Bold", false);
  EXPECT_TRUE(button.GetTooltip().created);
  EXPECT_TRUE(button.GetTooltip().hasTool);
  EXPECT_TRUE(button.GetTooltip().balloon);
  EXPECT_EQ(button.GetTooltip().maxWidth, 400);
  EXPECT_FALSE(button.TooltipShows());
  button.EnableTooltip(true);
  EXPECT_TRUE(button.TooltipShows());
  button.SetTooltipText("Italic");
  EXPECT_EQ(button.TooltipText(), "Italic");
  button.EnableTooltip(false);
  EXPECT_FALSE(button.TooltipShows());
  button.SetTooltipText(nullptr, true);  // a null text changes nothing, the activation neither
  EXPECT_FALSE(button.TooltipShows());
  EXPECT_EQ(button.TooltipText(), "Italic");

  // The balloon style counts for a tooltip made later only.
  CStyledButton plain;
  plain.SetTooltipText("Underline");
  plain.UseBalloonTooltip();
  plain.SetTooltipText("Underline again");
  EXPECT_FALSE(plain.GetTooltip().balloon);
  EXPECT_TRUE(plain.TooltipShows());
}

TEST(StyledButton, ACursorThatCannotBeLoadedLeavesNone) {
  CStyledButton button;
  EXPECT_EQ(button.SetButtonCursor(102, true), buttonOk);
  EXPECT_EQ(button.ButtonCursor(), 102u);
  // A failed load does not keep cursor 102, whereas id 0 is a valid request for no cursor.
  EXPECT_EQ(button.SetButtonCursor(9999, false), buttonInvalidResource);
  EXPECT_EQ(button.ButtonCursor(), 0u);
  button.SetButtonCursor(102, true);
  EXPECT_EQ(button.SetButtonCursor(0, false), buttonOk);
  EXPECT_EQ(button.ButtonCursor(), 0u);
}

TEST(StyledButton, ATransparentButtonKeepsThePartOfTheParentsPictureUnderIt) {
  // A 4 x 3 picture whose pixel at (x, y) is 0x10 * y + x.
  ButtonImage picture{4, 3, {}};
  for (uint32_t y = 0; y < 3; ++y)
    for (uint32_t x = 0; x < 4; ++x) picture.pixels.push_back(0x10 * y + x);
  CStyledButton button(0xC0C0C0, 0);
  EXPECT_EQ(button.CaptureBackground(&picture, {1, 1, 3, 3}), buttonBadParam) << "not transparent";
  int repaints = 0;
  button.SetRepaint([&] { ++repaints; });
  button.SetTransparent();
  EXPECT_TRUE(button.IsTransparent());
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(button.Background(), nullptr);
  EXPECT_EQ(button.CaptureBackground(nullptr, {1, 1, 3, 3}), buttonBadParam) << "no picture";
  // Columns 1 and 2 of rows 1 and 2; right and bottom are outside the rectangle.
  ASSERT_EQ(button.CaptureBackground(&picture, {1, 1, 3, 3}), buttonOk);
  ASSERT_NE(button.Background(), nullptr);
  EXPECT_EQ(button.Background()->width, 2);
  EXPECT_EQ(button.Background()->pixels, (std::vector<uint32_t>{0x11, 0x12, 0x21, 0x22}));
  // Hanging over the picture's edge: the rest is the face colour.
  ASSERT_EQ(button.CaptureBackground(&picture, {3, -1, 5, 1}), buttonOk);
  // Row -1 lies above the picture and column 4 to its right, so just (3, 0), with the value 0x03,
  // comes from it.
  EXPECT_EQ(button.Background()->pixels, (std::vector<uint32_t>{0xC0C0C0, 0xC0C0C0, 0x03, 0xC0C0C0}));
  // Setting transparent mode again and a change of the system's colours drop the picture.
  button.SetTransparent();
  EXPECT_EQ(button.Background(), nullptr);
  button.CaptureBackground(&picture, {0, 0, 1, 1});
  button.OnSysColorChange(0x808080, 0xFFFFFF);
  EXPECT_EQ(button.Background(), nullptr);
  uint32_t face = 0;
  button.GetStateColor(colourBackOut, face);
  EXPECT_EQ(face, 0x808080u);
}

TEST(StyledButton, FittingToTheImageDropsTheMarginsAndGivesItsSize) {
  CStyledButton button;
  EXPECT_EQ(button.FitToImage(), std::nullopt);
  ASSERT_EQ(button.SetImages(ButtonImage{3, 2, std::vector<uint32_t>(6, 0x123456)}, std::nullopt), buttonOk);
  EXPECT_EQ(button.FitToImage(), std::make_pair(3, 2));
  const ButtonRect item{0, 0, 40, 20};
  ButtonRect caption = item;
  // No margin any more: the image starts at the left edge where a caption follows it.
  EXPECT_EQ(button.LayoutImage(true, item, caption, 3, 2).left, 0);
  EXPECT_EQ(caption.left, 3);
}

TEST(StyledButton, TheMenuNotificationGoesToTheGivenWindowOnly) {
  CStyledButton button;
  button.SetDropDownMenu(341);
  EXPECT_EQ(button.MenuNotification(), std::nullopt);
  // Its address merely serves as a window handle to compare.
  int window = 0;
  button.SetMenuNotify(&window, 0x8001, -7);
  ASSERT_EQ(button.OnClicked(), CStyledButton::ClickAction::openMenu);
  const auto notify = button.MenuNotification();
  ASSERT_TRUE(notify.has_value());
  EXPECT_EQ(notify->window, &window);
  EXPECT_EQ(notify->message, 0x8001u);
  EXPECT_EQ(notify->lParam, -7);
  button.SetMenuNotify(nullptr, 0x8001, 0);
  EXPECT_EQ(button.MenuNotification(), std::nullopt);
}

}  // namespace
}  // namespace zt
