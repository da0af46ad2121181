// GS1 application identifiers as GS1's Barcode Syntax Dictionary describes them (data/gs1-syntax-dictionary.txt):
// one entry per AI or range of AIs with its FNC1 need, the components of its value (character set, length, whether
// optional, the checks GS1 names for it) and the AIs it must not or must appear with. The build compiles the
// dictionary into constant data (tools/make_gs1_ai_table.cpp); nothing else describes an AI.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace gs1 {

// The checks ("linters") the dictionary names, spelt as it spells them.
#define ZT_GS1_LINTERS(X)                                                                                     \
  X(csum) X(csumalpha) X(gcppos1) X(gcppos2) X(yymmdd) X(yymmd0) X(yyyymmdd) X(hhmi) X(hh) X(mi) X(ss)        \
  X(iso3166) X(iso3166999) X(iso3166alpha2) X(iso4217) X(iso5218) X(pcenc) X(pieceoftotal) X(couponcode)      \
  X(couponposoffer) X(latitude) X(longitude) X(mediatype) X(hasnondigit) X(importeridx) X(nonzero)            \
  X(nozeroprefix) X(winding) X(zero) X(yesno) X(packagetype) X(iban) X(posinseqslash) X(hyphen)

enum class Linter : uint8_t {
#define ZT_GS1_LINTER_ENUM(name) name,
  ZT_GS1_LINTERS(ZT_GS1_LINTER_ENUM)
#undef ZT_GS1_LINTER_ENUM
};

inline constexpr std::string_view kLinterNames[] = {
#define ZT_GS1_LINTER_NAME(name) #name,
    ZT_GS1_LINTERS(ZT_GS1_LINTER_NAME)
#undef ZT_GS1_LINTER_NAME
};

// N digits, X GS1's 82 characters, Y its 39 characters, Z the 64 of base64url.
enum class Charset : uint8_t { N, X, Y, Z };

inline constexpr size_t kMaxLinters = 4;

struct AiComponent {
  Charset charset;
  uint8_t minLength;  // equal to maxLength for a fixed length, else 1
  uint8_t maxLength;
  bool optional;
  uint8_t linterCount;
  Linter linters[kMaxLinters];
};

// An AI or a pattern of AIs: up to four digits, "n" standing for any digit.
struct AiPattern {
  char text[5];
};

// AIs that must all be present ("01+21").
struct AiGroup {
  std::span<const AiPattern> all;
};

// One "req=" of the dictionary: at least one of its groups must be present.
struct AiRequirement {
  std::span<const AiGroup> anyOf;
};

struct AiEntry {
  char first[5];  // the AI, or the first of a range
  char last[5];   // the same AI, or the last of the range
  // An FNC1 must follow the element when another follows (its length is not predefined).
  bool fnc1;
  std::span<const AiComponent> components;
  std::span<const AiRequirement> required;
  std::span<const AiPattern> excluded;
};

// Every entry, in the dictionary's (lexical) order.
std::span<const AiEntry> AiTable();
// The entry of the AI `ai` (2 to 4 digits); null when GS1 defines none.
const AiEntry* FindAi(std::string_view ai);
// The entry whose AI begins `digits` (GS1's AIs are prefix-free); null when none does.
const AiEntry* FindAiAtStart(std::string_view digits);
// Whether the AI `ai` is one of those `pattern` names.
bool MatchesPattern(const AiPattern& pattern, std::string_view ai);
// The shortest and longest value the entry allows.
size_t MinValueLength(const AiEntry& entry);
size_t MaxValueLength(const AiEntry& entry);

// Total digits of identifier and data of an element whose length is predefined (no FNC1 after it), for the AI
// that begins aiDigits; 0 when its length is not predefined or no AI begins the text.
int32_t PredefinedElementLength(std::string_view aiDigits);

// What the build compiles from data/ beside the AI table: sorted code lists of the checks that look codes up.
std::span<const uint16_t> CountryNumbers();          // ISO 3166-1 numeric
std::span<const std::string_view> CountryLetters();  // ISO 3166-1 alpha-2
std::span<const uint16_t> CurrencyNumbers();         // ISO 4217 numeric
std::span<const std::string_view> PackageTypes();    // GS1 PackageTypeCode

}  // namespace gs1
