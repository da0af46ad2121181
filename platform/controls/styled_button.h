// The program's owner-drawn push button: flat face that lights up under the mouse, check-button mode (the
// bold, italic and underline toggles), images with generated grey or darkened copies, state colours, a face
// drawn over the parent's background, its own cursor and tooltip, a drop-down menu or a link opened on click.
// This is its state and drawing logic; the window is a wx control (ui/controls/styled_button.h) that forwards
// its events here and draws what this decides.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zt {

// Result codes of the setters.
enum StyledButtonResult : int32_t {
  buttonOk = 0,
  buttonInvalidResource = 1,
  buttonFailedMask = 2,
  buttonInvalidIndex = 3,
  buttonInvalidAlignment = 4,
  buttonBadParam = 5,
  buttonInvalidPressedStyle = 6,
};

// Pixels as RGB values 0x00BBGGRR, row by row.
struct ButtonImage {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  bool Empty() const { return width <= 0 || height <= 0; }
};

struct ButtonRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  void Offset(int32_t dx, int32_t dy) { left += dx, right += dx, top += dy, bottom += dy; }
  bool operator==(const ButtonRect&) const = default;
};

// What the second image slot gets when only one image is given.
inline constexpr int32_t kImageOutNone = 0;
inline constexpr int32_t kImageOutGray = -2;
inline constexpr int32_t kImageOutDark = -3;

// Indexes of the six state colours.
enum ButtonColourIndex : int32_t {
  colourBackIn = 0,   // background hovered or pressed
  colourForeIn = 1,   // text hovered or pressed
  colourBackOut = 2,  // background otherwise
  colourForeOut = 3,
  colourBackFocus = 4,
  colourForeFocus = 5,
  colourCount = 6,
};

enum class ButtonBorder { none, raised3d, raisedFlat, pressedFrame, sunkenFlat };

class CStyledButton {
 public:
  // The system's face and text colours that the state colours default to.
  CStyledButton(uint32_t faceColour = 0xF0F0F0, uint32_t textColour = 0x000000);

  // Attachment: bit 2 of the style's low five bits makes a check button; style type 1 a default button.
  void Attach(uint32_t buttonStyle);

  // Images: slot 0 hover-and-pressed, slot 1 normal. out: an image, or none, or a grey or darkened copy of in.
  int32_t SetImages(const ButtonImage& in, std::optional<ButtonImage> out, int32_t generatedOut = kImageOutNone,
                    std::optional<uint32_t> transparentColour = std::nullopt);
  // The image to draw in the current state; null without images.
  const ButtonImage* CurrentImage() const;
  // The slot CurrentImage draws from, -1 without images.
  int32_t CurrentSlot() const;
  const ButtonImage* Image(int32_t slot) const;
  // White where the slot's image is transparent.
  const ButtonImage* Mask(int32_t slot) const { return Image(slot) ? &m_masks[slot] : nullptr; }

  void SetFlat(bool flat) { m_flat = flat, Repaint(); }
  int32_t SetImageAlignment(uint8_t alignment);
  uint8_t ImageAlignment() const { return m_alignment; }
  int32_t SetPressedOffsetStyle(uint8_t style);
  void SetCheck(bool checked);
  bool GetCheck() const { return m_checked; }
  bool IsCheckButton() const { return m_checkButton; }
  bool IsDefaultButton() const { return m_defaultButton; }
  // The check message: 1 (checked) and 2 (indeterminate) check, anything else unchecks.
  void OnSetCheckMessage(int32_t value);

  void ResetColors();
  int32_t SetStateColor(int32_t index, uint32_t colour);
  int32_t GetStateColor(int32_t index, uint32_t& colour) const;
  // Adds offset to red, green and blue, reduced so that no channel leaves 0..255; offsets outside -255..255
  // give 5.
  int32_t ShiftStateColor(int32_t index, int32_t offset);

  void SetHoverWhenInactive(bool on) { m_hoverWhenInactive = on; }
  void SetHoverBorder(bool on) { m_hoverBorder = on, Repaint(); }
  void SetFlatFocusRect(bool on) { m_flatFocusRect = on, Repaint(); }

  // The button's own tooltip. Setting a text creates it when needed (with the balloon style when asked for
  // before), adds the button as its one tool the first time, and activates or deactivates it; a null text does
  // nothing.
  struct Tooltip {
    bool created = false, hasTool = false, active = false, balloon = false;
    int32_t maxWidth = 400;  // pixels; longer tips wrap
    std::string text;
  };
  void SetTooltipText(const char* text, bool activate = true);
  // Activates or deactivates a tooltip that has its tool.
  void EnableTooltip(bool enable);
  // A tooltip created from now on has the balloon style.
  void UseBalloonTooltip() { m_balloonStyle = true; }
  const Tooltip& GetTooltip() const { return m_tip; }
  const std::string& TooltipText() const { return m_tip.text; }
  // The tip pops up while the pointer rests on the button.
  bool TooltipShows() const { return m_tip.created && m_tip.hasTool && m_tip.active && !m_tip.text.empty(); }

  // The cursor over the button: a cursor resource id, 0 for none (the standard one). loaded says whether the
  // window could load it; one that could not gives 1 and leaves no cursor.
  int32_t SetButtonCursor(uint32_t cursorId, bool loaded);
  uint32_t ButtonCursor() const { return m_cursor; }

  // Transparent mode: the face shows the parent's picture under the button instead of a colour. Setting it
  // drops a captured picture, so that it is captured anew.
  void SetTransparent();
  bool IsTransparent() const { return m_transparent; }
  // Copies the part of the parent's picture that lies under the button (where the button stands in that
  // picture); parts outside the picture get the face colour. 5 outside transparent mode or without a picture.
  int32_t CaptureBackground(const ButtonImage* picture, const ButtonRect& under);
  // The captured picture, null when there is none yet (the window captures one at its next painting).
  const ButtonImage* Background() const { return m_background.Empty() ? nullptr : &m_background; }
  void ReleaseBackground() { m_background = ButtonImage{}; }
  // The system's colours changed: the captured picture goes and the state colours take the new defaults.
  void OnSysColorChange(uint32_t faceColour, uint32_t textColour);

  // The image of slot 0 with the image margins 0: the size the window takes, without images none.
  std::optional<std::pair<int32_t, int32_t>> FitToImage();
  // At most 259 characters are kept.
  void SetLinkTarget(const std::string& target);
  const std::string& LinkTarget() const { return m_link; }
  void SetDropDownMenu(uint32_t menuId) { m_menu = menuId; }
  // Sent before the drop-down menu opens: message and lParam to window (an opaque handle of the window half;
  // none: nothing is sent).
  struct MenuNotify {
    void* window = nullptr;
    uint32_t message = 0;
    int64_t lParam = 0;
  };
  void SetMenuNotify(void* window, uint32_t message, int64_t lParam) { m_menuNotify = {window, message, lParam}; }
  // The notification of a menu about to open; none when no window was given.
  std::optional<MenuNotify> MenuNotification() const;

  // Mouse and window events.
  void OnMouseMove(bool overButton, bool leftButtonHeld, bool programActive);
  void OnMouseLeave() { EndHover(); }
  void OnKillFocus() { EndHover(); }
  void OnActivate(bool active);
  // Disabling also asks the window to move the focus on: true when it must.
  bool OnEnable(bool enabled);
  void OnCancelMode() { EndHover(); }
  bool IsHovering() const { return m_hover; }

  // What a click asks the window to do next.
  enum class ClickAction { none, clicked, toggled, openMenu, openLink };
  // The left button: a release over the button after a press there is a click. A double click arrives as a
  // press, so it makes a second click.
  void OnLeftDown();
  void OnLeftDoubleClick() { OnLeftDown(); }
  ClickAction OnLeftUp(bool overButton);
  bool IsHeld() const { return m_held; }
  // The click itself (also from the keyboard).
  ClickAction OnClicked();
  void SetMenuShowing(bool showing) { m_menuShowing = showing, Repaint(); }
  uint32_t DropDownMenu() const { return m_menu; }

  // Drawing state: the owner-draw selected and focus flags of the current paint.
  void BeginDraw(bool selected, bool focused, bool disabled);
  bool Pressed() const { return m_pressed; }
  bool Focused() const { return m_focused; }
  bool Disabled() const { return m_disabled; }
  uint32_t BackgroundColour() const;
  uint32_t TextColour() const;
  ButtonBorder Border() const;
  bool DrawsFocusRect() const { return m_focused && (!m_flat || m_flatFocusRect); }
  // The image rectangle in item; caption is shrunk by the layout.
  ButtonRect LayoutImage(bool hasCaption, const ButtonRect& item, ButtonRect& caption, int32_t imageWidth,
                         int32_t imageHeight) const;
  // The caption rectangle moved when pressed (plain buttons).
  ButtonRect CaptionRect(const ButtonRect& caption) const;

  // Called whenever the look changed.
  void SetRepaint(std::function<void()> repaint) { m_repaint = std::move(repaint); }

  // Image copies.
  static uint32_t DarkenColor(uint32_t colour, double factor);
  static ButtonImage CreateGrayBitmap(const ButtonImage& image, uint32_t transparent);
  static ButtonImage CreateDarkBitmap(const ButtonImage& image, uint32_t transparent);
  // 1 (as 0xFFFFFF) where the source has the transparent colour, else 0; those source pixels turn black.
  static ButtonImage CreateMaskBitmap(ButtonImage& image, uint32_t transparent);

 private:
  void EndHover();
  void Repaint() {
    if (m_repaint) m_repaint();
  }

  uint32_t m_face, m_text;
  int32_t m_marginX = 3, m_marginY = 3;
  int32_t m_offsetX = 1, m_offsetY = 1;
  bool m_flat = true, m_hover = false;
  bool m_pressed = false, m_focused = false, m_disabled = false;
  bool m_defaultButton = false, m_checkButton = false;
  uint8_t m_alignment = 0;
  bool m_hoverBorder = true, m_flatFocusRect = false;
  uint32_t m_colours[colourCount] = {};
  bool m_menuShowing = false;
  uint32_t m_menu = 0;
  bool m_hoverWhenInactive = true;
  bool m_checked = false;
  bool m_held = false;
  std::string m_link;
  Tooltip m_tip;
  bool m_balloonStyle = false;
  uint32_t m_cursor = 0;
  bool m_transparent = false;
  ButtonImage m_background;
  MenuNotify m_menuNotify;
  ButtonImage m_images[2];
  ButtonImage m_masks[2];
  std::function<void()> m_repaint;
};

}  // namespace zt
