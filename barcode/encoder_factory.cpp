// The two factories of CBarcodeGenerator share one table of builds, indexed by symbology id: each entry makes
// the encoder with the options of its symbology and gives it either the full set-up or the data alone. An id
// outside the table or with a null entry builds nothing, and every operation gives its neutral result.
#include "barcode/encoder_factory.h"

#include <array>
#include <memory>
#include <string>

#include "barcode/barcode_encoder.h"
#include "barcode/barcode_generator.h"
#include "barcode/gs1/auspost.h"
#include "barcode/gs1/gs1_128.h"
#include "barcode/gs1/postnet.h"
#include "barcode/gs1/royal_mail.h"
#include "barcode/gs1/rss14.h"
#include "barcode/gs1/rss_expanded.h"
#include "barcode/gs1/rss_limited.h"
#include "barcode/gs1/usps_onecode.h"
#include "barcode/linear/codabar.h"
#include "barcode/linear/code128.h"
#include "barcode/linear/code39.h"
#include "barcode/linear/code93.h"
#include "barcode/linear/ean_upc.h"
#include "barcode/linear/ean_upc_addon.h"
#include "barcode/linear/ean_upc_book.h"
#include "barcode/linear/ean_upc_composite.h"
#include "barcode/linear/ean_upc_composite_rules.h"
#include "barcode/linear/ean_upc_upce.h"
#include "barcode/linear/msi.h"
#include "barcode/linear/two_of_five.h"
#include "barcode/matrix/datamatrix_encoder.h"
#include "barcode/matrix/micro_qr_encoder.h"
#include "barcode/matrix/micropdf417_encoder.h"
#include "barcode/matrix/pdf417_encoder.h"
#include "barcode/matrix/qr_encoder.h"
#include "barcode/symbology_table.h"

using namespace zt;

// Run uses this to decide whose text format is emptied. kSymUPCExt2 and kSymUPCExt5 are not in the
// list and keep theirs.
bool IsEanUpcFamily(int32_t id) {
  switch (id) {
    case kSymEAN13:
    case kSymUPCA:
    case kSymISSN:
    case kSymISBN:
    case kSymUPCE:
    case kSymEAN8:
      return true;
    default:
      return false;
  }
}

// One build, made as a temporary by CreateEncoder or CreateDataEncoder. Run picks a step from the
// table by symbology id, and the step puts a new encoder into the generator's slot and hands it
// its options. The render flag chooses between the full set-up and the data alone. The copies of
// the data end with the build, while the encoder stays with the generator.
class CBarcodeGenerator::EncoderBuild {
 public:
  // The data and the record are taken once, before the encoder exists.
  EncoderBuild(CBarcodeGenerator& generator, bool forDrawing)
      : g(generator),
        render(forDrawing),
        data(generator.m_data.Utf8()),
        units(generator.m_data),
        params(render ? generator.PrepareBuildParams() : nullptr) {}

  void Run(int32_t id);

 private:
  using Step = void (*)(EncoderBuild&);

  // The new encoder goes into the slot before its set-up, so the generator deletes it whatever happens next.
  template <class T>
  T& Emplace() {
    auto encoder = std::make_unique<T>();
    // Taken before the move, which empties the local pointer; the encoder itself stays where it
    // is, so the reference holds.
    T& ref = *encoder;
    g.m_pEncoder.p = std::move(encoder);
    return ref;
  }

  // Check digit and ratio are arguments because the steps differ in them; the other settings are
  // the same for every drawing build.
  EncoderSetup Common(int32_t checkDigit, double ratio) const {
    return EncoderSetup{.checkDigit = checkDigit,
                        .data = data,
                        .moduleWidth = g.m_dModuleWidth,
                        .barHeight = g.m_dBarHeight,
                        .originX = g.m_nPositionX,
                        .originY = g.m_nPositionY,
                        .ratio = ratio,
                        .params = params,
                        .units = units};
  }
  EncoderSetup Common(int32_t checkDigit) const { return Common(checkDigit, g.m_dRatio); }

  // A symbology without options of its own.
  template <class T>
  void Finish(T& encoder, int32_t checkDigit) {
    // T needs a Setup that takes the common record alone, besides SetData and SetCheckDigit. In a
    // drawing build the check digit travels inside that record.
    if (render) {
      encoder.Setup(Common(checkDigit));
    } else {
      encoder.SetData(data);
      // What a symbol carries depends on whether it adds a check character.
      encoder.SetCheckDigit(checkDigit);
    }
  }
  // Code 128 always draws its check symbol.
  void FinishCode128(CCode128Encoder& encoder, int32_t codeSet) {
    if (render)
      encoder.Setup(Common(1), codeSet);
    else
      encoder.SetData(data, codeSet);
  }
  // Callers with an input format give it to the pair first. The add-on's text mode is passed for
  // drawing alone.
  void FinishPair(CEANUPCAddOnEncoder& pair, int32_t mainType) {
    if (render)
      pair.Setup(Common(1), mainType, g.m_nAddOn, g.m_nAddOnTextMode);
    else
      pair.SetData(data, mainType, g.m_nAddOn);
  }

  // The check digit is a template argument, so an instance is a plain function that fits the
  // table's Step pointer. A setting of the generator is known only at run time and is read inside
  // the step, as in WithCheckFlag.
  template <class T, int32_t checkDigit>
  static void Fixed(EncoderBuild& b) {
    b.Finish(b.Emplace<T>(), checkDigit);
  }
  template <class T>
  static void WithCheckFlag(EncoderBuild& b) {
    b.Finish(b.Emplace<T>(), b.g.m_bCheckDigit);
  }

  template <int32_t codeSet>
  static void Code128(EncoderBuild& b) {
    b.FinishCode128(b.Emplace<CCode128Encoder>(), codeSet);
  }
  static void HIBC(EncoderBuild& b) {
    auto& hibc = b.Emplace<CCode128Encoder>();
    // Both options are set before FinishCode128, so they are in place when the data arrives.
    hibc.SetHIBC(1);
    hibc.SetHIBCCheck(b.g.m_bHIBCCheck);
    b.FinishCode128(hibc, code128::kSetAuto);
  }
  static void Code39ASCII(EncoderBuild& b) {
    auto& ascii = b.Emplace<CCode39ASCIIEncoder>();
    ascii.SetTrioptic(b.g.m_bTrioptic);
    b.Finish(ascii, b.g.m_bCheckDigit);
  }
  // Code 93 carries its check characters in any case, so the data-only branch passes no check
  // digit.
  static void Code93(EncoderBuild& b) {
    auto& code93 = b.Emplace<CCode93Encoder>();
    // Whole-module elements only: the generator's ratio does not apply.
    if (b.render)
      code93.Setup(b.Common(1, 1.0));
    else
      code93.SetData(b.data);
  }
  static void I2OF5(EncoderBuild& b) {
    auto& i2of5 = b.Emplace<CI2OF5Encoder>();
    // Without drawing, the data and the check flag are enough; the circular form, bearer bars and
    // quiet zone go with the set-up below.
    if (!b.render) {
      i2of5.SetData(b.data);
      i2of5.SetCheckDigit(b.g.m_bCheckDigit);
      return;
    }
    i2of5.SetCircular(b.g.m_bCircular);
    // The aperture travels in the record, so it is written before Setup receives that. A circular
    // value other than 1 gives 0.0, which also replaces whatever the record held.
    if (b.params) b.params->dotAperture = b.g.m_bCircular == 1 ? b.g.m_dAperture : 0.0;
    i2of5.Setup(b.Common(b.g.m_bCheckDigit), b.g.m_nBearerBarType, b.g.m_nBearerBarThickness, b.g.m_nQuietZone);
  }

  // With an add-on, one pair encoder takes both symbols and mainType names the main one; otherwise
  // T is built alone with its check digit on. ISSN, ISBN and UPCE make the same choice in steps of
  // their own because they have input formats to pass.
  template <class T, int32_t mainType>
  static void EanUpc(EncoderBuild& b) {
    if (HasAddOn(b.g.m_nAddOn))
      b.FinishPair(b.Emplace<CEANUPCAddOnEncoder>(), mainType);
    else
      b.Finish(b.Emplace<T>(), 1);
  }
  static void ISSN(EncoderBuild& b) {
    if (HasAddOn(b.g.m_nAddOn)) {
      auto& pair = b.Emplace<CEANUPCAddOnEncoder>();
      pair.SetISSNInputFormat(b.g.m_nISSNInputFormat);
      b.FinishPair(pair, eanupc::kMainISSN);
    } else {
      auto& issn = b.Emplace<CISSNEncoder>();
      issn.SetInputFormat(b.g.m_nISSNInputFormat);
      b.Finish(issn, 1);
    }
  }
  // The input format and the ISBN type go to whichever encoder is built, before its data, so a new
  // option has to be set in both branches.
  static void ISBN(EncoderBuild& b) {
    if (HasAddOn(b.g.m_nAddOn)) {
      auto& pair = b.Emplace<CEANUPCAddOnEncoder>();
      pair.SetISBNInputFormat(b.g.m_nISBNInputFormat);
      pair.SetISBNType(b.g.m_nISBNType);
      b.FinishPair(pair, eanupc::kMainISBN);
    } else {
      auto& isbn = b.Emplace<CISBNEncoder>();
      isbn.SetInputFormat(b.g.m_nISBNInputFormat);
      isbn.SetISBNType(b.g.m_nISBNType);
      b.Finish(isbn, 1);
    }
  }
  static void UPCE(EncoderBuild& b) {
    if (HasAddOn(b.g.m_nAddOn)) {
      auto& pair = b.Emplace<CEANUPCAddOnEncoder>();
      pair.SetUPCEInputFormat(b.g.m_nUPCEInputFormat);
      b.FinishPair(pair, eanupc::kMainUPCE);
    } else {
      auto& upce = b.Emplace<CUPCEEncoder>();
      upce.SetInputFormat(b.g.m_nUPCEInputFormat);
      b.Finish(upce, 1);
    }
  }

  static void GS1_128(EncoderBuild& b) {
    auto& gs1 = b.Emplace<CUCCEAN128Encoder>();
    gs1.SetOption(b.g.m_bStrictGS1);
    gs1.SetSegmentFlags(b.g.m_segmentFlags.data());
    // The data chooses its own code sets.
    if (b.render)
      gs1.Setup(b.Common(1), code128::kSetAuto);
    else
      gs1.SetData(b.data, code128::kSetAuto);
  }

  // Both QR symbologies share this step, as their Setup takes the same arguments. Version, error
  // level and mask are passed for drawing alone.
  template <class T>
  static void QRFamily(EncoderBuild& b) {
    auto& qr = b.Emplace<T>();
    if (b.render)
      qr.Setup(b.Common(0), b.g.m_nQRVersion, b.g.m_chQRErrorLevel, b.g.m_nQRMask);
    else
      qr.SetData(b.data);
  }
  static void DataMatrix(EncoderBuild& b) {
    auto& dm = b.Emplace<CDataMatrixEncoder>();
    if (b.render)
      dm.Setup(b.Common(0), b.g.m_nDataMatrixShape, b.g.m_nDataMatrixFunctionCode);
    else
      dm.SetData(b.data);
  }
  // Passing addresses makes the columns and error level both input and output: the next build
  // starts from what this one wrote. MicroPDF417 reads the same m_nColumns.
  static void PDF417(EncoderBuild& b) {
    auto& pdf = b.Emplace<CPDF417Encoder>();
    // The symbol writes the columns and error level it chose back into the settings.
    if (b.render)
      pdf.Setup(b.Common(0), b.g.m_nRowHeight, &b.g.m_nColumns, &b.g.m_nErrorCorrectionLevel, b.g.m_bTruncated);
    else
      pdf.SetData(b.data);
  }
  static void MicroPDF417(EncoderBuild& b) {
    auto& micro = b.Emplace<CMicroPDF417Encoder>();
    if (!b.render) {
      micro.SetData(b.data);
      return;
    }
    // Set beforehand, as this Setup takes the common record alone.
    micro.SetRowHeight(b.g.m_nRowHeight);
    micro.SetRows(b.g.m_nRows);
    micro.SetColumns(b.g.m_nColumns);
    micro.Setup(b.Common(0));
  }

  // The input formats are given after the set-up: a stretched symbol is measured with the default format.
  template <int32_t variant>
  static void DataBar14(EncoderBuild& b) {
    auto& bar = b.Emplace<CRSS14Encoder>();
    if (b.render)
      bar.Setup(b.Common(0), variant);
    else
      bar.SetData(b.data);
    // Stands after both branches, so a data-only build gets the format as well.
    bar.SetInputFormat(b.g.m_nDataBar14InputFormat);
  }
  static void DataBarLimited(EncoderBuild& b) {
    auto& bar = b.Emplace<CRSS14LimitedEncoder>();
    // As in DataBar14, the format follows the set-up; moving it up would change how a stretched
    // symbol is measured.
    b.Finish(bar, 0);
    bar.SetInputFormat(b.g.m_nDataBarLimitedInputFormat);
  }
  static void AusPost(EncoderBuild& b) {
    auto& auspost = b.Emplace<CAusPostEncoder>();
    auspost.SetFormat(b.g.m_nAusPostFormat);
    b.Finish(auspost, 1);
  }

  // Evaluated at compile time. The empty braces leave an id without a line here null, and Run
  // builds nothing for it, so a new symbology needs its entry. An index beyond the array fails to
  // compile.
  static constexpr std::array<Step, kSymbologyCount> MakeTable() {
    std::array<Step, kSymbologyCount> t{};
    t[kSymCode128] = &Code128<code128::kSetAuto>;
    t[kSymCode128A] = &Code128<code128::kSetA>;
    t[kSymCode128B] = &Code128<code128::kSetB>;
    t[kSymCode128C] = &Code128<code128::kSetC>;
    t[kSymHIBC] = &HIBC;
    t[kSymCode39] = &WithCheckFlag<CCode39Encoder>;
    t[kSymCode39ASCII] = &Code39ASCII;
    t[kSymCode93] = &Code93;
    t[kSymCodabar] = &Fixed<CCodabarEncoder, 0>;
    t[kSymI2OF5] = &I2OF5;
    t[kSymS2OF5] = &WithCheckFlag<CS2OF5Encoder>;
    t[kSymMSI] = &Fixed<CMSIEncoder, 1>;
    t[kSymEAN13] = &EanUpc<CEAN13Encoder, eanupc::kMainEAN13>;
    t[kSymUPCA] = &EanUpc<CUPCAEncoder, eanupc::kMainUPCA>;
    t[kSymISSN] = &ISSN;
    t[kSymISBN] = &ISBN;
    t[kSymUPCE] = &UPCE;
    // There is no add-on choice for these two: m_nAddOn has no effect on them.
    t[kSymUPCExt2] = &Fixed<CUPCExt2Encoder, 0>;
    t[kSymUPCExt5] = &Fixed<CUPCExt5Encoder, 0>;
    t[kSymEAN8] = &EanUpc<CEAN8Encoder, eanupc::kMainEAN8>;
    t[kSymGS1_128] = &GS1_128;
    t[kSymQRCode] = &QRFamily<CQRCodeEncoder>;
    t[kSymMicroQR] = &QRFamily<CMicroQREncoder>;
    t[kSymDataMatrix] = &DataMatrix;
    t[kSymPDF417] = &PDF417;
    t[kSymMicroPDF417] = &MicroPDF417;
    // One encoder class serves the four variants; the template argument is what its Setup gets.
    t[kSymDataBar14] = &DataBar14<CRSS14Encoder::kOmnidirectional>;
    t[kSymDataBarTruncated] = &DataBar14<CRSS14Encoder::kTruncated>;
    t[kSymDataBarStacked] = &DataBar14<CRSS14Encoder::kStacked>;
    t[kSymDataBarStackedOmni] = &DataBar14<CRSS14Encoder::kStackedOmnidirectional>;
    t[kSymDataBarLimited] = &DataBarLimited;
    t[kSymDataBarExpanded] = &Fixed<CRSS14ExpandedEncoder, 0>;
    t[kSymPostnet] = &Fixed<CPostnetEncoder, 1>;
    t[kSymAusPost] = &AusPost;
    t[kSymRoyalMail] = &Fixed<CRoyalMailEncoder, 1>;
    t[kSymUSPSOneCode] = &Fixed<CUSPSOneCodeEncoder, 1>;
    return t;
  }

  CBarcodeGenerator& g;
  // Declared before params because members are initialised in declaration order and the
  // initialiser of params reads render.
  const bool render;
  // The data's letters as UTF-8 for the encoders of text; the units for those that take them.
  const std::string data;
  const zt::BarcodeData units;
  BarcodeDrawParams* const params;  // null for a data-only build
};

void CBarcodeGenerator::EncoderBuild::Run(int32_t id) {
  static constexpr auto kTable = MakeTable();
  if (IsSymbologyId(id) && kTable[id]) kTable[id](*this);
  // An empty slot means that no step ran, which holds because both callers empty it before the
  // build.
  if (!g.m_pEncoder) return;
  // A drawing build has already passed the units in its EncoderSetup.
  if (!render) g.m_pEncoder.get()->SetUnits(units);
  // These symbologies lay out their own text.
  if (IsEanUpcFamily(id)) g.m_strTextFormat.clear();
  // For the EAN/UPC family the generator's own setting was just emptied, not a copy, so the format
  // stays gone for later builds until it is set again.
  g.m_pEncoder.get()->SetTextFormat(g.m_strTextFormat);
}

void CBarcodeGenerator::CreateEncoder(int32_t id) {
  // The build prepares the record again, which the kept symbol's encoder refers to.
  DropSymbol();
  // Emptied first, so an id that builds nothing leaves no encoder of the former symbology behind.
  m_pEncoder.reset();
  EncoderBuild(*this, true).Run(id);
}

// Unlike CreateEncoder, this does not drop the kept symbol: a data-only build leaves the record
// alone, so what that symbol's encoder refers to is not prepared anew.
void CBarcodeGenerator::CreateDataEncoder(int32_t id) {
  m_pEncoder.reset();
  EncoderBuild(*this, false).Run(id);
}
