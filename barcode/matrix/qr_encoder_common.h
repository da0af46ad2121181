// What the QR Code and Micro QR Code encoders share on top of the encoder base.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/matrix/qr_matrix.h"

struct BarcodeDrawParams;

namespace zt::qr {

// The data as the symbol will carry it. Lenient: the default data for empty data, else RepairQrData.
// Strict: throws CBarcodeException(invalid character) at a lone Shift JIS lead byte, else the default data.
std::string ValidateQrCodeData(const std::string& data, int32_t strict, const std::string& defaultData);

// One square of `moduleSize` per module, (x, y) the lower-left corner of the symbol and row 0 at the top
// (y grows upward). Dark modules take the bar brush, light ones the background brush when there is one.
void DrawModuleMatrix(const ModuleMatrix& m, const BarcodeDrawParams* params, int32_t x, int32_t y,
                      int32_t moduleSize);

// The level letter: L, M, Q, H as 0 to 3; anything else is L.
int LevelFromLetter(char letter);

}  // namespace zt::qr
