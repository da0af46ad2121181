// The thermal-printer tables of the running program: the barcodes and fonts that each printer class of the
// program's own driver family prints itself and the commands it accepts, built from the built-in data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "print/native/thermal_tables.h"

namespace zt {

struct LogFont;

class CThermalPrinterTables {
 public:
  void BuildResidentBarcodeTable();
  void BuildResidentFontTable();
  void BuildPrinterCommandTable();
  void FreeResidentBarcodeTable();
  void FreeResidentFontTable();
  void FreePrinterCommandTable();
  void AddResidentBarcodeEntry(int32_t printerClass, int32_t code, int32_t symbology, int32_t dots,
                               const std::string& mils, const std::string& sizeLabel, const std::string& ratio,
                               int32_t ratioSelectable);
  void AddResidentFontEntry(int32_t printerClass, int32_t magnification, const std::string& name, double directSize,
                            double scaledHeight);
  void AddPrinterCommand(int32_t printerClass, const std::string& name, const std::string& command);

  int GetResidentBarcodeEntries(int32_t printerClass, int32_t symbology,
                                std::vector<const ResidentBarcodeEntry*>* entries) const;
  double GetResidentBarcodeValue(int32_t printerClass, int32_t symbology, const std::string& sizeLabel) const;
  std::string GetResidentBarcodeRatio(int32_t printerClass, int32_t symbology, const std::string& sizeLabel) const;
  const ResidentBarcodeEntry* FindResidentBarcodeEntry(int32_t printerClass, int32_t symbology,
                                                       const std::string& sizeLabel) const;
  int GetResidentFontEntries(int32_t printerClass, const std::string& fontName,
                             std::vector<const ResidentFontEntry*>* entries) const;
  // The resident font names of a class, each once, in table order: the fonts such a printer reports.
  std::vector<std::string> ResidentFontNames(int32_t printerClass) const;
  // How many leading characters of text fit into the width in twips in the resident font; -1 when the
  // class, the font or its size is not one the printer has.
  int GetResidentFontParams(int32_t printerClass, const std::string& text, int32_t availableTwips, const LogFont& font,
                            int32_t fontSize) const;
  int GetPrinterCommands(int32_t printerClass, std::vector<const PrinterCommandEntry*>* commands) const;
  std::string GetPrinterCommandText(int32_t printerClass, const std::string& name) const;

  size_t ResidentBarcodeCount() const { return m_residentBarcodes.size(); }
  size_t ResidentFontCount() const { return m_residentFonts.size(); }
  size_t PrinterCommandCount() const { return m_printerCommands.size(); }

 private:
  std::vector<std::unique_ptr<ResidentBarcodeEntry>> m_residentBarcodes;
  std::vector<std::unique_ptr<ResidentFontEntry>> m_residentFonts;
  std::vector<std::unique_ptr<PrinterCommandEntry>> m_printerCommands;
};

}  // namespace zt
