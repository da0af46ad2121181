/*
 * Keeps one constant table of papers and answers lookups by paper code or PWG name, plus sizes in
 * tenths of a millimetre. Both lookups walk the rows from the top, so row order decides which code
 * a shared PWG name gives. The table is fixed at compile time and lives as long as the program, so
 * the pointers and the span handed out stay valid and nobody frees them.
 */
#include "platform/printing/paper_table.h"

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// Values of StandardPaper::unit, matching the 0 and 1 its header describes. ToTenthsMm takes any
// value other than kIn as millimetres. The unit belongs to the row's width and height, not to the
// PWG name: A4 extra is given as 9.27 by 12.69 inches beside a name in millimetres.
constexpr int32_t kIn = 0, kMm = 1;

// Sizes as the paper codes define them; a rotated or transverse paper shares its paper's PWG name.
constexpr StandardPaper kPapers[] = {
    {1, "Letter", 8.5, 11, kIn, "na_letter_8.5x11in"},
    {2, "Letter small", 8.5, 11, kIn, "na_letter_8.5x11in"},
    {3, "Tabloid", 11, 17, kIn, "na_ledger_11x17in"},
    {4, "Ledger", 17, 11, kIn, "na_ledger_11x17in"},
    {5, "Legal", 8.5, 14, kIn, "na_legal_8.5x14in"},
    {6, "Statement", 5.5, 8.5, kIn, "na_invoice_5.5x8.5in"},
    {7, "Executive", 7.25, 10.5, kIn, "na_executive_7.25x10.5in"},
    {8, "A3 sheet", 297, 420, kMm, "iso_a3_297x420mm"},
    {9, "A4 sheet", 210, 297, kMm, "iso_a4_210x297mm"},
    {10, "A4 small sheet", 210, 297, kMm, "iso_a4_210x297mm"},
    {11, "A5 sheet", 148, 210, kMm, "iso_a5_148x210mm"},
    {12, "B4 (JIS) sheet", 257, 364, kMm, "jis_b4_257x364mm"},
    {13, "B5 (JIS) sheet", 182, 257, kMm, "jis_b5_182x257mm"},
    {14, "Folio", 8.5, 13, kIn, "na_foolscap_8.5x13in"},
    {15, "Quarto", 215, 275, kMm, "na_quarto_8.5x10.83in"},
    {16, "10 x 14 in sheet", 10, 14, kIn, "na_10x14_10x14in"},
    {17, "11 x 17 in sheet", 11, 17, kIn, "na_ledger_11x17in"},
    {18, "Note", 8.5, 11, kIn, "na_letter_8.5x11in"},
    {19, "Envelope #9", 3.875, 8.875, kIn, "na_number-9_3.875x8.875in"},
    {20, "Envelope #10", 4.125, 9.5, kIn, "na_number-10_4.125x9.5in"},
    {21, "Envelope #11", 4.5, 10.375, kIn, "na_number-11_4.5x10.375in"},
    {22, "Envelope #12", 4.75, 11, kIn, "na_number-12_4.75x11in"},
    {23, "Envelope #14", 5, 11.5, kIn, "na_number-14_5x11.5in"},
    {24, "C size sheet", 17, 22, kIn, "na_c_17x22in"},
    {25, "D size sheet", 22, 34, kIn, "na_d_22x34in"},
    {26, "E size sheet", 34, 44, kIn, "na_e_34x44in"},
    {27, "Envelope DL", 110, 220, kMm, "iso_dl_110x220mm"},
    {28, "Envelope C5", 162, 229, kMm, "iso_c5_162x229mm"},
    {29, "Envelope C3", 324, 458, kMm, "iso_c3_324x458mm"},
    {30, "Envelope C4", 229, 324, kMm, "iso_c4_229x324mm"},
    {31, "Envelope C6", 114, 162, kMm, "iso_c6_114x162mm"},
    {32, "Envelope C65", 114, 229, kMm, "iso_c6c5_114x229mm"},
    {33, "Envelope B4", 250, 353, kMm, "iso_b4_250x353mm"},
    {34, "Envelope B5", 176, 250, kMm, "iso_b5_176x250mm"},
    {35, "Envelope B6", 176, 125, kMm, "iso_b6_125x176mm"},
    {36, "Italy envelope", 110, 230, kMm, "om_italian_110x230mm"},
    {37, "Monarch envelope", 3.875, 7.5, kIn, "na_monarch_3.875x7.5in"},
    {38, "6 3/4 envelope", 3.625, 6.5, kIn, "na_personal_3.625x6.5in"},
    {39, "US standard fanfold", 14.875, 11, kIn, "na_fanfold-us_11x14.875in"},
    {40, "German standard fanfold", 8.5, 12, kIn, "na_fanfold-eur_8.5x12in"},
    {41, "German legal fanfold", 8.5, 13, kIn, "na_foolscap_8.5x13in"},
    {42, "B4 (ISO)", 250, 353, kMm, "iso_b4_250x353mm"},
    {43, "Japanese postcard", 100, 148, kMm, "jpn_hagaki_100x148mm"},
    {44, "9 x 11 in", 9, 11, kIn, "na_9x11_9x11in"},
    {45, "10 x 11 in", 10, 11, kIn, "na_10x11_10x11in"},
    {46, "15 x 11 in", 15, 11, kIn, "na_11x15_11x15in"},
    {47, "Envelope invite", 220, 220, kMm, "om_invite_220x220mm"},
    {50, "Letter extra", 9.5, 12, kIn, "na_letter-extra_9.5x12in"},
    {51, "Legal extra", 9.5, 15, kIn, "na_legal-extra_9.5x15in"},
    {52, "Tabloid extra", 11.69, 18, kIn, "custom_11.69x18in_11.69x18in"},
    {53, "A4 extra", 9.27, 12.69, kIn, "iso_a4-extra_235.5x322.3mm"},
    {54, "Letter transverse", 8.5, 11, kIn, "na_letter_8.5x11in"},
    {55, "A4 transverse", 210, 297, kMm, "iso_a4_210x297mm"},
    {56, "Letter extra transverse", 9.5, 12, kIn, "na_letter-extra_9.5x12in"},
    {57, "Super A", 227, 356, kMm, "na_super-a_8.94x14in"},
    {58, "Super B", 305, 487, kMm, "na_b-plus_12x19.17in"},
    {59, "Letter plus", 8.5, 12.69, kIn, "na_letter-plus_8.5x12.69in"},
    {60, "A4 plus", 210, 330, kMm, "om_folio_210x330mm"},
    {61, "A5 transverse", 148, 210, kMm, "iso_a5_148x210mm"},
    {62, "B5 (JIS) transverse", 182, 257, kMm, "jis_b5_182x257mm"},
    {63, "A3 extra", 322, 445, kMm, "iso_a3-extra_322x445mm"},
    {64, "A5 extra", 174, 235, kMm, "iso_a5-extra_174x235mm"},
    {65, "B5 (ISO) extra", 201, 276, kMm, "iso_b5-extra_201x276mm"},
    {66, "A2 sheet", 420, 594, kMm, "iso_a2_420x594mm"},
    {67, "A3 transverse", 297, 420, kMm, "iso_a3_297x420mm"},
    {68, "A3 extra transverse", 322, 445, kMm, "iso_a3-extra_322x445mm"},
    {69, "Japanese double postcard", 200, 148, kMm, "jpn_oufuku_148x200mm"},
    {70, "A6 sheet", 105, 148, kMm, "iso_a6_105x148mm"},
    {71, "Japanese envelope Kaku #2", 240, 332, kMm, "jpn_kaku2_240x332mm"},
    {72, "Japanese envelope Kaku #3", 216, 277, kMm, "jpn_kaku3_216x277mm"},
    {73, "Japanese envelope Chou #3", 120, 235, kMm, "jpn_chou3_120x235mm"},
    {74, "Japanese envelope Chou #4", 90, 205, kMm, "jpn_chou4_90x205mm"},
    {75, "Letter rotated", 11, 8.5, kIn, "na_letter_8.5x11in"},
    {76, "A3 rotated sheet", 420, 297, kMm, "iso_a3_297x420mm"},
    {77, "A4 rotated sheet", 297, 210, kMm, "iso_a4_210x297mm"},
    {78, "A5 rotated sheet", 210, 148, kMm, "iso_a5_148x210mm"},
    {79, "B4 (JIS) rotated sheet", 364, 257, kMm, "jis_b4_257x364mm"},
    {80, "B5 (JIS) rotated sheet", 257, 182, kMm, "jis_b5_182x257mm"},
    {81, "Japanese postcard rotated", 148, 100, kMm, "jpn_hagaki_100x148mm"},
    {82, "Double Japanese postcard rotated", 148, 200, kMm, "jpn_oufuku_148x200mm"},
    {83, "A6 rotated sheet", 148, 105, kMm, "iso_a6_105x148mm"},
    {84, "Japanese envelope Kaku #2 rotated", 332, 240, kMm, "jpn_kaku2_240x332mm"},
    {85, "Japanese envelope Kaku #3 rotated", 277, 216, kMm, "jpn_kaku3_216x277mm"},
    {86, "Japanese envelope Chou #3 rotated", 235, 120, kMm, "jpn_chou3_120x235mm"},
    {87, "Japanese envelope Chou #4 rotated", 205, 90, kMm, "jpn_chou4_90x205mm"},
    {88, "B6 (JIS) sheet", 128, 182, kMm, "jis_b6_128x182mm"},
    {89, "B6 (JIS) rotated sheet", 182, 128, kMm, "jis_b6_128x182mm"},
    {90, "12 x 11 in", 12, 11, kIn, "na_11x12_11x12in"},
    {91, "Japanese envelope You #4", 105, 235, kMm, "jpn_you4_105x235mm"},
    {92, "Japanese envelope You #4 rotated", 235, 105, kMm, "jpn_you4_105x235mm"},
    {93, "PRC 16K", 146, 215, kMm, "prc_16k_146x215mm"},
};

// An inch is 25.4 mm, hence 254 tenths: Letter's 8.5 by 11 in becomes 2159 by 2794, and A4's 210
// mm becomes 2100. Rounding to the nearest matters for sizes that do not come out whole:
// Executive's 7.25 in is 1841.5 and gives 1842, where a plain cast would give 1841.
int32_t ToTenthsMm(double value, int32_t unit) {
  return int32_t(std::lround(unit == kIn ? value * 254.0 : value * 10.0));
}

}  // namespace

// A view of the table itself, not a copy. A position is not the code minus one throughout: codes
// 48 and 49 are left out, so code 50 sits at index 47 and code 93 at index 90.
std::span<const StandardPaper> StandardPapers() { return kPapers; }

// Searches by the code field instead of indexing, because of the gap after 47. Each code has one
// row, so the first match is the only one.
const StandardPaper* FindStandardPaper(int32_t code) {
  auto it =
      std::find_if(std::begin(kPapers), std::end(kPapers), [&](const StandardPaper& p) { return p.code == code; });
  // Codes without a row, such as 0, 48, 49 or kUserPaperCode, give null, so callers must test the
  // result before using it.
  return it == std::end(kPapers) ? nullptr : &*it;
}

// The whole name must match, case included; a suffix such as _borderless makes it a different
// name. Where rows share a name the first one wins: na_letter_8.5x11in stands in rows 1, 2, 18, 54
// and 75 and gives 1. Going from code to name and back can therefore change the code: 77, A4
// rotated, comes back as 9, and 4, Ledger, as 3. Moving rows would change these answers.
int32_t StandardPaperCodeOfPwgName(std::string_view pwgName) {
  for (const StandardPaper& paper : kPapers)
    if (pwgName == paper.pwgName) return paper.code;
  // 256 lies outside the table, so passing this result to FindStandardPaper gives null, not a
  // wrong paper.
  return kUserPaperCode;
}

// The width is taken as the row states it, without sorting the sides, so a rotated paper keeps its
// orientation: row 77 gives 2970 wide and 2100 high, row 9 the reverse. A caller that compares
// with a PWG size has to order the two sides first.
int32_t StandardPaperWidthTenthsMm(const StandardPaper& paper) { return ToTenthsMm(paper.width, paper.unit); }
int32_t StandardPaperHeightTenthsMm(const StandardPaper& paper) { return ToTenthsMm(paper.height, paper.unit); }

}  // namespace zt
