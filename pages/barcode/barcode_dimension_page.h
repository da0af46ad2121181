// The barcode Dimension page: where the barcode sits and how large it is in the user's unit, its bar width or
// automatic sizing, the wide-to-narrow ratio, the shape options of stacked and matrix symbols and, for a
// printer of the program's own family, the density of the printer's own barcode.
#pragma once

#include <cstdint>
#include <string>

#include "pages/object/page_controls.h"
#include "pages/sheet/object_sheet_checks.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;
class CThermalPrinterTables;

class CBarcodeDimensionPS : public CPropertyPage, public ISymbolOptionsPage {
 public:
  CBarcodeDimensionPS();

  int32_t SetObject(CLabelObject* object, int32_t unit);
  // The resident barcode densities come from these tables; none leaves the density list empty.
  void SetThermalTables(const CThermalPrinterTables* tables) { m_tables = tables; }

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnOK() override;
  void CommitSymbolOptions() override;

  void OnSelChangeSizing();
  void OnSelChangeRatio();
  void OnSelChangeDensity();
  void OnSelChangeColumns();
  void OnSelChangeRowHeight();
  void OnSelChangeMicroPdfSize();
  void OnSelChangeMicroPdfRowHeight();
  void OnChangeRotation();

  bool IsInitialised() const { return m_initialised; }

  // Set by the design view before the sheet runs.
  int32_t m_printerNative = 0;
  int32_t m_printerFamily = 0;

  // Four decimals, so that a value such as 0.3333 in shows again as typed.
  PageNumber left{3, 4};
  PageNumber top{3, 4};
  PageNumber width{-3, 4};
  PageNumber height{-3, 4};
  // "Stretch To Fit" (or "Auto"), "Fixed".
  PageChoice sizing;
  PageNumber barWidth{-2, 8};
  // "Bar Width", or "Size" for the self-sizing symbols, and its unit: shown with the bar width.
  PageText barWidthLabel;
  PageText barWidthUnit;
  PageChoice ratio;
  PageChoice rowHeight;
  PageState rowHeightLabel;
  PageChoice columns;
  // "Data Columns", or "Columns / Rows" for MicroPDF417.
  PageText columnsLabel;
  PageChoice microRowHeight;
  PageChoice microSize;
  PageChoice shape;
  PageChoice density;
  // "Inches", "mm" or "cm" beside every length.
  PageText unitLabel;
  // Never shown: it only carries the rotation while the page is open.
  PageNumber rotation{-3, 0};

 private:
  int32_t Symbology() const;
  int32_t RatioKind() const;
  bool HeightModulated() const;
  // A density entry chosen or found: the printer's bar width and ratio take over.
  void ApplyDensity(const std::string& sizeLabel, bool chosen);
  void ApplyRatioSelection();
  void ShowBarWidth(bool shown);
  // Which of the size controls the sizing choice leaves to the user.
  void LayOutSizing();
  void StoreSymbolOptions();
  void RestoreUnrotatedSize();

  CLabelObject* m_object = nullptr;
  int32_t m_unit = 0;
  const CThermalPrinterTables* m_tables = nullptr;
  bool m_initialised = false;
  double m_start[4] = {};
  int32_t m_rotationAtStart = 0;
};

}  // namespace zt
