// The barcode object's settings as its generator takes them.
#include <algorithm>
#include <array>

#include "barcode/entry_forms.h"
#include "barcode/matrix/micropdf417_tables.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "render/objects/barcode_object_draw.h"

namespace zt {
namespace {

// Micro QR Code has four masks; a stored mask beyond them asks for the automatic choice.
constexpr int32_t kMicroQrUnknownMask = 4;
constexpr int32_t kAutomaticMask = 8;

bool TextBelowBars(const CLabelObject& o) { return o.hrPlacement == textPlacementBottom; }

}  // namespace

namespace {

void SetDataOptions(const CLabelObject& o, CBarcodeGenerator& g, int32_t symbology) {
  // The generator counts add-ons from two digits and puts "none" last.
  g.SetAddOn(o.addOn == 1 ? 0 : o.addOn == 2 ? 1 : 2);
  g.SetQRMask(symbology == kSymMicroQR && o.qrMask == kMicroQrUnknownMask ? kAutomaticMask : o.qrMask);
  g.SetQRVersion(o.qrVersion);
  g.SetQRErrorLevel(o.qrErrorLevel);
  if (symbology == kSymGS1_128) g.SetStrictGS1(o.strictGs1 ? 1 : 0);
  if (symbology == kSymUPCE) g.SetUPCEInputFormat(o.upceInput == 1 ? 1 : 0);
  if (symbology == kSymCode39ASCII) g.SetTrioptic(o.trioptic ? 1 : 0);
  // A database field's value is read in the input format of the symbology's entry row (a book or serial number
  // whole, a UPC-E as its UPC-E digits, a DataBar GTIN as its 13 digits).
  if (o.dataSource == sourceDatabase) {
    const EntryRow* row = EntryRowOf(symbology);
    if (const int32_t format = row ? row->fieldInputFormat : -1; format >= 0) {
      if (symbology == kSymISBN) g.SetISBNInputFormat(format);
      if (symbology == kSymISSN) g.SetISSNInputFormat(format);
      if (symbology == kSymUPCE) g.SetUPCEInputFormat(format);
      if (symbology >= kSymDataBar14 && symbology <= kSymDataBarStackedOmni) g.SetDataBar14InputFormat(format);
      if (symbology == kSymDataBarLimited) g.SetDataBarLimitedInputFormat(format);
    }
  }
  g.SetCheckDigit(static_cast<int32_t>(o.checkDigit));
}

void SetSymbolSettings(const CLabelObject& o, CBarcodeGenerator& g, int32_t symbology) {
  g.SetRowHeight(o.rowHeight + 1);
  g.SetColumns(o.dataColumns == 0 ? -1 : o.dataColumns);
  if (symbology == kSymMicroPDF417) {
    // A size choice outside the table (a hand-made file) takes the nearest size.
    const auto index = static_cast<size_t>(std::clamp<int32_t>(o.microPdfSize, 0, micropdf417::kSizeCount - 1));
    g.SetRowHeight(o.microPdfOption + 2);
    g.SetRows(micropdf417::kSizes[index].rows);
    g.SetColumns(micropdf417::kSizes[index].columns);
  }
  g.SetErrorCorrectionLevel(o.eccLevel == 0 ? -1 : o.eccLevel - 1);
  g.SetTruncated(o.truncated);
  if (symbology == kSymDataMatrix) {
    g.SetDataMatrixFunctionCode(o.dataMatrixFunction);
    g.SetDataMatrixShape(o.dataMatrixShape ? 1 : 0);
    g.SetAutoSize(o.autoSize == 1 ? 1 : 0);
  }
  g.SetBearerBarType(o.bearerBarType);
  g.SetQuietZone(o.quietZone + 1);
  g.SetBearerBarThickness(o.bearerBarThickness + 1);
  if (symbology == kSymI2OF5 && o.circular) {
    g.SetCircular(1);
    g.SetAperture(o.aperture);
  } else {
    g.SetCircular(0);
  }
  if (symbology == kSymHIBC) g.SetHIBCCheck(o.hibcCheck ? 1 : 0);
  if (symbology == kSymISBN) g.SetISBNType(o.isbnOption ? (o.useHyphens ? 3 : 2) : (o.isbn13 ? 1 : 0));
  g.SetTextFormat(o.hrFormatOn ? o.hrFormat : std::string());
}

// Where an add-on's digits stand: over its bars when the symbol's text is below them.
void SetAddOnTextMode(const CLabelObject& o, CBarcodeGenerator& g, int32_t symbology) {
  switch (symbology) {
    case kSymISBN:
    case kSymISSN:
      g.SetAddOnTextMode(TextBelowBars(o) ? 1 : 0);
      break;
    case kSymEAN8:
    case kSymEAN13:
    case kSymUPCA:
    case kSymUPCE:
      g.SetAddOnTextMode(TextBelowBars(o) ? 3 : 5);
      break;
    default:
      break;
  }
}

}  // namespace

void ApplyDataOptions(CLabelObject& o) { SetDataOptions(o, o.generator, static_cast<int32_t>(o.symbology)); }

void ApplySymbolSettings(CLabelObject& o) { SetSymbolSettings(o, o.generator, static_cast<int32_t>(o.symbology)); }

void ConfigureGenerator(const CLabelObject& o, CBarcodeGenerator& g, int32_t symbology) {
  SetDataOptions(o, g, symbology);
  SetSymbolSettings(o, g, symbology);
  SetAddOnTextMode(o, g, symbology);
}

}  // namespace zt
