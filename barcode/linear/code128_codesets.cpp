/*
 * Turns barcode data into Code 128 symbol values. WalkBytes writes the units as bytes, and in
 * automatic mode PrepareAutoCodeSets picks the start set and inserts the code set changes into
 * them. The walk then reads the bytes in order, keeping track of the set in effect, and
 * SymbolValues puts start, check and Stop around the result. Prepared bytes must be walked from
 * the set that their preparation returned, because the inserted changes assume it.
 */
#include "barcode/linear/code128_codesets.h"

#include "barcode/linear/code128_tables.h"
#include "platform/core/text.h"

namespace zt::code128 {

namespace {

bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }

// The cast keeps bytes from 128 on positive where char is signed, so that range tests and table
// indexes work.
unsigned char At(std::string_view data, size_t i) { return static_cast<unsigned char>(data[i]); }

// The byte that changes from the primary set A or B to the other one, and the one that changes back.
char ChangeToOther(int32_t primary) { return static_cast<char>(primary == kSetA ? kByteValue100 : kByteValue101); }
char ChangeBack(int32_t primary) { return static_cast<char>(primary == kSetA ? kByteValue101 : kByteValue100); }

// A byte that the primary set cannot carry and that is no function character.
bool IsForeign(unsigned char b, int32_t set) { return !IsFunctionChar(b) && ValueInSet(set, b) < 0; }

// End of the maximal run of bytes from i on that satisfy the test.
template <class Test>
size_t RunEnd(std::string_view data, size_t i, Test inRun) {
  while (i < data.size() && inRun(At(data, i))) ++i;
  return i;
}

}  // namespace

std::string WalkBytes(const BarcodeData& data) {
  std::string bytes;
  // Room for the code set changes the preparation inserts, so that it seldom moves the bytes again.
  bytes.reserve(data.size() + data.size() / 2 + 8);
  for (BarcodeUnit unit : data) {
    if (unit.IsFunction()) {
      bytes += static_cast<char>(kFnc1 + static_cast<int>(unit.function()) - 1);
      continue;
    }
    const int32_t value = unit.Latin1Value();
    if (value < 0) continue;
    // A letter from 128 on becomes FNC4 and its low seven bits: é, 233, gives FNC4 and 105, the
    // byte of "i".
    if (value >= 128) bytes += static_cast<char>(kFnc4);
    bytes += static_cast<char>(value & 0x7F);
  }
  return bytes;
}

int32_t ValueInSet(int32_t set, unsigned char byte) {
  if ((set != kSetA && set != kSetB) || byte >= kValueRowSize) return -1;
  return kValueRows[static_cast<size_t>(set)][byte];
}

// The answer is 1 or -1, never 0, so it has to be compared and not used as a truth value.
int32_t IsValidChar(int32_t set, unsigned char byte) {
  if (set == kSetC) return IsDigit(byte) ? 1 : -1;
  return ValueInSet(set, byte) >= 0 ? 1 : -1;
}

bool IsFunctionChar(unsigned char byte) { return byte >= kFnc1 && byte <= kFnc4; }

// FNC1 ends a run, and each run must be even by itself: "12", FNC1, "34" passes, while "123",
// FNC1, "4" fails despite its four digits. Empty data passes too, so ChooseCodeSet gives it set C.
bool IsAllDigitPairs(std::string_view data) {
  size_t run = 0;
  for (size_t i = 0; i < data.size(); ++i) {
    unsigned char b = At(data, i);
    if (IsDigit(b)) {
      ++run;
    } else if (b == kFnc1) {
      if (run % 2) return false;
      run = 0;
    } else {
      return false;
    }
  }
  return run % 2 == 0;
}

// Counts the symbols that InsertCodeSetChanges would add: one Shift for a single foreign byte, two
// changes for a longer run. For "a", 0x01, "b", 0x02, 0x03 set B costs 1 + 2 = 3 and set A 1 + 1 =
// 2, so A is chosen; a tie goes to B.
int32_t CountCodeSetCost(std::string_view data, int32_t set) {
  auto foreign = [set](unsigned char b) { return IsForeign(b, set); };
  int32_t cost = 0;
  for (size_t i = 0; i < data.size();) {
    size_t j = RunEnd(data, i, foreign);
    if (j == i) {
      ++i;
      continue;
    }
    cost += (j - i == 1) ? 1 : 2;
    i = j;
  }
  return cost;
}

int32_t ChooseCodeSet(std::string_view data) {
  if (IsAllDigitPairs(data)) return kSetC;
  return CountCodeSetCost(data, kSetB) <= CountCodeSetCost(data, kSetA) ? kSetB : kSetA;
}

void InsertCodeSetChanges(std::string& data, int32_t primary) {
  auto foreign = [primary](unsigned char b) { return IsForeign(b, primary); };
  for (size_t i = 0; i < data.size();) {
    size_t j = RunEnd(data, i, foreign);
    if (j == i) {
      ++i;
    } else if (j - i == 1) {
      data.insert(i, 1, static_cast<char>(kByteShift));
      i = j + 1;
    } else {
      // The later position is filled first, since an insertion at i would shift j.
      data.insert(j, 1, ChangeBack(primary));
      data.insert(i, 1, ChangeToOther(primary));
      i = j + 2;
    }
  }
}

// Digits belong to both A and B, so they are never inside a foreign run, and every digit run met
// here is read in the primary set. That is why the change after a Code C run leads back to the
// primary set.
void InsertCodeCRuns(std::string& data, int32_t primary) {
  for (size_t i = 0; i < data.size();) {
    // A digit behind FNC4 is the low half of an extended letter, as in ±, 177, which is FNC4 and
    // "1". It stays out of the run because set C has no FNC4.
    if (i > 0 && At(data, i - 1) == kFnc4 && IsDigit(At(data, i))) {
      ++i;
      continue;
    }
    size_t j = RunEnd(data, i, IsDigit);
    size_t len = j - i;
    if (len == 0) {
      ++i;
    } else if (len >= 4 && len % 2 == 0) {
      data.insert(j, 1, ChangeBack(primary));
      data.insert(i, 1, static_cast<char>(kByteCodeC));
      i = j + 2;
    } else {
      i = j;
    }
  }
}

int32_t PrepareAutoCodeSets(std::string& data) {
  int32_t set = ChooseCodeSet(data);
  if (set == kSetC) return set;
  InsertCodeSetChanges(data, set);
  InsertCodeCRuns(data, set);
  return set;
}

// FNC4 has the value 101 in A and 100 in B. In its own set neither value switches sets, whereas
// 100 in A and 101 in B do.
unsigned char MapFunctionChar(unsigned char byte, int32_t set) {
  switch (byte) {
    case kFnc1:
      return kByteFnc1Symbol;
    case kFnc2:
      return set == kSetC ? byte : kByteFnc2;
    case kFnc3:
      return set == kSetC ? byte : kByteFnc3;
    case kFnc4:
      if (set == kSetA) return kByteValue101;
      if (set == kSetB) return kByteValue100;
      return byte;
    default:
      return byte;
  }
}

namespace {

// The value of a Code C pair: two digits read directly, anything else (refused data, drawn for the screen) as the
// number its text begins with.
int32_t PairValue(std::string_view pair) {
  if (pair.size() == 2 && IsDigit(At(pair, 0)) && IsDigit(At(pair, 1))) return 10 * (pair[0] - '0') + (pair[1] - '0');
  return Atoi(pair);
}

// The walk's symbol values appended to `values`, which may already hold the start.
void AppendWalk(std::string_view data, int32_t startSet, std::vector<int32_t>& values) {
  int32_t set = startSet;
  size_t i = 0;
  while (i < data.size()) {
    unsigned char b = At(data, i);
    // The mapping uses the set in effect at this byte, not the start set, because FNC4 maps
    // differently in A and B.
    if (b >= 128) b = MapFunctionChar(b, set);
    if (set == kSetC) {
      if (b == kByteValue101) {
        values.push_back(101);
        set = kSetA;
        ++i;
      } else if (b == kByteValue100) {
        values.push_back(100);
        set = kSetB;
        ++i;
      } else if (b == kByteFnc1Symbol) {
        values.push_back(102);
        ++i;
      } else {
        // substr stops at the end of the data, so a lone last byte comes as a pair of one
        // character; i may then pass the end, which the loop condition allows.
        values.push_back(PairValue(data.substr(i, 2)));
        i += 2;
      }
      continue;
    }
    i = WalkStepInAOrB(data, i, b, set, values);
  }
}

int64_t WeightedSum(std::span<const int32_t> dataValues) {
  int64_t sum = 0;
  int64_t weight = 1;
  for (int32_t v : dataValues) sum += weight++ * v;
  return sum;
}

}  // namespace

std::vector<int32_t> WalkSymbolValues(std::string_view data, int32_t startSet) {
  std::vector<int32_t> values;
  values.reserve(data.size() + 4);
  AppendWalk(data, startSet, values);
  return values;
}

size_t WalkStepInAOrB(std::string_view data, size_t i, unsigned char mapped, int32_t& set,
                      std::vector<int32_t>& values) {
  int32_t v = ValueInSet(set, mapped);
  values.push_back(v);
  ++i;
  if (v == 99) {
    set = kSetC;
  } else if (set == kSetA && v == 100) {
    set = kSetB;
  } else if (set == kSetB && v == 101) {
    set = kSetA;
  } else if (v == 98 && i < data.size()) {
    // Shift takes one byte from the other set and leaves set as it is. The byte is read unmapped:
    // function characters are not foreign, so the preparation puts no Shift before them.
    values.push_back(ValueInSet(set == kSetA ? kSetB : kSetA, At(data, i)));
    ++i;
  }
  return i;
}

int32_t CheckValue(int32_t startSet, std::span<const int32_t> dataValues) {
  // Sets 0, 1 and 2 give the starts 103, 104 and 105. "1234" in set C makes 105 + 1 * 12 + 2 * 34
  // = 185, and 185 % 103 = 82. Bytes without a value count as -1 and can make the remainder
  // negative, hence the added 103.
  const int64_t check = (kStartA + startSet + WeightedSum(dataValues)) % 103;
  return static_cast<int32_t>(check < 0 ? check + 103 : check);
}

std::vector<int32_t> SymbolValues(std::string_view data, int32_t startSet) {
  // One vector from start to Stop, the walk written straight behind the start.
  std::vector<int32_t> values;
  values.reserve(data.size() + 4);
  values.push_back(kStartA + startSet);
  AppendWalk(data, startSet, values);
  // The start is left out of the span because CheckValue adds it itself; otherwise every weight
  // would move up by one.
  values.push_back(CheckValue(startSet, std::span<const int32_t>(values).subspan(1)));
  values.push_back(kStop);
  return values;
}

// The data is taken by value because the preparation inserts bytes into it. "AB1234" in automatic
// mode starts in B and gives 104, 33, 34, 99, 12, 34, 100, then the check 84 and the Stop 106.
std::vector<int32_t> EncodeSymbol(std::string data, int32_t codeSet) {
  if (codeSet == kSetA || codeSet == kSetB || codeSet == kSetC) return SymbolValues(data, codeSet);
  int32_t set = PrepareAutoCodeSets(data);
  return SymbolValues(data, set);
}

}  // namespace zt::code128
