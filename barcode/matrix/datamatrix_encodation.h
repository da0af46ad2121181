// Data Matrix ECC 200 encodation: data text to data codewords (ASCII, C40, Text, X12 and EDIFACT with
// the look-ahead choice between them), the size choice and the padding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zt::datamatrix {

enum EncodationMode { kAscii, kC40, kText, kX12, kEdifact, kBase256, kModeCount };

// Leading function codewords by the encoder's selector: 1 FNC1, 2 Macro 05, 3 Macro 06, 4 reader
// programming; 0 (or anything else) none.
int LeadingFunctionCodeword(int functionCode);

// Size choice within a shape (0 square, anything else rectangular).
// The smallest size holding count data codewords, else the shape's largest.
int ChooseSize(int shape, int count);
// The size that decides how a mode ends at the end of the data.
int ChooseTailSize(int shape, int count);
int GetRemainingCapacity(int shape, int count);
int LargestCapacity(int shape);

// The mode that the look-ahead prefers for the data from start on, entered from mode; examined
// receives the number of characters it looked at.
int LookAhead(size_t start, std::string_view data, int mode, int& examined);

// ASCII encodation of a string: digit pairs as one codeword, bytes 128-255 through Upper Shift.
void EncodeAscii(std::string_view chars, std::string& codewords);

class DataMatrixEncodation {
 public:
  DataMatrixEncodation(int shape, int functionCode) : shape_(shape), functionCode_(functionCode) {}

  // The data codewords padded to the chosen size (unpadded when they do not fit). utf8: the bytes are UTF-8,
  // announced by ECI 000026. An FNC1 (codeword 232, in ASCII) stands before each byte position of fnc1Before,
  // in order; a position at the end puts it after the data.
  std::string EncodeData(std::string_view data, bool utf8 = false, const std::vector<size_t>& fnc1Before = {});

  int CurrentSize() const { return size_; }
  bool IsTooLong() const { return tooLong_; }
  // The data codewords the data needs, before padding; -1 when it is too long to be counted.
  int NeededCodewords() const { return needed_; }

 private:
  void Latch();
  void WriteUnlatch();
  void LeaveForAscii();
  void AddPending(unsigned char c);
  void Flush(int variant);
  bool EndOfDataShortcut();
  void PackPending(bool padTriple);
  void ImplicitUnlatchAtSymbolEnd();
  void Pad();
  // Back in ASCII for an FNC1, from any mode.
  void EnterAsciiForFnc1();

  int shape_;
  int functionCode_;
  int size_ = 0;
  bool tooLong_ = false;
  int needed_ = -1;

  std::string cw_;
  int mode_ = kAscii;
  bool latchPending_ = false;
  int lookAheadLength_ = 0;
  bool check_[kModeCount] = {};
  std::string pending_;
  std::vector<int> packValues_;  // kept between packings
  int values_ = 0;
  size_t latchEnd_ = std::string::npos;        // codeword count right after the current mode's latch
  size_t lastUnlatch_ = std::string::npos;     // position of the last 254 left in the codewords
  size_t lastEdifactUnlatch_ = std::string::npos;
};

}  // namespace zt::datamatrix
