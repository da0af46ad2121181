// Code 128 encoding without drawing: code set choice, the bytes that mark code set changes,
// the walk from data bytes to symbol values and the check value.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_units.h"

namespace zt::code128 {

// Code set numbers as the factories pass them.
enum CodeSet : int32_t { kSetA = 0, kSetB = 1, kSetC = 2, kSetAuto = 3 };

// The bytes the code set choice and the walk work on, the encoder's scratch and never data: a character 0-127 as
// itself, a character 128-255 (a letter up to U+00FF or a raw byte) as FNC4 followed by its value less 128, as
// ISO/IEC 15417 carries ISO 8859-1, and FNC1 to FNC4 as 208 to 211. Units that Code 128 cannot carry are left
// out; the verdict refuses such data before anything is encoded.
std::string WalkBytes(const BarcodeData& data);

// Symbol value of a byte in code set A or B, or -1 when it has none there.
int32_t ValueInSet(int32_t set, unsigned char byte);
// 1 when the byte can be encoded in the code set (a digit in C, a row entry in A or B), else -1.
int32_t IsValidChar(int32_t set, unsigned char byte);

bool IsFunctionChar(unsigned char byte);  // FNC1..FNC4 (208..211)

// Every byte a digit or FNC1, and every digit run between them of even length.
bool IsAllDigitPairs(std::string_view data);
// Cost of encoding the data with the set as primary: 1 per lone foreign byte, 2 per longer foreign run.
int32_t CountCodeSetCost(std::string_view data, int32_t set);
// C for digit pairs, else the cheaper of A and B (a tie gives B).
int32_t ChooseCodeSet(std::string_view data);

// Marks the foreign runs of the primary set A or B: Shift before a lone byte, a code change around longer runs.
void InsertCodeSetChanges(std::string& data, int32_t primary);
// Encloses even digit runs of four or more in Code C and the change back to the primary set. The character
// right after FNC4 stays in the primary set: FNC4 extends the next data character of A or B.
void InsertCodeCRuns(std::string& data, int32_t primary);
// Chooses the start set and rewrites the data with the change bytes; returns the start set.
int32_t PrepareAutoCodeSets(std::string& data);

// The byte that a function character (208..211) becomes in a code set; other bytes stay.
unsigned char MapFunctionChar(unsigned char byte, int32_t set);

// Symbol values of the data after the start symbol, not counting check and stop. Bytes without a value
// in the current code set give -1, which has no pattern.
std::vector<int32_t> WalkSymbolValues(std::string_view data, int32_t startSet);
// One step of the walk in code set A or B at position i, for the byte there after MapFunctionChar: its value,
// and the value of the next byte in the other set after a Shift; follows code set changes. Returns the next
// position.
size_t WalkStepInAOrB(std::string_view data, size_t i, unsigned char mapped, int32_t& set,
                      std::vector<int32_t>& values);
// (start value + sum of position times value) mod 103, in 0..102.
int32_t CheckValue(int32_t startSet, std::span<const int32_t> dataValues);
// Start, data values, check, Stop: the whole symbol.
std::vector<int32_t> SymbolValues(std::string_view data, int32_t startSet);
// The whole symbol of data in a code set, kSetAuto preparing the code set changes first.
std::vector<int32_t> EncodeSymbol(std::string data, int32_t codeSet);

}  // namespace zt::code128
