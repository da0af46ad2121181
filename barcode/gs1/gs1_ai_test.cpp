#include "barcode/gs1/gs1_ai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gs1::AiEntry;

const std::string kDictionary = std::string(ZENTAGRA_SOURCE_DIR) + "/barcode/gs1/data/gs1-syntax-dictionary.txt";

// The words of one line of the dictionary, without its title.
struct Line {
  int number = 0;
  std::string ais;
  std::string flags;
  std::vector<std::string> components;  // each data component in the dictionary's notation
  std::vector<std::string> pairing;  // the req= and ex= attributes, in their order
};

std::vector<Line> ReadDictionary() {
  std::ifstream in(kDictionary);
  EXPECT_TRUE(in) << kDictionary;
  std::vector<Line> lines;
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    if (const size_t hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    std::vector<std::string> tokens;
    for (std::string w; words >> w;) tokens.push_back(w);
    if (tokens.empty()) continue;
    Line line;
    line.number = number;
    line.ais = tokens[0];
    for (size_t t = 1; t < tokens.size(); ++t) {
      const std::string& w = tokens[t];
      const bool alphanumeric = w.find_first_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") !=
                                std::string::npos;
      if (t == 1 && !alphanumeric) line.flags = w;
      else if (std::string("NXYZ[").find(w[0]) != std::string::npos) line.components.push_back(w);
      else if (w.rfind("req=", 0) == 0 || w.rfind("ex=", 0) == 0) line.pairing.push_back(w);
    }
    lines.push_back(line);
  }
  return lines;
}

// The entry written back in the dictionary's own notation.
std::string ComponentNotation(const gs1::AiComponent& c) {
  std::string type(1, "NXYZ"[static_cast<int>(c.charset)]);
  type += c.minLength == c.maxLength ? std::to_string(c.maxLength) : ".." + std::to_string(c.maxLength);
  std::string text = c.optional ? "[" + type + "]" : type;
  for (uint8_t i = 0; i < c.linterCount; ++i) text += "," + std::string(gs1::kLinterNames[static_cast<int>(c.linters[i])]);
  return text;
}

std::string Patterns(std::span<const gs1::AiPattern> patterns, const char* joint) {
  std::string text;
  for (const gs1::AiPattern& p : patterns) text += (text.empty() ? "" : joint) + std::string(p.text);
  return text;
}

std::vector<std::string> Pairing(const AiEntry& entry) {
  std::vector<std::string> words;
  for (const gs1::AiRequirement& r : entry.required) {
    std::string word = "req=";
    for (size_t g = 0; g < r.anyOf.size(); ++g) word += (g ? "," : "") + Patterns(r.anyOf[g].all, "+");
    words.push_back(word);
  }
  if (!entry.excluded.empty()) words.push_back("ex=" + Patterns(entry.excluded, ","));
  return words;
}

TEST(Gs1AiTable, HoldsEveryLineOfTheDictionaryAsItIsWritten) {
  const std::vector<Line> lines = ReadDictionary();
  ASSERT_EQ(gs1::AiTable().size(), lines.size());
  ASSERT_GT(lines.size(), 200u);
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    const AiEntry& entry = gs1::AiTable()[i];
    SCOPED_TRACE("dictionary line " + std::to_string(line.number) + ": " + line.ais);
    const std::string ais =
        std::strcmp(entry.first, entry.last) == 0 ? entry.first : std::string(entry.first) + "-" + entry.last;
    EXPECT_EQ(ais, line.ais);
    EXPECT_EQ(entry.fnc1, line.flags.find('*') == std::string::npos);
    std::vector<std::string> components;
    for (const gs1::AiComponent& c : entry.components) components.push_back(ComponentNotation(c));
    EXPECT_EQ(components, line.components);
    // The dictionary writes req= and ex= in either order.
    std::vector<std::string> pairing = Pairing(entry), written = line.pairing;
    std::sort(pairing.begin(), pairing.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(pairing, written);
  }
}

TEST(Gs1AiTable, FindsEveryAiOfARangeAndNoOther) {
  for (const AiEntry& entry : gs1::AiTable()) {
    const size_t digits = std::strlen(entry.first);
    for (int n = std::stoi(entry.first); n <= std::stoi(entry.last); ++n) {
      std::string ai = std::to_string(n);
      ai.insert(0, digits - ai.size(), '0');
      EXPECT_EQ(gs1::FindAi(ai), &entry) << ai;
    }
  }
  for (const char* unknown : {"05", "42", "230", "8100", "3106", "31", "0", "01234", "0a", ""})
    EXPECT_EQ(gs1::FindAi(unknown), nullptr) << unknown;
  EXPECT_EQ(gs1::FindAiAtStart("0104012345678901"), gs1::FindAi("01"));
  EXPECT_EQ(gs1::FindAiAtStart("3103000123"), gs1::FindAi("3103"));
  EXPECT_EQ(gs1::FindAiAtStart("0512345"), nullptr);
}

TEST(Gs1AiTable, PredefinedLengthsFollowTheFnc1Flag) {
  EXPECT_EQ(gs1::PredefinedElementLength("0012345678901234567"), 20);
  EXPECT_EQ(gs1::PredefinedElementLength("01"), 16);
  EXPECT_EQ(gs1::PredefinedElementLength("17261231"), 8);
  EXPECT_EQ(gs1::PredefinedElementLength("20"), 4);
  EXPECT_EQ(gs1::PredefinedElementLength("3103000123"), 10);
  EXPECT_EQ(gs1::PredefinedElementLength("4101234567890123"), 16);
  // Variable length, or fixed but followed by FNC1 as GS1 asks (8005), or no AI at all.
  for (const char* text : {"10ABC", "8005123456", "3900", "04", "0", "", "(01)"})
    EXPECT_EQ(gs1::PredefinedElementLength(text), 0) << text;
}

TEST(Gs1AiTable, CodeListsAreSortedAndKnowTheirCodes) {
  EXPECT_TRUE(std::is_sorted(gs1::CountryNumbers().begin(), gs1::CountryNumbers().end()));
  EXPECT_TRUE(std::binary_search(gs1::CountryNumbers().begin(), gs1::CountryNumbers().end(), 276));
  EXPECT_TRUE(std::binary_search(gs1::CountryLetters().begin(), gs1::CountryLetters().end(), "DE"));
  EXPECT_TRUE(std::binary_search(gs1::CurrencyNumbers().begin(), gs1::CurrencyNumbers().end(), 978));
  EXPECT_TRUE(std::binary_search(gs1::PackageTypes().begin(), gs1::PackageTypes().end(), "PX"));
  EXPECT_EQ(gs1::CountryNumbers().size(), gs1::CountryLetters().size());
}

}  // namespace
