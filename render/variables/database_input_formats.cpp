/*
 * Maps a symbology number to one format setter, or to the too-long check, of the generator; the
 * number passed in makes the choice and the generator's own symbology is not asked for, so a
 * caller has to keep the two in step.
 */
#include "render/variables/database_input_formats.h"

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"

namespace zt {

int32_t ApplyDatabaseInputFormats(CBarcodeGenerator* generator, int32_t symbology) {
  // A missing generator gives the same 0 as a format that was set, so the result cannot tell the
  // two apart.
  if (generator == nullptr) return 0;
  switch (symbology) {
    case kSymISBN:
      generator->SetISBNInputFormat(0);
      break;
    case kSymISSN:
      generator->SetISSNInputFormat(0);
      break;
    case kSymUPCE:
      generator->SetUPCEInputFormat(1);
      break;
    case kSymDataBar14:
    case kSymDataBarTruncated:
    case kSymDataBarStacked:
    case kSymDataBarStackedOmni:
      generator->SetDataBar14InputFormat(1);
      break;
    case kSymDataBarLimited:
      generator->SetDataBarLimitedInputFormat(1);
      break;
    default:
      break;
  }
  return 0;
}

int32_t IsVariableDataTooLong(CBarcodeGenerator* generator, int32_t symbology) {
  if (generator == nullptr) return 0;
  switch (symbology) {
    case kSymPDF417:
    case kSymDataMatrix:
    case kSymQRCode:
    case kSymMicroQR:
    case kSymMicroPDF417:
      return generator->IsDataTooLong();
    default:
      return 0;
  }
}

}  // namespace zt
