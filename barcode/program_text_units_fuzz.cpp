// libFuzzer target: barcode data as a label or a data source gives it (any bytes), made units by the one border
// of barcode data, and taken by the symbologies that take units.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "barcode/linear/code128_codesets.h"
#include "barcode/linear/code128_verdict.h"
#include "barcode/linear/hibc.h"
#include "barcode/matrix/byte_intake.h"
#include "barcode/matrix/qr_segments.h"
#include "barcode/program_text_units.h"
#include "barcode/symbology_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  {
    const zt::BarcodeData units = zt::BarcodeDataOfText(text);
    units.Written();
    zt::code128::Verdict(units, zt::code128::kSetAuto);
    zt::code128::Verdict(units, zt::code128::kSetC);
    zt::code128::EncodeSymbol(zt::code128::WalkBytes(units), zt::code128::kSetAuto);
    zt::hibc::Verdict(units, true);
    zt::matrix::ByteVerdict(units, true, zt::kSymDataMatrix);
    const zt::qr::QrIntake qr = zt::qr::TakeQrText(units, true, "a QR Code barcode");
    zt::qr::SplitSegments(qr.text.chars);
  }
  return 0;
}
