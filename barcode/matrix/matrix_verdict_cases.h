// The data classes of the two-dimensional symbologies (PDF417, MicroPDF417, Data Matrix and GS1 Data Matrix,
// QR Code, Micro QR Code) and what each symbol makes of them: the text a reader gives, or the refusal. One list
// for every test that prints these symbologies, whatever road the data takes (typed, a field, a prompt answer, a
// counter): the verdict belongs to the data and the symbol's settings alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"

namespace zt::matrix::testing {

// The generator's settings that decide a symbol's room and how it reads data. (A label object holds them as:
// PDF417 columns dataColumns (0 automatic), level eccLevel - 1 (0 automatic); MicroPDF417 the size of microPdfSize
// in micropdf417::kSizes; QR qrVersion and qrErrorLevel; Data Matrix dataMatrixShape and dataMatrixFunction.)
struct SymbolSettings {
  int32_t columns = -1;     // PDF417: -1 automatic; MicroPDF417: with rows, the size
  int32_t rows = 0;         // MicroPDF417
  int32_t errorLevel = -1;  // PDF417: -1 automatic, else 0 to 8
  int32_t qrVersion = 0;    // QR Code 1 to 40, Micro QR Code 41 to 44 (M1 to M4); 0 automatic
  // Cases that give no level run at M, which is why the refusal for any QR Code names level M.
  char qrLevel = 'M';
  int32_t dataMatrixShape = 0;     // 0 square, 1 rectangular
  int32_t dataMatrixFunction = 0;  // 1: FNC1 first, GS1 Data Matrix
};

// Sets all seven fields, defaults included, so a generator used for several cases keeps nothing
// from the one before. Symbology and data are left to the caller.
inline void ApplySymbolSettings(CBarcodeGenerator& generator, const SymbolSettings& s) {
  generator.SetColumns(s.columns);
  generator.SetRows(s.rows);
  generator.SetErrorCorrectionLevel(s.errorLevel);
  generator.SetQRVersion(s.qrVersion);
  generator.SetQRErrorLevel(s.qrLevel);
  generator.SetDataMatrixShape(s.dataMatrixShape);
  generator.SetDataMatrixFunctionCode(s.dataMatrixFunction);
}

// A case is either carried, with carried and read filled and why empty, or refused, with why
// filled and the other two empty. The helpers below fill it by position, so the order of the
// fields matters.
struct VerdictCase {
  const char* dataClass;
  int32_t symbology;
  SymbolSettings settings;
  std::string data;     // UTF-8, written names such as [[FNC1]] as a label stores them
  std::string carried;  // the verdict's text: the data, GS1 elements in brackets; empty: refused
  std::string read;     // what zxing-cpp gives of the symbol (GS1: AIs and values, GS where an FNC1 parts them)
  std::string why;      // the refusal; empty when carried
};

// For symbologies whose reader returns the verdict's own text: read fills both carried and read.
// Settings come last so that cases with automatic size can leave them out.
inline VerdictCase Carried(const char* dataClass, int32_t symbology, std::string data, std::string read,
                           SymbolSettings settings = {}) {
  return {dataClass, symbology, settings, std::move(data), read, read, {}};
}
// GS1 data has three forms: as typed, with elements in brackets, and as read without brackets.
// Function 1 is fixed here because it is what makes a Data Matrix symbol a GS1 one.
inline VerdictCase Gs1Carried(const char* dataClass, std::string data, std::string bracketed, std::string read) {
  return {dataClass, kSymDataMatrix, {.dataMatrixFunction = 1}, std::move(data), std::move(bracketed),
          std::move(read), {}};
}
// why is the full message word for word, so a change of wording or of a computed count in the
// generator has to be made here too.
inline VerdictCase Refused(const char* dataClass, int32_t symbology, std::string data, std::string why,
                           SymbolSettings settings = {}) {
  return {dataClass, symbology, settings, std::move(data), {}, {}, std::move(why)};
}

// The four texts climb in character set: ASCII; letters of ISO 8859-1; the euro sign, which
// Windows-1252 has and ISO 8859-1 has not; and letters such as U+0141 that neither has. Where a
// symbology stops carrying them shows which sets it can express.
inline const std::string kValid = "Zentagra 2D 12345";
inline const std::string kLatin1 = "M\u00FCller Caf\u00E9 Stra\u00DFe";
inline const std::string kWindows1252 = "M\u00FCller Caf\u00E9 Stra\u00DFe 5 \u20AC";
inline const std::string kBeyond = "\u0141\u00F3d\u017A 7";

// "…" after the first 40 characters, as a refusal quotes long data.
inline std::string Quoted40(const std::string& data) { return "\"" + data.substr(0, 40) + "\u2026\""; }

// The four refusals for length each hit a different limit: the symbology's own, the columns asked
// for, the level asked for, and columns with an automatic level. The message names just the
// settings that bind, so each has its own wording.
inline std::vector<VerdictCase> Pdf417Cases() {
  // Numeric compaction turns 44 digits into 15 codewords. 2711 digits are 61 groups (915) and 27
  // digits (10), and with the latch and the length codeword that makes 927, one over the limit.
  // 1300 digits give 435 + 9 + 2 = 446. 200 letters go two to a codeword, plus the length: 101.
  const std::string digits2711(2711, '1'), digits1300(1300, '2'), letters200(200, 'A');
  // The room is what error correction leaves of 928 codewords, or of 90 rows when columns are
  // given: 928 - 512 = 416 at level 8, 2 x 90 - 2 = 178 for 2 columns at level 0, and 90 - 16 = 74
  // for 1 column at level 3.
  return {
      Carried("valid", kSymPDF417, kValid, kValid),
      Carried("ISO 8859-1 letters above 127", kSymPDF417, kLatin1, kLatin1),
      Carried("Windows-1252 letters above 127", kSymPDF417, kWindows1252, kWindows1252),
      Carried("letter beyond Windows-1252", kSymPDF417, kBeyond, kBeyond),
      Refused("function character", kSymPDF417, "[[FNC1]]0104012345678901",
              "\"[[FNC1]]0104012345678901\": FNC1 cannot be carried by a PDF417 barcode"),
      Refused("empty", kSymPDF417, "", "there is no data for a PDF417 barcode"),
      Refused("too long for any PDF417", kSymPDF417, digits2711,
              Quoted40(digits2711) + ": 927 data codewords are more than the 926 a PDF417 barcode holds"),
      Refused("too long for any PDF417 of the columns asked for", kSymPDF417, digits2711,
              Quoted40(digits2711) + ": 927 data codewords are more than the 178 a PDF417 barcode of 2 columns at "
                                     "error correction level 0 holds",
              {.columns = 2}),
      Refused("too long for the level asked for", kSymPDF417, digits1300,
              Quoted40(digits1300) + ": 446 data codewords are more than the 416 a PDF417 barcode at error "
                                     "correction level 8 holds",
              {.errorLevel = 8}),
      Refused("too long for the columns asked for", kSymPDF417, letters200,
              Quoted40(letters200) + ": 101 data codewords are more than the 74 a PDF417 barcode of 1 column at "
                                     "error correction level 3 holds",
              {.columns = 1}),
  };
}

// Each case names a size, because the defaults of SymbolSettings (-1 columns, 0 rows) are not a
// MicroPDF417 size. The refusals for length therefore speak of the size given, even when it is the
// largest.
inline std::vector<VerdictCase> MicroPdf417Cases() {
  const SymbolSettings defaultSize{.columns = 1, .rows = 11}, twoBy11{.columns = 2, .rows = 11},
      fourBy20{.columns = 4, .rows = 20}, largest{.columns = 4, .rows = 44};
  // 366 digits are 8 groups of 44 (120 codewords) and 14 digits (5), which with the latch fill the
  // 126 exactly. One digit more makes the rest 15 digits and 6 codewords, so 127. There is no
  // length codeword as in PDF417.
  const std::string digits366(366, '3'), digits367(367, '3');
  // "ABCDE" fills the default size to the last codeword: a latch to text and three codewords for
  // five letters and a filler make 4.
  return {
      Carried("valid at the default size", kSymMicroPDF417, "ABCDE", "ABCDE", defaultSize),
      Refused("beyond the default size", kSymMicroPDF417, kValid,
              "\"" + kValid + "\": 12 data codewords are more than the 4 a MicroPDF417 barcode of 1 column and 11 "
                              "rows holds",
              defaultSize),
      Carried("valid", kSymMicroPDF417, kValid, kValid, twoBy11),
      Carried("ISO 8859-1 letters above 127", kSymMicroPDF417, kLatin1, kLatin1, fourBy20),
      Carried("Windows-1252 letters above 127", kSymMicroPDF417, kWindows1252, kWindows1252, fourBy20),
      Carried("letter beyond Windows-1252", kSymMicroPDF417, kBeyond, kBeyond, twoBy11),
      Carried("the most digits", kSymMicroPDF417, digits366, digits366, largest),
      Refused("too long for the largest size", kSymMicroPDF417, digits367,
              Quoted40(digits367) + ": 127 data codewords are more than the 126 a MicroPDF417 barcode of 4 columns "
                                    "and 44 rows holds",
              largest),
      Refused("function character", kSymMicroPDF417, "A[[FNC3]]",
              "\"A[[FNC3]]\": FNC3 cannot be carried by a MicroPDF417 barcode", twoBy11),
      Refused("empty", kSymMicroPDF417, "", "there is no data for a MicroPDF417 barcode", twoBy11),
  };
}

inline std::vector<VerdictCase> DataMatrixCases() {
  const SymbolSettings rectangular{.dataMatrixShape = 1};
  // Both counts are one digit past a limit at two digits a codeword: 99 digits need 50 where 49
  // fit, 3117 need 1559 where 1558 fit.
  const std::string digits99(99, '8'), digits3117(3117, '8');
  // Unlike the PDF417 refusals, those for length give the limit and the largest size of the shape
  // but not how many codewords the data needs.
  return {
      Carried("valid", kSymDataMatrix, kValid, kValid),
      Carried("ISO 8859-1 letters above 127", kSymDataMatrix, kLatin1, kLatin1),
      Carried("Windows-1252 letters above 127", kSymDataMatrix, kWindows1252, kWindows1252),
      Carried("letter beyond Windows-1252", kSymDataMatrix, kBeyond, kBeyond),
      Refused("function character", kSymDataMatrix, "A[[FNC2]]",
              "\"A[[FNC2]]\": FNC2 cannot be carried by a Data Matrix barcode"),
      Refused("empty", kSymDataMatrix, "", "there is no data for a Data Matrix barcode"),
      Refused("too long for a rectangular symbol", kSymDataMatrix, digits99,
              Quoted40(digits99) + ": the data needs more than the 49 data codewords the largest rectangular Data "
                                   "Matrix barcode (16 \u00D7 48) holds",
              rectangular),
      Refused("too long for any symbol", kSymDataMatrix, digits3117,
              Quoted40(digits3117) + ": the data needs more than the 1558 data codewords the largest square Data "
                                     "Matrix barcode (144 \u00D7 144) holds"),
  };
}

// The same symbology as above with function 1, which changes the verdicts: brackets and [[FNC1]]
// are now syntax, element values are checked, and a letter that plain Data Matrix carries is
// refused.
inline std::vector<VerdictCase> Gs1DataMatrixCases() {
  const SymbolSettings gs1{.dataMatrixFunction = 1};
  // (01) and (17) have fixed lengths, so nothing parts them from what follows, and the [[FNC1]]
  // typed after (01) leaves no trace in the read text. The batch in (10) varies in length, so the
  // one after AB12 is read as GS (\x1D). In the third case the missing check digit is worked out:
  // the weighted sum of 4012345678901 is 110, so 0 is added.
  return {
      Gs1Carried("GS1 element strings in brackets", "(01)04012345678901(17)261231(10)AB-12",
                 "(01)04012345678901(17)261231(10)AB-12", "01040123456789011726123110AB-12"),
      Gs1Carried("GS1 element strings as digits", "0104012345678901[[FNC1]]10AB12[[FNC1]]3103000250",
                 "(01)04012345678901(10)AB12(3103)000250", "010401234567890110AB12\x1D" "3103000250"),
      Gs1Carried("thirteen digits of a GTIN-14 in (01)", "(01)4012345678901", "(01)40123456789010", "0140123456789010"),
      Refused("wrong (01) check digit", kSymDataMatrix, "(01)04012345678900(17)261231",
              "(01) \"04012345678900\" ends in the check digit 0 where 1 belongs", gs1),
      Refused("impossible (17) date", kSymDataMatrix, "(01)04012345678901(17)261332",
              "(17) \"261332\" is not a date (YYMMDD)", gs1),
      Refused("unknown AI", kSymDataMatrix, "(05)123", "(05) is not a GS1 application identifier", gs1),
      Refused("Windows-1252 letter", kSymDataMatrix, "(10)M\u00FCller",
              "\"(10)M\u00FCller\": the letter \"\u00FC\" cannot be carried by a GS1 Data Matrix barcode", gs1),
      Refused("empty", kSymDataMatrix, "", "there is no data for a GS1 Data Matrix barcode", gs1),
  };
}

// Kanji and letters beyond Windows-1252 are both carried here, while FNC1 is refused as a function
// character.
inline std::vector<VerdictCase> QrCodeCases() {
  const SymbolSettings version1H{.qrVersion = 1, .qrLevel = 'H'};
  // In version 1, 20 capitals take 4 mode bits, 9 count bits and 110 data bits: 123 bits, so 16
  // codewords. In version 40, 7090 digits take 4 + 14 + 23634 = 23652 bits, so 2957 codewords.
  const std::string digits7090(7090, '9'), letters20(20, 'Q');
  // Version 1 at level H holds 9 codewords. The eight capitals that fit it need 4 + 9 + 44 = 57
  // bits, which is 8 codewords.
  return {
      Carried("valid", kSymQRCode, kValid, kValid),
      Carried("ISO 8859-1 letters above 127", kSymQRCode, kLatin1, kLatin1),
      Carried("Windows-1252 letters above 127", kSymQRCode, kWindows1252, kWindows1252),
      Carried("letter beyond Windows-1252", kSymQRCode, kBeyond, kBeyond),
      Carried("Kanji", kSymQRCode, "\u5DE5\u4F5C\u8868 1", "\u5DE5\u4F5C\u8868 1"),
      Refused("function character", kSymQRCode, "[[FNC1]]01", "\"[[FNC1]]01\": FNC1 cannot be carried by a QR Code barcode"),
      Refused("empty", kSymQRCode, "", "there is no data for a QR Code barcode"),
      Carried("fits the version asked for", kSymQRCode, "ZENTAGRA", "ZENTAGRA", version1H),
      Refused("too long for the version asked for", kSymQRCode, letters20,
              "\"" + letters20 + "\": 16 data codewords are more than the 9 a QR Code barcode of version 1 at error "
                                 "correction level H holds",
              version1H),
      Refused("too long for any QR Code", kSymQRCode, digits7090,
              Quoted40(digits7090) + ": 2957 data codewords are more than the 2334 the largest QR Code barcode "
                                     "(version 40) at error correction level M holds"),
  };
}

// Room is counted in bits here, not codewords, and the smaller versions also limit the kinds of
// character. Bytes are ISO 8859-1 alone, so the euro sign, which QR Code carries, is refused.
inline std::vector<VerdictCase> MicroQrCases() {
  // Versions 41 to 44 stand for M1 to M4, so 41 is M1, 42 is M2 and 44 is M4.
  const SymbolSettings m1{.qrVersion = 41, .qrLevel = 'L'}, m2{.qrVersion = 42, .qrLevel = 'L'},
      m4{.qrVersion = 44, .qrLevel = 'L'};
  // Five digits fill M1: 3 count bits and 17 data bits make 20. In M4, 36 digits take 3 + 6 + 120
  // = 129 bits and 30 capitals 3 + 5 + 165 = 173. A level the version has not gives way to the
  // highest it has, as the last two messages show: H becomes Q in M4, with room for 80 bits, and Q
  // becomes M in M2, with room for 32.
  return {
      Carried("valid", kSymMicroQR, "ZENTAGRA 12345", "ZENTAGRA 12345"),
      Carried("ISO 8859-1 letters above 127", kSymMicroQR, "M\u00FCller", "M\u00FCller"),
      Carried("Kanji", kSymMicroQR, "\u5DE5\u4F5C", "\u5DE5\u4F5C"),
      Refused("Windows-1252 letter beyond ISO 8859-1", kSymMicroQR, "5 \u20AC",
              "\"5 \u20AC\": the letter \"\u20AC\" cannot be carried by a Micro QR Code barcode"),
      Refused("letter beyond Windows-1252", kSymMicroQR, kBeyond,
              "\"" + kBeyond + "\": the letter \"\u0141\" cannot be carried by a Micro QR Code barcode"),
      Refused("function character", kSymMicroQR, "[[FNC1]]01",
              "\"[[FNC1]]01\": FNC1 cannot be carried by a Micro QR Code barcode"),
      Refused("empty", kSymMicroQR, "", "there is no data for a Micro QR Code barcode"),
      Carried("digits in M1", kSymMicroQR, "12345", "12345", m1),
      Refused("a letter in M1", kSymMicroQR, "A1", "\"A1\": a Micro QR Code barcode M1 carries digits alone", m1),
      Carried("capital letters in M2", kSymMicroQR, "AB-12", "AB-12", m2),
      Refused("a small letter in M2", kSymMicroQR, "ab",
              "\"ab\": a Micro QR Code barcode M2 carries digits, capital letters, space and $%*+-./: alone", m2),
      Refused("too long for M4", kSymMicroQR, std::string(36, '7'),
              "\"" + std::string(36, '7') + "\": 129 data bits are more than the 128 a Micro QR Code barcode M4 at "
                                            "error correction level L holds",
              m4),
      Refused("too long for any Micro QR Code", kSymMicroQR, std::string(30, 'Z'),
              "\"" + std::string(30, 'Z') + "\": 173 data bits are more than the 128 the largest Micro QR Code barcode "
                                            "(M4) at error correction level L holds",
              {.qrLevel = 'L'}),
      Refused("too long for M4 at level H, which it has not", kSymMicroQR, std::string(30, 'Z'),
              "\"" + std::string(30, 'Z') + "\": 173 data bits are more than the 80 the largest Micro QR Code barcode "
                                            "(M4) at error correction level Q holds",
              {.qrLevel = 'H'}),
      Refused("too long for M2 at level Q, which it has not", kSymMicroQR, "ABCDEFG",
              "\"ABCDEFG\": 43 data bits are more than the 32 a Micro QR Code barcode M2 at error correction level M "
              "holds",
              {.qrVersion = 42, .qrLevel = 'Q'}),
  };
}

}  // namespace zt::matrix::testing
