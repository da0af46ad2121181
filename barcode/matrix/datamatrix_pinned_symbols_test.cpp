// Data Matrix symbols pinned module for module: a table of inputs over every encodation mode, both shapes, the
// function codewords and sizes up to 144 x 144, against the symbols stored in testdata/datamatrix_symbols.txt.
// A faster encoder must build the same symbols.
//
// The reference file is rewritten by running this test with ZENTAGRA_REGENERATE=1.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "barcode/matrix/datamatrix_symbol.h"

namespace zt::datamatrix {
namespace {

// The name is the key into the reference file, so it must be unique and hold no tab or line break.
struct Input {
  std::string name;
  std::string data;
  int shape = 0;
  int functionCode = 0;
};

// Bytes from a fixed linear congruential sequence over an alphabet.
std::string Mixed(uint32_t seed, size_t length, const std::string& alphabet) {
  // Unsigned arithmetic wraps the same way on every platform, so a seed gives the same text
  // everywhere. The lowest 8 bits are dropped because they repeat after short periods. Seed 1
  // becomes 1015568748; shifted that is 3967065, and modulo the 37 characters of the upper
  // alphabet it picks index 36, the space. The alphabet must not be empty.
  std::string s;
  for (size_t i = 0; i < length; ++i) {
    seed = seed * 1664525u + 1013904223u;
    s += alphabet[(seed >> 8) % alphabet.size()];
  }
  return s;
}

// Appends whole copies, then cuts: a unit of 16 to length 60 makes 64 and loses 4. An empty unit
// would never end the loop.
std::string Repeat(const std::string& unit, size_t length) {
  std::string s;
  while (s.size() < length) s += unit;
  s.resize(length);
  return s;
}

std::vector<Input> Inputs() {
  const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
  const std::string lower = "abcdefghijklmnopqrstuvwxyz0123456789 ";
  const std::string x12 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 *>\r";
  const std::string edifact = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^";
  std::string every;
  // Leaves out the zero byte, which the string built below includes. The counter is an int because
  // an unsigned char could never reach 256.
  for (int c = 1; c < 256; ++c) every += static_cast<char>(c);
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  std::vector<Input> inputs = {
      {"single letter", "A"},
      {"digits", "0123456789"},
      {"odd digits", "123456789"},
      {"upper words", "HELLO WORLD 2026"},
      {"lower words", "hello world 2026"},
      {"mixed case", "Zentagra Label Designer"},
      {"x12 run", "ABC*DEF>GHI\r123 456"},
      {"edifact run", "A!B\"C#D$E%F&G'H(I)J*"},
      {"upper bytes", "\xC4rger \xFC\xE4\xF6 \xA9 2026"},
      {"every byte", every},
      {"all byte values", bytes},
      {"latch byte as data", "\xE6\xE6\xE6 ABC"},
      {"fnc1", "0109501101530003172012311020", 0, 1},
      {"macro 05", "[)>\x1E" "05\x1D" "ABC", 0, 2},
      {"macro 06 rectangular", "ABC123", 1, 3},
      {"reader programming", "ABC123", 0, 4},
      {"bench-like", "ZT/00017/lot 4711, best before 2027-01-31; Zentagra label. lot 4711, best before 2027-01-31;"},
      {"url", "https://zentagra.example/item/0001234?lot=A17&serial=99887766"},
      {"gs1-like digits", Repeat("0104012345678901", 60)},
      {"long upper", Repeat("ZENTAGRA LABEL 0042 ", 400)},
      {"long lower", Repeat("zentagra label 0042 ", 300)},
      {"largest digits", Repeat("31415926535897932384", 3116)},
  };
  const struct {
    const char* name;
    const std::string* alphabet;
  } alphabets[] = {{"upper", &upper}, {"lower", &lower}, {"x12", &x12}, {"edifact", &edifact}};
  // Each generated input takes the next seed, so inserting or removing one changes the text of all
  // that follow and their stored symbols no longer match. New inputs belong after the existing
  // ones.
  uint32_t seed = 1;
  for (const auto& a : alphabets)
    for (size_t length : {3u, 5u, 8u, 13u, 22u, 31u, 47u, 70u, 110u, 200u})
      for (int shape : {0, 1}) {
        // In plain ASCII 47 characters take at most 47 codewords, within the 49 of the largest
        // rectangle. A skipped length uses up no seed.
        if (shape == 1 && length > 47) continue;
        inputs.push_back({std::string(a.name) + " " + std::to_string(length) + (shape ? " rect" : ""),
                          Mixed(seed++, length, *a.alphabet), shape, 0});
      }
  for (size_t length : {4u, 9u, 16u, 33u, 64u, 120u})
    inputs.push_back({"bytes " + std::to_string(length), Mixed(seed++, length, every)});
  return inputs;
}

// The symbol as text: the size index, rows and columns, then each row as hex digits of four modules (dark 1).
std::string Describe(const DataMatrixSymbol& s) {
  if (s.tooLong) return "too long";
  const auto modules = s.Modules();
  std::ostringstream out;
  out << s.sizeIndex << ' ' << modules.size() << 'x' << (modules.empty() ? 0 : modules[0].size());
  for (const auto& row : modules) {
    out << ' ';
    for (size_t x = 0; x < row.size(); x += 4) {
      int nibble = 0;
      // Modules past the end of a row count as light, so a solid row of 10 becomes "ffc": the last
      // digit holds two modules in its upper bits.
      for (size_t k = 0; k < 4; ++k) nibble = nibble << 1 | (x + k < row.size() && row[x + k] ? 1 : 0);
      out << "0123456789abcdef"[nibble];
    }
  }
  return out.str();
}

const std::string kReference = std::string(ZENTAGRA_TESTDATA_DIR) + "/datamatrix_symbols.txt";

TEST(DataMatrixPinnedSymbols, EveryInputBuildsItsStoredSymbol) {
  const std::vector<Input> inputs = Inputs();
  const char* regenerate = std::getenv("ZENTAGRA_REGENERATE");
  // No other value of the variable rewrites the file. The run then ends as skipped, since it has
  // compared nothing.
  if (regenerate && std::string(regenerate) == "1") {
    std::ofstream out(kReference);
    for (const Input& in : inputs)
      out << in.name << '\t' << Describe(BuildDataMatrixSymbol(in.data, in.shape, in.functionCode)) << '\n';
    GTEST_SKIP() << "rewrote " << kReference;
  }
  std::ifstream file(kReference);
  ASSERT_TRUE(file) << "missing " << kReference << " (ZENTAGRA_REGENERATE=1 writes it)";
  std::map<std::string, std::string> stored;
  for (std::string line; std::getline(file, line);) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) stored[line.substr(0, tab)] = line.substr(tab + 1);
  }
  // Catches stored symbols whose input is gone, and names used twice, which would collapse into
  // one map entry.
  ASSERT_EQ(stored.size(), inputs.size());
  for (const Input& in : inputs) {
    SCOPED_TRACE(in.name);
    // Must come before the lookup below, where operator[] would add an empty entry for a missing
    // name.
    ASSERT_TRUE(stored.count(in.name));
    EXPECT_EQ(Describe(BuildDataMatrixSymbol(in.data, in.shape, in.functionCode)), stored[in.name]);
  }
}

}  // namespace
}  // namespace zt::datamatrix
