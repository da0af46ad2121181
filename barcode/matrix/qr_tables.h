// Constant tables of QR Code and Micro QR Code (ISO/IEC 18004).
#pragma once

#include <array>
#include <cstdint>

namespace zt::qr {

// Block structure of one version at one error-correction level, in the program's record layout.
struct BlockRecord {
  int width;
  int height;
  int totalCodewords;
  int totalEcCodewords;
  int twoGroups;  // 'T' when the blocks come in two lengths, else 'F'
  int blocks1;
  int blocks2;
  int codewords1;
  int codewords2;
  int data1;
  int data2;

  int DataCapacity() const { return totalCodewords - totalEcCodewords; }
  int EcPerBlock() const { return codewords1 - data1; }
};

struct AlignmentRecord {
  int count;  // number of coordinates; every ordered pair of them is a centre
  int coords[7];
};

// Version 1..40, level 0 L, 1 M, 2 Q, 3 H.
extern const std::array<BlockRecord, 160> kQrBlockTable;
// M1..M4 at levels L, M, Q, H; a level a version lacks repeats the highest level it has.
extern const std::array<BlockRecord, 16> kMicroQrBlockTable;
extern const std::array<AlignmentRecord, 40> kAlignmentTable;
// [mode: numeric, alphanumeric, byte, Kanji][range: versions 1-9, 10-26, 27-40]
extern const int kCharCountBits[4][3];
// Versions 7..40: 6 version bits and 12 BCH bits.
extern const std::array<uint32_t, 34> kVersionInfo;
// Texts of 15 '0'/'1', most significant bit first.
extern const std::array<const char*, 32> kQrFormatInfo;       // level indicator x 8 + mask
extern const std::array<const char*, 32> kMicroQrFormatInfo;  // symbol number x 4 + mask

inline const BlockRecord& QrRecord(int version, int level) { return kQrBlockTable[(version - 1) * 4 + level]; }
inline const BlockRecord& MicroQrRecord(int microVersion, int level) {
  return kMicroQrBlockTable[(microVersion - 1) * 4 + level];
}

}  // namespace zt::qr
