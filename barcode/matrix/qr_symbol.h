// QR Code symbol construction: data codewords, version choice, error correction, matrix and masking.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "barcode/matrix/qr_matrix.h"
#include "barcode/matrix/qr_segments.h"

namespace zt::qr {

constexpr int kQrMaskAutomatic = 8;
constexpr int kQrMaskNone = 9;

// Level indicator of the format information for level 0 L, 1 M, 2 Q, 3 H.
int QrLevelIndicator(int level);

// Index of the count-length range of a version: 0 for 1-9 (also while the choice is pending, version 0),
// 1 for 10-26, 2 for 27-40.
int QrCountRange(int version);
int QrDataCapacity(int version, int level);

// The data codewords before padding. version 0 means the choice is pending: counts of versions 1-9 and the
// terminator of the first version that holds the bits.
std::vector<uint8_t> BuildQrDataCodewords(const QrText& data, int version, int level);

struct QrPlan {
  bool tooLong = false;  // no version holds the data (or the fixed version does not)
  int version = 0;       // 1..40
  int level = 0;         // 0 L, 1 M, 2 Q, 3 H
  std::vector<uint8_t> dataCodewords;  // padded to the capacity
  std::vector<uint8_t> codewords;      // padded data, then each block's error correction in block order
  // When too long: the data codewords the data needs in the fixed version (else in version 40), -1 when its
  // counts overrun their indicators there, and the most that version holds at the level.
  int neededCodewords = -1;
  int capacityCodewords = 0;
};

// version 0 chooses the smallest version at the level.
QrPlan PlanQrSymbol(const QrText& data, int version, int level);

// Base matrix of a version: function patterns, reserved format (and version) areas, everything else unset.
ModuleMatrix BuildQrFunctionPatterns(int version);
// The codeword text of a plan in the interleaved order of placement.
std::vector<uint8_t> InterleaveQrCodewords(const QrPlan& plan);
bool PlaceQrCodewords(ModuleMatrix& base, const QrPlan& plan);

ModuleMatrix ApplyQrMask(const ModuleMatrix& base, int pattern);
int QrPenalty(const ModuleMatrix& m);
// The pattern 0-7 with the lowest penalty; the lower number on equal penalties.
int ChooseQrMask(const ModuleMatrix& placed);
void PlaceQrFormatInfo(ModuleMatrix& m, int level, int mask);
void PlaceQrVersionInfo(ModuleMatrix& m, int version);

// The finished symbol of a plan: mask 0-7 fixed, 8 (or anything outside 0-9) the best pattern, 9 no mask
// and no format or version information. The pattern used comes back in mask.
ModuleMatrix BuildQrMatrix(const QrPlan& plan, int& mask);

}  // namespace zt::qr
