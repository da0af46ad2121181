/*
 * Keeps the state of a button and works out its look from it; the drawing itself is left to the
 * caller. Mouse and window events change the hover, held and check flags, and a completed click
 * returns the action to take. BeginDraw folds the flags of one paint into m_pressed, which the
 * colours, border, image slot and layout then read, so it has to run before them in each paint.
 * Changes that affect the look call the repaint callback, if one is set.
 */
#include "platform/controls/styled_button.h"

#include <algorithm>

#include "platform/core/text.h"

namespace zt {

namespace {

constexpr uint32_t kStyleTypeMask = 0x1F;
constexpr uint32_t kCheckStyleBit = 0x2;
constexpr uint32_t kDefaultPushStyle = 0x1;
constexpr size_t kLinkLength = 259;

uint32_t Red(uint32_t c) { return c & 0xFF; }
uint32_t Green(uint32_t c) { return (c >> 8) & 0xFF; }
uint32_t Blue(uint32_t c) { return (c >> 16) & 0xFF; }
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

}  // namespace

CStyledButton::CStyledButton(uint32_t faceColour, uint32_t textColour) : m_face(faceColour), m_text(textColour) {
  ResetColors();
}

void CStyledButton::Attach(uint32_t buttonStyle) {
  // The type is compared as a whole for the default button but tested by one bit for the check
  // button: type 1 gives a default button, types 2 and 3 a check button.
  const uint32_t type = buttonStyle & kStyleTypeMask;
  m_checkButton = (type & kCheckStyleBit) != 0;
  m_defaultButton = type == kDefaultPushStyle;
}

int32_t CStyledButton::SetImages(const ButtonImage& in, std::optional<ButtonImage> out, int32_t generatedOut,
                                 std::optional<uint32_t> transparentColour) {
  // Both slots are emptied before the input is checked, so a rejected call leaves the button
  // without images instead of with the old ones.
  for (int slot = 0; slot < 2; ++slot) m_images[slot] = ButtonImage{}, m_masks[slot] = ButtonImage{};
  if (in.Empty() || static_cast<size_t>(in.width * in.height) != in.pixels.size()) {
    Repaint();
    return buttonInvalidResource;
  }
  // Without a given colour the first pixel of the first row decides what is transparent. The check
  // above guarantees that there is one. The same colour is used for the second image, also when
  // the caller supplies it.
  const uint32_t transparent = transparentColour.value_or(in.pixels.front());
  m_images[0] = in;
  if (out) {
    if (out->Empty() || static_cast<size_t>(out->width * out->height) != out->pixels.size()) {
      m_images[0] = ButtonImage{};
      Repaint();
      return buttonInvalidResource;
    }
    m_images[1] = *out;
  } else if (generatedOut == kImageOutGray) {
    m_images[1] = CreateGrayBitmap(in, transparent);
  } else if (generatedOut == kImageOutDark) {
    m_images[1] = CreateDarkBitmap(in, transparent);
  }
  // CreateMaskBitmap blackens pixels in the image it is given, so it works on the stored copies
  // and the caller's image stays as it was.
  for (int slot = 0; slot < 2; ++slot)
    if (!m_images[slot].Empty()) m_masks[slot] = CreateMaskBitmap(m_images[slot], transparent);
  Repaint();
  return buttonOk;
}

const ButtonImage* CStyledButton::Image(int32_t slot) const {
  if (slot < 0 || slot > 1 || m_images[slot].Empty()) return nullptr;
  return &m_images[slot];
}

int32_t CStyledButton::CurrentSlot() const {
  // The normal image while neither pressed nor (for a plain button) hovered.
  const bool useNormal = Image(1) && !m_pressed && (m_checkButton || !m_hover);
  if (useNormal) return 1;
  // Slot 0 also serves the normal state when there is no second image.
  return Image(0) ? 0 : -1;
}

const ButtonImage* CStyledButton::CurrentImage() const { return CurrentSlot() < 0 ? nullptr : Image(CurrentSlot()); }

int32_t CStyledButton::SetImageAlignment(uint8_t alignment) {
  if (alignment > 3) return buttonInvalidAlignment;
  m_alignment = alignment;
  Repaint();
  return buttonOk;
}

int32_t CStyledButton::SetPressedOffsetStyle(uint8_t style) {
  if (style == 0) {
    m_offsetX = 1, m_offsetY = 1;
  } else if (style == 1) {
    m_offsetX = 0, m_offsetY = 2;
  } else {
    return buttonInvalidPressedStyle;
  }
  Repaint();
  return buttonOk;
}

void CStyledButton::SetCheck(bool checked) {
  if (!m_checkButton) return;
  m_checked = checked;
  Repaint();
}

// Unlike SetCheck this stores the value for a plain button too, but BeginDraw looks at m_checked
// only for a check button.
void CStyledButton::OnSetCheckMessage(int32_t value) {
  m_checked = value == 1 || value == 2;
  Repaint();
}

void CStyledButton::ResetColors() {
  // Even indexes are backgrounds and odd ones text, so the order of ButtonColourIndex must keep
  // that alternation.
  for (int32_t i = 0; i < colourCount; ++i) m_colours[i] = i % 2 == 0 ? m_face : m_text;
  Repaint();
}

int32_t CStyledButton::SetStateColor(int32_t index, uint32_t colour) {
  if (index < 0 || index >= colourCount) return buttonInvalidIndex;
  m_colours[index] = colour & 0xFFFFFF;
  Repaint();
  return buttonOk;
}

int32_t CStyledButton::GetStateColor(int32_t index, uint32_t& colour) const {
  if (index < 0 || index >= colourCount) return buttonInvalidIndex;
  colour = m_colours[index];
  return buttonOk;
}

int32_t CStyledButton::ShiftStateColor(int32_t index, int32_t offset) {
  if (index < 0 || index >= colourCount) return buttonInvalidIndex;
  if (offset < -255 || offset > 255) return buttonBadParam;
  const uint32_t c = m_colours[index];
  const auto r = static_cast<int32_t>(Red(c)), g = static_cast<int32_t>(Green(c)), b = static_cast<int32_t>(Blue(c));
  // One common offset is cut down for all three channels, which keeps their differences and so the
  // hue. With channels 240, 200 and 100 an offset of 30 becomes 15, giving 255, 215 and 115. A
  // negative offset is limited by the smallest channel in the same way.
  if (offset > 0) offset = std::min(offset, 255 - std::max({r, g, b}));
  if (offset < 0) offset = std::max(offset, -std::min({r, g, b}));
  m_colours[index] =
      Rgb(static_cast<uint32_t>(r + offset), static_cast<uint32_t>(g + offset), static_cast<uint32_t>(b + offset));
  Repaint();
  return buttonOk;
}

void CStyledButton::SetTooltipText(const char* text, bool activate) {
  if (!text) return;
  if (!m_tip.created) {
    m_tip.created = true;
    m_tip.balloon = m_balloonStyle;
    m_tip.active = false;
  }
  m_tip.hasTool = true;
  m_tip.text = text;
  m_tip.active = activate;
}

void CStyledButton::EnableTooltip(bool enable) {
  if (m_tip.hasTool) m_tip.active = enable;
}

int32_t CStyledButton::SetButtonCursor(uint32_t cursorId, bool loaded) {
  m_cursor = 0;
  if (cursorId == 0) return buttonOk;
  if (!loaded) return buttonInvalidResource;
  m_cursor = cursorId;
  return buttonOk;
}

void CStyledButton::SetTransparent() {
  m_transparent = true;
  ReleaseBackground();
  Repaint();
}

int32_t CStyledButton::CaptureBackground(const ButtonImage* picture, const ButtonRect& under) {
  if (!m_transparent || !picture || under.Width() <= 0 || under.Height() <= 0) return buttonBadParam;
  if (static_cast<size_t>(picture->width) * static_cast<size_t>(std::max(picture->height, 0)) !=
      picture->pixels.size())
    return buttonBadParam;
  // Reached only after the arguments have passed, so a rejected call keeps the picture captured
  // before.
  ReleaseBackground();
  // The copy starts out filled with the normal background colour, and the loops overwrite only
  // what the picture covers. With under.left at -2 the first two columns keep that colour.
  ButtonImage copy{under.Width(), under.Height(),
                   std::vector<uint32_t>(static_cast<size_t>(under.Width()) * static_cast<size_t>(under.Height()),
                                         m_colours[colourBackOut])};
  for (int32_t y = 0; y < copy.height; ++y) {
    const int32_t py = under.top + y;
    if (py < 0 || py >= picture->height) continue;
    for (int32_t x = 0; x < copy.width; ++x) {
      const int32_t px = under.left + x;
      if (px < 0 || px >= picture->width) continue;
      copy.pixels[static_cast<size_t>(y) * static_cast<size_t>(copy.width) + static_cast<size_t>(x)] =
          picture->pixels[static_cast<size_t>(py) * static_cast<size_t>(picture->width) + static_cast<size_t>(px)] &
          0xFFFFFF;
    }
  }
  m_background = std::move(copy);
  Repaint();
  return buttonOk;
}

// Colours set with SetStateColor or ShiftStateColor are lost here as well, since ResetColors fills
// all six. The new defaults must be stored before that call.
void CStyledButton::OnSysColorChange(uint32_t faceColour, uint32_t textColour) {
  ReleaseBackground();
  m_face = faceColour;
  m_text = textColour;
  ResetColors();
}

// The margins stay 0 for later layouts as well; without an image in slot 0 they are left alone.
std::optional<std::pair<int32_t, int32_t>> CStyledButton::FitToImage() {
  const ButtonImage* image = Image(0);
  if (!image) return std::nullopt;
  m_marginX = 0, m_marginY = 0;
  return std::make_pair(image->width, image->height);
}

std::optional<CStyledButton::MenuNotify> CStyledButton::MenuNotification() const {
  if (!m_menuNotify.window) return std::nullopt;
  return m_menuNotify;
}

void CStyledButton::SetLinkTarget(const std::string& target) { m_link = Left(target, static_cast<int>(kLinkLength)); }

// A pointer that arrives with the left button already down does not start a hover, so dragging
// across the button leaves it unlit. Once hovering, moves are still followed while the button is
// down, so leaving ends the hover; coming back with it still down does not light it again. A
// button that is not flat never starts a hover.
void CStyledButton::OnMouseMove(bool overButton, bool leftButtonHeld, bool programActive) {
  if (leftButtonHeld && !m_hover) return;
  if (!m_flat) return;
  if (overButton && (programActive || m_hoverWhenInactive)) {
    if (!m_hover) {
      m_hover = true;
      Repaint();
    }
  } else {
    EndHover();
  }
}

void CStyledButton::EndHover() {
  if (m_hover && m_flat) {
    m_hover = false;
    Repaint();
  }
  // Also clears a hover left over from before SetFlat(false), which the branch above passes by.
  m_hover = false;
}

void CStyledButton::OnActivate(bool active) {
  if (!active) EndHover();
}

bool CStyledButton::OnEnable(bool enabled) {
  if (enabled) return false;
  EndHover();
  return true;
}

void CStyledButton::OnLeftDown() {
  m_held = true;
  Repaint();
}

// A release counts only if the press was on this button: pressing elsewhere and letting go here
// gives none, and so does pressing here and letting go outside. The held flag is cleared in either
// case.
CStyledButton::ClickAction CStyledButton::OnLeftUp(bool overButton) {
  const bool wasHeld = m_held;
  m_held = false;
  Repaint();
  return wasHeld && overButton ? OnClicked() : ClickAction::none;
}

// The first match wins: a check button toggles and never opens its menu or link, and a menu goes
// before a link.
CStyledButton::ClickAction CStyledButton::OnClicked() {
  if (m_checkButton) {
    m_checked = !m_checked;
    Repaint();
    return ClickAction::toggled;
  }
  if (m_menu) return ClickAction::openMenu;
  if (!m_link.empty()) return ClickAction::openLink;
  return ClickAction::clicked;
}

void CStyledButton::BeginDraw(bool selected, bool focused, bool disabled) {
  // A check button looks pressed as long as it is checked; a plain one stays pressed while its
  // menu is showing.
  m_pressed = m_checkButton ? (selected || m_checked) : (selected || m_menuShowing);
  m_focused = focused;
  m_disabled = disabled;
}

// Hover and press go before focus, so the focus colour shows only on a button at rest. TextColour
// uses the same order to keep text and background a matching pair.
uint32_t CStyledButton::BackgroundColour() const {
  if (m_hover || m_pressed) return m_colours[colourBackIn];
  return m_focused ? m_colours[colourBackFocus] : m_colours[colourBackOut];
}

uint32_t CStyledButton::TextColour() const {
  if (m_hover || m_pressed) return m_colours[colourForeIn];
  return m_focused ? m_colours[colourForeFocus] : m_colours[colourForeOut];
}

ButtonBorder CStyledButton::Border() const {
  if (!m_pressed) {
    if (!m_flat) return ButtonBorder::raised3d;
    return m_hover && m_hoverBorder ? ButtonBorder::raisedFlat : ButtonBorder::none;
  }
  if (!m_flat) return ButtonBorder::pressedFrame;
  return m_hoverBorder ? ButtonBorder::sunkenFlat : ButtonBorder::none;
}

// Places the image by m_alignment and takes its room from caption, which is changed in place. With
// margins of 3, an item and caption of 0,0 to 100,30 and a 16 by 16 image, alignment 0 puts the
// image at 3,7 and starts the caption at 19. Alignment 2 puts the image at 81,7 and leaves the
// caption 3 to 81. Without a caption the image is centred both ways for alignments 0 to 2.
ButtonRect CStyledButton::LayoutImage(bool hasCaption, const ButtonRect& item, ButtonRect& caption, int32_t imageWidth,
                                      int32_t imageHeight) const {
  ButtonRect image = item;
  const int32_t centreX = item.left + (item.Width() - imageWidth) / 2;
  const int32_t centreY = item.top + (item.Height() - imageHeight) / 2;
  switch (m_alignment) {
    case 0:
      if (hasCaption) {
        image.left += m_marginX;
        caption.left += imageWidth + m_marginX;
      } else {
        image.left = centreX;
      }
      image.top = centreY;
      break;
    case 1:
      image.left = centreX;
      if (hasCaption) {
        image.top = m_marginY;
        caption.top += imageHeight;
      } else {
        image.top = centreY;
      }
      break;
    case 2:
      if (hasCaption) {
        const int32_t width = caption.Width();
        caption.left = m_marginX;
        caption.right = width - imageWidth - m_marginX;
        image.left = item.right - imageWidth - m_marginX;
      } else {
        image.left = centreX;
      }
      image.top = centreY;
      break;
    default:
      // Alignment 3 returns the whole item: the caption keeps its room, and the pressed offset is
      // not applied to the image.
      return image;
  }
  image.right = image.left + imageWidth;
  image.bottom = image.top + imageHeight;
  // A check button stays in place, as it can look pressed for as long as it is checked.
  // CaptionRect uses the same condition, so image and caption move together.
  if (m_pressed && !m_checkButton) image.Offset(m_offsetX, m_offsetY);
  return image;
}

ButtonRect CStyledButton::CaptionRect(const ButtonRect& caption) const {
  ButtonRect r = caption;
  if (m_pressed && !m_checkButton) r.Offset(m_offsetX, m_offsetY);
  return r;
}

uint32_t CStyledButton::DarkenColor(uint32_t colour, double factor) {
  // Written as a negated range test so that a NaN factor is refused too; the colour then comes
  // back unchanged.
  if (!(factor > 0.0 && factor <= 1.0)) return colour;
  auto darken = [factor](uint32_t channel) {
    // Fractions are cut off: 255 with a factor of 0.25 gives 191.25, stored as 191.
    return static_cast<uint32_t>(static_cast<double>(channel) - static_cast<double>(channel) * factor);
  };
  return Rgb(darken(Red(colour)), darken(Green(colour)), darken(Blue(colour)));
}

ButtonImage CStyledButton::CreateGrayBitmap(const ButtonImage& image, uint32_t transparent) {
  ButtonImage gray = image;
  for (uint32_t& p : gray.pixels) {
    // Transparent pixels keep their colour so that CreateMaskBitmap can still find them in the
    // copy. The top byte is ignored in the comparison.
    if ((p & 0xFFFFFF) == (transparent & 0xFFFFFF)) continue;
    // Weights the channels by perceived brightness: pure red, 255 times 0.299, becomes 76 in all
    // three.
    const auto v = static_cast<uint32_t>(Red(p) * 0.299 + Green(p) * 0.587 + Blue(p) * 0.114);
    p = Rgb(v, v, v);
  }
  return gray;
}

ButtonImage CStyledButton::CreateDarkBitmap(const ButtonImage& image, uint32_t transparent) {
  ButtonImage dark = image;
  for (uint32_t& p : dark.pixels)
    if ((p & 0xFFFFFF) != (transparent & 0xFFFFFF)) p = DarkenColor(p, 0.25);
  return dark;
}

// Builds the mask and changes the source in the same pass. A second call on the same image would
// no longer find the blackened pixels, unless the transparent colour is black itself.
ButtonImage CStyledButton::CreateMaskBitmap(ButtonImage& image, uint32_t transparent) {
  ButtonImage mask{image.width, image.height, std::vector<uint32_t>(image.pixels.size(), 0)};
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    if ((image.pixels[i] & 0xFFFFFF) != (transparent & 0xFFFFFF)) continue;
    mask.pixels[i] = 0xFFFFFF;
    image.pixels[i] = 0;
  }
  return mask;
}

}  // namespace zt
