// libFuzzer target: barcode data as a label or a data source gives it (any bytes) judged and built by each
// two-dimensional symbol. The first byte chooses the settings that decide a symbol's room: PDF417 columns and
// level, MicroPDF417 size, QR and Micro QR version and level, Data Matrix shape and GS1; the rest is the data.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "barcode/barcode_generator.h"
#include "barcode/matrix/micropdf417_tables.h"
#include "barcode/program_text_units.h"
#include "barcode/symbology_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const zt::BarcodeData units = zt::BarcodeDataOfText(text);
  const auto& size0 = zt::micropdf417::kSizes[choice % zt::micropdf417::kSizeCount];
  for (int32_t symbology : {zt::kSymPDF417, zt::kSymMicroPDF417, zt::kSymDataMatrix, zt::kSymQRCode, zt::kSymMicroQR}) {
    CBarcodeGenerator g;
    g.SetSymbology(symbology);
    g.SetModuleWidth(10);
    g.SetBarHeight(500);
    g.SetRowHeight(3);
    if (symbology == zt::kSymMicroPDF417) {
      g.SetColumns(size0.columns);
      g.SetRows(size0.rows);
    } else {
      g.SetColumns(choice % 4 == 0 ? -1 : choice % 31);
      g.SetErrorCorrectionLevel(choice % 3 == 0 ? -1 : choice % 9);
    }
    g.SetQRVersion(symbology == zt::kSymMicroQR ? (choice % 5 == 0 ? 0 : 40 + choice % 5) : choice % 41);
    g.SetQRErrorLevel("LMQH"[choice % 4]);
    g.SetDataMatrixShape(choice & 1);
    g.SetDataMatrixFunctionCode((choice >> 1) & 1);
    g.SetData(units);
    const zt::DataVerdict verdict = g.CheckData();
    int32_t width = 0, height = 0;
    if (verdict.ok) g.GetSymbolSize(width, height);
  }
  return 0;
}
