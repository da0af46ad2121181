// The barcode Human Readable page: the font, size and style of the text printed with the bars, where it sits,
// which parts of it show, its offset and its format mask. What may be chosen follows the working symbology and,
// for a printer of the program's own family, the fonts and barcodes the printer has itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/object/page_controls.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;
class CThermalPrinterTables;

class CBarcodeHumanReadablePS : public CPropertyPage {
 public:
  static constexpr const char* kNoPrinterFonts = "<No Printer Fonts>";

  CBarcodeHumanReadablePS();

  // Lists not owned; null for none. The pitch-and-family lists run parallel to their name lists.
  int32_t SetContext(CLabelObject* object, int32_t unit, const std::vector<std::string>* installedFonts,
                     const std::vector<std::string>* printerFonts, const std::vector<uint8_t>* printerPitch,
                     const std::vector<uint8_t>* installedPitch);
  // The resident font sizes come from these tables.
  void SetThermalTables(const CThermalPrinterTables* tables) { m_tables = tables; }

  bool OnInitDialog() override;
  bool OnSetActive() override;
  // A font name the label's font record has no room for is refused here, never stored cut.
  bool OnKillActive() override;
  void OnOK() override;

  void OnStyleChanged();
  void OnDisplayText();
  void OnSizeKillFocus();
  void OnFontNameChanged();
  void OnFormatEnable();
  void OnUsePrinterFonts();
  // A command of the OCR popup (resources/ocr_font_menu.h).
  void OnOcrFont(uint32_t command);

  // The printer family (1 to 3) when the view designs for a printer of the program's own family, else 0.
  int32_t m_printerFamily = 0;

  PageChoice textStyle;
  PageChoice placement;
  PageChoice alignment;
  PageCheck displayText;
  PageCheck checkDigit;
  PageCheck startStop;
  PageCheck underline;
  PageCheck strikeout;
  PageCheck usePrinterFonts;
  PageState useOcrFont;
  PageCombo fontName;
  PageCombo fontSize;
  PageChoice fontStyle;
  PageNumber offsetX{3, 3};
  PageNumber offsetY{3, 3};
  PageText unitLabel;
  PageCheck formatEnable;
  PageText formatMask;

 private:
  int32_t Symbology() const;
  bool PrinterHasFonts() const { return m_printerFonts && !m_printerFonts->empty(); }
  // The installed faces, or the printer's own.
  void FillNameList(bool printerFonts);
  void RebuildSizeList(const std::string& name, bool printerFonts);
  void SelectFontByName(const std::string& name);
  void RememberScreenPitch(const std::string& name);
  int IndexOf(const std::vector<std::string>& list, const std::string& name, bool ignoreCase) const;
  std::vector<int32_t> ResidentSizes(const std::string& name) const;

  CLabelObject* m_object = nullptr;
  int32_t m_unit = 0;
  const std::vector<std::string>* m_installedFonts = nullptr;
  const std::vector<std::string>* m_printerFonts = nullptr;
  const std::vector<uint8_t>* m_printerPitch = nullptr;
  const std::vector<uint8_t>* m_installedPitch = nullptr;
  const CThermalPrinterTables* m_tables = nullptr;
  std::string m_lastPrinterFont;
  std::string m_lastScreenFont;
  // Variable pitch, Swiss family.
  int32_t m_screenPitch = 34;
  bool m_initialising = false;
};

}  // namespace zt
