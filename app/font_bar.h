// The Font Bar's items: the face lists (screen fonts, or the printer's own fonts), the size list and the bold,
// italic and underline buttons. The design view shows and reads the selection's values through
// CBarItemInterface; a change the user makes goes to the active design view. The bar's window mirrors this
// state and forwards its controls' events here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bar_list.h"
#include "view/bar_item_interface.h"

namespace zt {

class CThermalPrinterTables;

// Control ids of the Font Bar and the Apply Bar.
inline constexpr uint32_t kFaceListId = 1160;
inline constexpr uint32_t kSizeListId = 1161;
inline constexpr uint32_t kStyleListId = 1162;
inline constexpr uint32_t kWidthListId = 1163;
inline constexpr uint32_t kFillListId = 1164;
inline constexpr uint32_t kRotationListId = 1166;
inline constexpr uint32_t kZoomListId = 1002;
inline constexpr uint32_t kPrinterFaceListId = 1568;
inline constexpr uint32_t kBoldButtonId = 1089;
inline constexpr uint32_t kItalicButtonId = 1090;
inline constexpr uint32_t kUnderlineButtonId = 1091;

// The tool tip of a bar control (79 characters at most); empty for any other id.
std::string BarToolTip(uint32_t controlId);

// Where a bar sends a change: the kind and, for the face, 1 when the printer-font list is meant.
using BarSettingSink = std::function<void(int32_t kind, int32_t fontList)>;

class CFontBar : public CBarItemInterface {
 public:
  CFontBar();

  // The standard size list: "4" to "96".
  static constexpr int32_t kStandardSizes = 93;

  // Builds the items: the screen faces (may be null) with "Arial" selected, the standard sizes with "14"
  // selected, the buttons unset and disabled. Returns 0.
  int32_t InitItems(const std::vector<std::string>* fontNames);
  // The printer's own faces. Null does nothing. Returns 0.
  int32_t SetPrinterFonts(const std::vector<std::string>* fonts);
  // The resident sizes of face on that printer class, or the standard sizes for an empty face or class 0.
  // Returns the number of resident entries, 0 for the standard list.
  int32_t FillResidentSizes(const std::string& face, int32_t printerClass);

  // CBarItemInterface.
  int32_t SetItemValue(int32_t kind, int32_t value, const std::string& text) override;
  int32_t GetItemValue(int32_t kind, int32_t& value, std::string& text) override;
  int32_t EnableItem(int32_t kind, bool enable) override;
  bool IsUpdating() const override { return m_updating != 0; }
  void FillFontSizes(const std::string& face, int32_t printerClass) override { FillResidentSizes(face, printerClass); }

  // Events of the controls.
  void OnFaceSelected(bool printerList, int32_t position);
  void OnSizeSelected(int32_t position);
  // The size field lost the focus with this text.
  void OnSizeFocusLost(const std::string& typed);
  // Bold, italic or underline (kinds 6, 8, 7) clicked.
  void OnStyleButton(int32_t kind);

  const BarList& FaceList() const { return m_faces; }
  const BarList& PrinterFaceList() const { return m_printerFaces; }
  const BarList& SizeList() const { return m_sizes; }
  // A style button as its update shows it: enabled, and set only while enabled.
  bool IsButtonEnabled(int32_t kind) const;
  bool IsButtonShownSet(int32_t kind) const;

  // Where changes go (the active design view unless a test says otherwise).
  void SetSink(BarSettingSink sink) { m_sink = std::move(sink); }
  // Where the resident font sizes come from.
  void SetThermalTables(std::function<const CThermalPrinterTables*()> tables) { m_tables = std::move(tables); }
  // Called with the kind after the state of its control changed, for the window to mirror.
  void SetChangeObserver(std::function<void(int32_t kind)> observer) { m_changed = std::move(observer); }
  // Expires with the bar: a window destroyed after its bar (toolkit clean-up runs late) must not reach it.
  std::weak_ptr<void> Lifetime() const { return m_lifetime; }

 private:
  int32_t* ButtonSlot(int32_t kind, bool enabledState);
  void FillStandardSizes();
  void Changed(int32_t kind);

  BarList m_faces;
  BarList m_sizes;
  BarList m_printerFaces;
  int32_t m_bold = 0, m_italic = 0, m_underline = 0;
  int32_t m_boldEnabled = 0, m_italicEnabled = 0, m_underlineEnabled = 0, m_sizeEnabled = 0;
  int32_t m_updating = 0;
  BarSettingSink m_sink;
  std::function<const CThermalPrinterTables*()> m_tables;
  std::function<void(int32_t)> m_changed;
  std::shared_ptr<void> m_lifetime = std::make_shared<int>(0);
};

}  // namespace zt
