// Micro QR Code symbol construction (M1 to M4): data codewords, version choice, error correction,
// matrix, masking and format information.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "barcode/matrix/qr_matrix.h"
#include "barcode/matrix/qr_segments.h"

namespace zt::qr {

// microVersion 1..4 is M1..M4 throughout.

struct MicroQrDataBits {
  std::vector<uint8_t> codewords;  // data codewords before padding; a half codeword in its high four bits
  bool overflow = false;           // M1 and M3: the bits overrun the last, half codeword
  bool unsupported = false;        // a segment's mode is not offered by the version, or its count too big
  bool modeMissing = false;        // a segment's mode is not offered by the version
  int bits = 0;                    // the data's bits before the terminator
};

// Capacity in data bits (M1 and M3 lose four bits to their half codeword).
int MicroQrCapacityBits(int microVersion, int level);
MicroQrDataBits BuildMicroQrDataCodewords(QrCharsView data, int microVersion, int level);

struct MicroQrPlan {
  bool tooLong = false;
  int version = 0;  // 1..4
  int level = 0;    // 0 L, 1 M, 2 Q, 3 H
  std::vector<uint8_t> dataCodewords;  // padded
  std::vector<uint8_t> codewords;      // padded data, then the error correction of the single block
  // When too long: a mode of the data that the fixed version does not offer; else the data bits the data needs
  // in the fixed version (else in M4), -1 when a count overruns its indicator there, and the most that version
  // holds at the level.
  bool modeMissing = false;
  int neededBits = 0;
  int capacityBits = 0;
};

// microVersion 0 chooses the first version that qualifies for the data at the level.
MicroQrPlan PlanMicroQrSymbol(QrCharsView data, int microVersion, int level);

// The symbol number of the format information. Levels a version lacks use the level whose record it
// repeats, so the symbol announces the error correction it really carries.
int MicroQrSymbolNumber(int microVersion, int level);

ModuleMatrix BuildMicroQrFunctionPatterns(int microVersion);
bool PlaceMicroQrCodewords(ModuleMatrix& base, const MicroQrPlan& plan);
ModuleMatrix ApplyMicroQrMask(const ModuleMatrix& base, int pattern);
// The evaluation of the right and bottom edges; higher is better.
int MicroQrEvaluation(const ModuleMatrix& m);
int ChooseMicroQrMask(const ModuleMatrix& placed);
void PlaceMicroQrFormatInfo(ModuleMatrix& m, int symbolNumber, int mask);

// The finished symbol: mask 0-3 fixed, 9 none, anything else the best pattern, which comes back in mask.
ModuleMatrix BuildMicroQrMatrix(const MicroQrPlan& plan, int& mask);

}  // namespace zt::qr
