// The colour button of dialogs and property pages: shows a colour as a swatch and lets the user pick another
// with the system's colour dialog. Owners read the colour when they apply their settings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/controls/system_colours.h"

namespace zt {

// The system's "default colour" value: no colour, drawn as the button face.
constexpr uint32_t kDefaultColour = 0xFF000000;

class CColourPicker {
 public:
  // Notifications the picker sends its parent (colour, control id).
  enum : uint32_t { kSelChange = 0x7E9, kCloseUp = 0x7EB, kSelEndOk = 0x7EC, kSelEndCancel = 0x7ED };
  using ParentNotify = std::function<void(uint32_t message, uint32_t colour, int32_t controlId)>;

  struct Metrics {
    int edgeWidth = 2, edgeHeight = 2;
    int thumbWidth = 16, thumbHeight = 16;
  };
  struct Layout {
    int width = 0, height = 0;  // new window size; left and top stay
    ControlRect arrow;          // client coordinates
  };

  CColourPicker();

  // Mode 1 would report the text colour; the program keeps mode 2 (the colour).
  uint32_t GetColour() const { return m_selectionMode == 1 ? m_textColour : m_colour; }
  void SetColour(uint32_t colour);
  void SetBkColour(uint32_t colour);
  void SetTextColour(uint32_t colour);
  uint32_t GetBkColour() const { return m_colour; }
  uint32_t GetTextColour() const { return m_textColour; }
  void SetDefaultText(const std::string& text) { m_defaultText = text; }
  void SetCustomText(const std::string& text) { m_customText = text; }
  const std::string& DefaultText() const { return m_defaultText; }
  const std::string& CustomText() const { return m_customText; }

  // Sizing: the window grows to hold the swatch and the arrow square; the height always fits them.
  static Layout ComputeLayout(const Metrics& metrics, int currentWidth, int currentHeight);
  void Resize(const Metrics& metrics, int currentWidth, int currentHeight) {
    m_arrow = ComputeLayout(metrics, currentWidth, currentHeight).arrow;
  }
  const ControlRect& ArrowRect() const { return m_arrow; }

  // What the swatch is filled with: the button face while disabled or without a colour.
  uint32_t SwatchColour(bool enabled) const;
  bool DrawsSelected(bool selected) const { return selected || m_popupOpen; }

  // A click: the colour dialog (full, any colour) on the current colour; OK takes its colour. True when the
  // dialog ended with OK.
  bool OnClick();

  // The notification handlers of the colour popup family (each answers true).
  bool OnSelEndOK(uint32_t colour);
  bool OnSelEndCancel(uint32_t colour);
  bool OnSelChange(uint32_t colour);

  // The window's hooks: redrawing now, and the parent's notification sink.
  void SetRedraw(std::function<void()> redraw) { m_redraw = std::move(redraw); }
  void SetParentNotify(ParentNotify notify, int32_t controlId) {
    m_notify = std::move(notify);
    m_controlId = controlId;
  }

 private:
  void Notify(uint32_t message, uint32_t colour) const;
  void Redraw() const;

  uint32_t m_colour;
  uint32_t m_textColour;
  int32_t m_selectionMode = 2;
  bool m_popupOpen = false;
  bool m_trackSelection = false;
  ControlRect m_arrow;
  std::string m_defaultText = "Automatic";
  std::string m_customText = "More Colours...";
  std::function<void()> m_redraw;
  ParentNotify m_notify;
  int32_t m_controlId = 0;
};

}  // namespace zt
