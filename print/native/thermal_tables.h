// The thermal-printer tables: the barcodes and fonts that each printer class of the program's own driver
// family prints itself, and the control commands it accepts. The application object owns the tables; this
// file holds their entries, their built-in data and the helpers that need no table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

struct ResidentBarcodeEntry {
  int32_t printerClass = 0;
  int32_t printerCode = 0;
  int32_t symbology = 0;
  int32_t dots = 0;         // narrow bar width in printer dots
  std::string mils;         // the same in thousandths of an inch, as text
  std::string sizeLabel;    // the size as the user chooses it ("76%", "4.6", "Width 9.8 mils, ...")
  std::string ratio;        // wide-to-narrow ratio text; empty where the symbology has none
  int32_t ratioSelectable = 0;
};

struct ResidentFontEntry {
  int32_t printerClass = 0;
  int32_t magnification = 0;
  std::string fontName;
  double directSize = -1.0;
  double scaledHeight = -1.0;
  int32_t size = 0;  // what lists show and objects store
};

struct PrinterCommandEntry {
  int32_t printerClass = 0;
  std::string name;
  std::string command;  // empty for "Custom Command"
};

// Built-in data, in table order.
struct ResidentBarcodeRow {
  int32_t printerClass, printerCode, symbology, dots;
  const char* mils;
  const char* sizeLabel;
  const char* ratio;
  int32_t ratioSelectable;
};
struct ResidentFontRow {
  int32_t printerClass, magnification;
  const char* fontName;
  double directSize, scaledHeight;
};
const std::vector<ResidentBarcodeRow>& ResidentBarcodeRows();
const std::vector<ResidentFontRow>& ResidentFontRows();

// Half away from zero is not what the printer does: a fraction of exactly one half rounds toward zero.
int32_t RoundHalfTowardZero(double value);
// The listed size of a font entry: the direct size when above 0, else from the scaled height.
int32_t ResidentFontSize(double directSize, double scaledHeight);

// The printer's code of a resident font (classes 1 to 3), -1 for any other name or class.
int32_t GetResidentFontCode(int32_t printerClass, const std::string& name);
// Character cell and gap in dots at 203 or 300 dots per inch; 0 for other resolutions and codes.
int32_t GetResidentFontCellDots(int32_t resolution, int32_t code);
int32_t GetResidentFontGapDots(int32_t resolution, int32_t code);
int32_t GetResidentTextWidthDots(int32_t resolution, int32_t code, int32_t magnification, int32_t count);

}  // namespace zt
