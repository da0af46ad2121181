// The Code 128 family and HIBC in the table of every symbology: exactly the data, with ISO 8859-1 through FNC4
// (ISO/IEC 15417), or the label refused with its one line.
#include "app/barcode_table_testing.h"

namespace zt {
namespace {

// Checks what the Code 128 symbologies and HIBC carry, by handing one constant table per symbology
// to the shared table runner. A row gives a name for its case, the value, the text a reader must
// return and, where the value has to be refused, an empty text followed by the exact refusal line.
// HIBC rows also name a function that sets the object's check flag. The expected lines are
// compared as wording, so a changed message or length limit has to be changed here too.
const testing::TablesOf kTables{kSymCode128, kSymCode128A, kSymCode128B, kSymCode128C, kSymHIBC};

using testing::BarcodeTable;
using testing::BarcodeTableRow;

const std::string kGs = "\x1D";  // FNC1 and GS as a reader transmits them
// A refusal quotes just the first 40 characters of long data, then an ellipsis. This string and
// the one above must stay defined before the tables, which copy them while being initialised in
// file order.
const std::string k40A(40, 'A');

// A leading FNC1 leaves nothing in the text read back, while a later one, which ends an element,
// comes back as GS. The euro sign is in Windows-1252 but not in ISO 8859-1, so it is refused just
// as a letter outside both is.
const BarcodeTable kCode128 = {
    .symbology = kSymCode128,
    .readerFormat = "Code128",
    .rows = {
        {"valid", "ZENTAGRA-2026/Lot 00417abc", "ZENTAGRA-2026/Lot 00417abc"},
        {"valid digits", "0123456789", "0123456789"},
        {"Windows-1252 letters above 127", "M\u00FCller Caf\u00E9 Stra\u00DFe 12", "M\u00FCller Caf\u00E9 Stra\u00DFe 12"},
        {"control character", "A[[GS]]B7", "A" + kGs + "B7"},
        {"GS1 element strings", "[[FNC1]]0104012345678901[[FNC1]]10AB12", "0104012345678901" + kGs + "10AB12"},
        {"too short", "", "", "there is no data for a Code 128 barcode"},
        {"too long", std::string(255, 'A') + "1", "",
         "\"" + k40A + "\u2026\": 256 characters are more than the 255 a Code 128 barcode carries"},
        {"Windows-1252 letter beyond ISO 8859-1", "Preis 5 \u20AC", "",
         "\"Preis 5 \u20AC\": the letter \"\u20AC\" cannot be carried by a Code 128 barcode"},
        {"letter beyond Windows-1252", "\u0141\u00F3d\u017A 7", "",
         "\"\u0141\u00F3d\u017A 7\": the letter \"\u0141\" cannot be carried by a Code 128 barcode"},
    },
    .latin1Bytes = true,
};

// FNC4 adds 128 to a character of the code set. É is 0xC9, 128 above I, which set A has; é is
// 0xE9, 128 above i, which it lacks, so it is refused like plain lower case.
const BarcodeTable kCode128A = {
    .symbology = kSymCode128A,
    .readerFormat = "Code128",
    .rows = {
        {"valid", "ABC-123 [[CR]]", "ABC-123 \r"},
        {"Windows-1252 letters above 127 of code set A", "\u00C0\u00C9 1", "\u00C0\u00C9 1"},
        {"lower case", "abc1", "", "\"abc1\": the letter \"a\" cannot be carried by a Code 128A barcode"},
        {"Windows-1252 letters above 127 beyond code set A", "CAF\u00E9 1", "",
         "\"CAF\u00E9 1\": the letter \"\u00E9\" cannot be carried by a Code 128A barcode"},
        {"too short", "", "", "there is no data for a Code 128A barcode"},
    },
    .latin1Bytes = true,
};

// Set B has lower case but no control characters, the reverse of set A: the CR accepted there is
// refused here, and the message shows it in its typed bracket form.
const BarcodeTable kCode128B = {
    .symbology = kSymCode128B,
    .readerFormat = "Code128",
    .rows = {
        {"valid", "Abc-123 xyz", "Abc-123 xyz"},
        {"Windows-1252 letters above 127", "Caf\u00E9 \u00FC 1", "Caf\u00E9 \u00FC 1"},
        {"control character", "A[[CR]]1", "", "\"A[[CR]]1\": the control character [[CR]] cannot be carried by a Code "
                                                "128B barcode"},
        {"letter beyond Windows-1252", "\u0141\u00F3d\u017A 7", "",
         "\"\u0141\u00F3d\u017A 7\": the letter \"\u0141\" cannot be carried by a Code 128B barcode"},
    },
    .latin1Bytes = true,
};

// The overlong row has 258 digits, not 257, because an odd count would break the pair rule as well
// and leave unclear which refusal is due. In 12345 the pairs 12 and 34 leave the 5 alone.
const BarcodeTable kCode128C = {
    .symbology = kSymCode128C,
    .readerFormat = "Code128",
    .rows = {
        {"valid", "01234567", "01234567"},
        {"GS1 element strings", "[[FNC1]]0104012345678901", "0104012345678901"},
        {"odd digit count", "12345", "",
         "\"12345\": a Code 128C barcode carries digits in pairs, and 5 digits leave one without its pair"},
        {"letter among digits", "12A4", "",
         "\"12A4\": the letter \"A\" cannot be carried by a Code 128C barcode, which carries digits in pairs"},
        {"too long", std::string(258, '1'), "",
         "\"" + std::string(40, '1') + "\u2026\": 258 digits are more than the 256 a Code 128C barcode carries"},
    },
    .latin1Bytes = true,
};

void WithCheckCharacter(CLabelObject& o) { o.hibcCheck = 1; }
void WithoutCheckCharacter(CLabelObject& o) { o.hibcCheck = 0; }

// The check character is the sum of the character values modulo 43. For +A12 that is 41 + 10 + 1 +
// 2 = 54, leaving 11, which is B; for 12345678 the sum 36 is the hyphen.
const BarcodeTable kHibc = {
    .symbology = kSymHIBC,
    .readerFormat = "Code128",
    .rows = {
        {"valid", "+A123BJC5D6E71", "+A123BJC5D6E71G", {}, WithCheckCharacter},
        {"valid with its check character", "+A123BJC5D6E71G", "+A123BJC5D6E71G", {}, WithoutCheckCharacter},
        // The symbol carries the data unchanged: no flag is added, no structure demanded, and without the check
        // flag no check character is added or checked.
        {"its own last character, the check flag off", "+A123BJC5D6E71H", "+A123BJC5D6E71H", {},
         WithoutCheckCharacter},
        {"lower case", "+a123bjc5d6e71", "",
         "\"+a123bjc5d6e71\": the letter \"a\" cannot be carried by an HIBC barcode, whose letters are upper case",
         WithCheckCharacter},
        {"without a flag", "12345678", "12345678-", {}, WithCheckCharacter},
        {"short", "+A12", "+A12B", {}, WithCheckCharacter},
        {"Windows-1252 letters above 127", "+A123\u00C9JC5D6E71", "",
         "\"+A123\u00C9JC5D6E71\": the letter \"\u00C9\" cannot be carried by an HIBC barcode", WithCheckCharacter},
        {"letter beyond Windows-1252", "+A123\u0141JC5D6E71", "",
         "\"+A123\u0141JC5D6E71\": the letter \"\u0141\" cannot be carried by an HIBC barcode", WithCheckCharacter},
    },
    .latin1Bytes = true,
};

TEST(Code128Table, Code128) { testing::RunBarcodeTable(kCode128); }
TEST(Code128Table, Code128A) { testing::RunBarcodeTable(kCode128A); }
TEST(Code128Table, Code128B) { testing::RunBarcodeTable(kCode128B); }
TEST(Code128Table, Code128C) { testing::RunBarcodeTable(kCode128C); }
TEST(Code128Table, Hibc) { testing::RunBarcodeTable(kHibc); }

}  // namespace
}  // namespace zt
