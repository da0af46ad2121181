// Where each control of the barcode Data page stands: shown or not, enabled, its rectangle in page pixels and
// its text. The page's layout fills this table; the window applies it to its widgets.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace zt {

enum class DataControl : int {
  // The symbology's name above the panel.
  symbologyCaption,
  // Boxes of the strip, their captions and legend lines (tag, explanation).
  prefixBox,
  prefixCaption,
  prefixTag,
  prefixLegend,
  booklandList,
  ismnNote,
  startList,
  startCaption,
  startTag,
  startLegend,
  dataEdit,
  multiLineEdit,
  richEdit,
  codeCaption,
  codeTag,
  codeLegend,
  stopList,
  stopCaption,
  stopTag,
  stopLegend,
  checkStatic,
  checkCaption,
  checkTag,
  checkLegend,
  insertSpecialChar,
  // The single-row AI entry as one group (its own layout lives with the rows editor).
  aiEntry,
  // GS1 rows.
  dataGrid,
  rowAdd,
  rowRemove,
  rowUp,
  rowDown,
  rowDuplicate,
  rowEdit,
  customAdd,
  customEdit,
  gridHint,
  // UPC-E.
  upceFormat,
  upcaFormat,
  upceEdit,
  upceCodeCaption,
  upceCheckCaption,
  upceSystemBoxes,
  // Code 39 Full ASCII.
  markBefore,
  markAfter,
  triopticCheck,
  triopticNote,
  // EAN, UPC-A, ISBN, ISSN lists.
  eanPrefixList,
  insertPrefix,
  upcSystemList,
  insertNumberSystem,
  isbnGroupList,
  insertCountryGroup,
  issnList,
  setNormalIssue,
  // UPC Extension 5 price.
  priceGroup,
  generatePrice,
  priceEdit,
  pounds,
  dollars,
  // Codabar.
  bloodBankGroup,
  concatNone,
  concatFirst,
  concatSubsequent,
  americanBloodNote,
  oldFormat,
  isbtNote,
  // Postal lengths.
  postnetGroup,
  postnet5,
  postnet6,
  postnet9,
  postnet11,
  routingGroup,
  routing0,
  routing5,
  routing9,
  routing11,
  // Supported characters.
  supportedCaption,
  supportedText,
  supportedLink,
  supportedCaption2,
  supportedLink2,
  // Data source panels.
  databaseChild,
  counterChild,
  promptChild,
  linkedChild,
  fnc1Check,
  fieldNameLabel,
  fieldNameEdit,
  count
};

inline constexpr std::size_t kDataControlCount = static_cast<std::size_t>(DataControl::count);

struct PanelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PanelRect&) const = default;
};

struct PanelControl {
  bool visible = false;
  bool enabled = true;
  PanelRect rect;
  std::string text;
};

struct DataPanel {
  std::array<PanelControl, kDataControlCount> controls{};
  PanelControl& operator[](DataControl id) { return controls[static_cast<std::size_t>(id)]; }
  const PanelControl& operator[](DataControl id) const { return controls[static_cast<std::size_t>(id)]; }
};

// The rectangles of the page as its window first places them.
using DataPanelDesign = std::array<PanelRect, kDataControlCount>;

// A design of our own for pages without a window (and the window's starting point): boxes in a row at the
// top, legend lines under them.
DataPanelDesign DefaultDataPanelDesign();

}  // namespace zt
