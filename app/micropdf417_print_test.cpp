// A new MicroPDF417 barcode keeps its smallest size (1 column, 11 rows, 4 data codewords): data that needs more
// refuses its label, naming what it needs and what the size holds, on every road; data that fits prints.
#include "app/barcode_table_testing.h"

namespace zt {
namespace {

using testing::BarcodeTable;

const BarcodeTable kMicroPdf417DefaultSize = {
    .symbology = kSymMicroPDF417,
    .rows = {
        {"beyond the default size", "Zentagra 2D 12345", "",
         "\"Zentagra 2D 12345\": 12 data codewords are more than the 4 a MicroPDF417 barcode of 1 column and 11 "
         "rows holds"},
        {"valid", "ABCDE", "ABCDE"},
    },
};

TEST(MicroPdf417Print, DefaultSizeCarriesWhatFitsAndRefusesTheRest) { testing::RunBarcodeTable(kMicroPdf417DefaultSize); }

}  // namespace
}  // namespace zt
