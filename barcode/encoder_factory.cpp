// The two factories of CBarcodeGenerator: one case per symbology id in each. A family adds its ids here
// when its encoder class exists; until then an id builds nothing and every operation gives its neutral
// result.
#include "barcode/encoder_factory.h"

#include "barcode/barcode_encoder.h"
#include "barcode/barcode_generator.h"
#include "barcode/gs1/gs1_128.h"
#include "barcode/gs1/rss14.h"
#include "barcode/gs1/rss_expanded.h"
#include "barcode/gs1/rss_limited.h"
#include "barcode/linear/codabar.h"
#include "barcode/linear/code128.h"
#include "barcode/linear/code39.h"
#include "barcode/linear/code93.h"
#include "barcode/linear/ean_upc_factory.h"
#include "barcode/linear/msi.h"
#include "barcode/linear/two_of_five.h"
#include "barcode/matrix/micro_qr_encoder.h"
#include "barcode/matrix/micropdf417_encoder.h"
#include "barcode/matrix/pdf417_encoder.h"
#include "barcode/matrix/qr_encoder.h"
#include "barcode/matrix/datamatrix_encoder.h"
#include "barcode/symbology_table.h"

using namespace zt;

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

// The new encoder goes into the slot before its set-up, so the generator deletes it whatever happens next.
template <class T>
T& CBarcodeGenerator::EmplaceEncoder() {
  auto encoder = std::make_unique<T>();
  T& ref = *encoder;
  m_pEncoder.p = std::move(encoder);
  return ref;
}

void CBarcodeGenerator::HandOverTextFormat(int32_t id) {
  if (!m_pEncoder) return;
  if (IsEanUpcFamily(id)) m_strTextFormat.clear();
  m_pEncoder.get()->SetTextFormat(m_strTextFormat);
}

void CBarcodeGenerator::CreateEncoder(int32_t id) {
  m_pEncoder.reset();
  const std::string data = m_strData;
  BarcodeDrawParams* params = PrepareBuildParams();
  switch (id) {
    case kSymCode128:
      EmplaceEncoder<CCode128Encoder>().Setup(1, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX,
                                              m_nPositionY, m_dRatio, code128::kSetAuto, params);
      break;
    case kSymCode128A:
      EmplaceEncoder<CCode128Encoder>().Setup(1, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX,
                                              m_nPositionY, m_dRatio, code128::kSetA, params);
      break;
    case kSymCode128B:
      EmplaceEncoder<CCode128Encoder>().Setup(1, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX,
                                              m_nPositionY, m_dRatio, code128::kSetB, params);
      break;
    case kSymCode128C:
      EmplaceEncoder<CCode128Encoder>().Setup(1, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX,
                                              m_nPositionY, m_dRatio, code128::kSetC, params);
      break;
    case kSymHIBC: {
      auto& hibc = EmplaceEncoder<CCode128Encoder>();
      hibc.SetHIBC(1);
      hibc.SetHIBCCheck(m_bHIBCCheck);
      hibc.Setup(1, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX, m_nPositionY, m_dRatio,
                 code128::kSetAuto, params);
      break;
    }
    case kSymCode39:
      EmplaceEncoder<CCode39Encoder>().Setup(m_bCheckDigit, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX,
                                             m_nPositionY, m_dRatio, params);
      break;
    case kSymCode39ASCII: {
      auto& ascii = EmplaceEncoder<CCode39ASCIIEncoder>();
      ascii.SetTrioptic(m_bTrioptic);
      ascii.Setup(m_bCheckDigit, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX, m_nPositionY, m_dRatio,
                  params);
      break;
    }
    case kSymCode93:
      // Code 93 has whole-module elements only: the generator's ratio is not used.
      EmplaceEncoder<CCode93Encoder>().Setup(1, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX,
                                             m_nPositionY, 1.0, params);
      break;
    case kSymCodabar:
      EmplaceEncoder<CCodabarEncoder>().Setup(0, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX,
                                              m_nPositionY, m_dRatio, params);
      break;
    case kSymI2OF5: {
      auto& i2of5 = EmplaceEncoder<CI2OF5Encoder>();
      i2of5.SetCircular(m_bCircular);
      if (params) params->dotAperture = m_bCircular == 1 ? m_dAperture : 0.0;
      i2of5.Setup(m_bCheckDigit, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX, m_nPositionY, m_dRatio,
                  params, m_nBearerBarType, m_nBearerBarThickness, m_nQuietZone);
      break;
    }
    case kSymS2OF5:
      EmplaceEncoder<CS2OF5Encoder>().Setup(m_bCheckDigit, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX,
                                            m_nPositionY, m_dRatio, params);
      break;
    case kSymMSI:
      EmplaceEncoder<CMSIEncoder>().Setup(1, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX, m_nPositionY,
                                          m_dRatio, params);
      break;
    case kSymEAN13:
      if (HasAddOnPair(*this))
        SetupAddOnPair(EmplaceEncoder<CEANUPCAddOnEncoder>(), *this, data, params, eanupc::kMainEAN13);
      else
        SetupEanUpc(EmplaceEncoder<CEAN13Encoder>(), *this, 1, data, params);
      break;
    case kSymUPCA:
      if (HasAddOnPair(*this))
        SetupAddOnPair(EmplaceEncoder<CEANUPCAddOnEncoder>(), *this, data, params, eanupc::kMainUPCA);
      else
        SetupEanUpc(EmplaceEncoder<CUPCAEncoder>(), *this, 1, data, params);
      break;
    case kSymISSN:
      if (HasAddOnPair(*this)) {
        auto& pair = EmplaceEncoder<CEANUPCAddOnEncoder>();
        pair.SetISSNInputFormat(m_nISSNInputFormat);
        SetupAddOnPair(pair, *this, data, params, eanupc::kMainISSN);
      } else {
        auto& issn = EmplaceEncoder<CISSNEncoder>();
        issn.SetInputFormat(m_nISSNInputFormat);
        SetupEanUpc(issn, *this, 1, data, params);
      }
      break;
    case kSymISBN:
      if (HasAddOnPair(*this)) {
        auto& pair = EmplaceEncoder<CEANUPCAddOnEncoder>();
        pair.SetISBNInputFormat(m_nISBNInputFormat);
        pair.SetISBNType(m_nISBNType);
        SetupAddOnPair(pair, *this, data, params, eanupc::kMainISBN);
      } else {
        auto& isbn = EmplaceEncoder<CISBNEncoder>();
        isbn.SetInputFormat(m_nISBNInputFormat);
        isbn.SetISBNType(m_nISBNType);
        SetupEanUpc(isbn, *this, 1, data, params);
      }
      break;
    case kSymUPCE:
      if (HasAddOnPair(*this)) {
        auto& pair = EmplaceEncoder<CEANUPCAddOnEncoder>();
        pair.SetUPCEInputFormat(m_nUPCEInputFormat);
        SetupAddOnPair(pair, *this, data, params, eanupc::kMainUPCE);
      } else {
        auto& upce = EmplaceEncoder<CUPCEEncoder>();
        upce.SetInputFormat(m_nUPCEInputFormat);
        SetupEanUpc(upce, *this, 1, data, params);
      }
      break;
    case kSymUPCExt2:
      SetupEanUpc(EmplaceEncoder<CUPCExt2Encoder>(), *this, 0, data, params);
      break;
    case kSymUPCExt5:
      SetupEanUpc(EmplaceEncoder<CUPCExt5Encoder>(), *this, 0, data, params);
      break;
    case kSymEAN8:
      if (HasAddOnPair(*this))
        SetupAddOnPair(EmplaceEncoder<CEANUPCAddOnEncoder>(), *this, data, params, eanupc::kMainEAN8);
      else
        SetupEanUpc(EmplaceEncoder<CEAN8Encoder>(), *this, 1, data, params);
      break;
    case kSymGS1_128: {
      auto& encoder = EmplaceEncoder<CUCCEAN128Encoder>();
      encoder.SetOption(m_bStrictGS1);
      encoder.SetSegmentFlags(m_segmentFlags.data());
      encoder.Setup(1, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX, m_nPositionY, m_dRatio, 2, params);
      break;
    }
    case kSymQRCode:
      EmplaceEncoder<CQRCodeEncoder>().Setup(0, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX, m_nPositionY,
                                             m_dRatio, params, m_nQRVersion, m_chQRErrorLevel, m_nQRMask);
      break;
    case kSymMicroQR:
      EmplaceEncoder<CMicroQREncoder>().Setup(0, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX,
                                              m_nPositionY, m_dRatio, params, m_nQRVersion, m_chQRErrorLevel,
                                              m_nQRMask);
      break;
    case kSymDataMatrix:
      EmplaceEncoder<CDataMatrixEncoder>().Setup(0, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX,
                                                 m_nPositionY, m_dRatio, params, m_nDataMatrixShape,
                                                 m_nDataMatrixFunctionCode);
      break;
    case kSymPDF417:
      EmplaceEncoder<CPDF417Encoder>().Setup(0, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX, m_nPositionY,
                                             m_dRatio, params, m_nRowHeight, &m_nColumns, &m_nErrorCorrectionLevel,
                                             m_bTruncated);
      break;
    case kSymMicroPDF417: {
      auto& encoder = EmplaceEncoder<CMicroPDF417Encoder>();
      encoder.SetRowHeight(m_nRowHeight);
      encoder.SetRows(m_nRows);
      encoder.SetColumns(m_nColumns);
      encoder.Setup(0, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX, m_nPositionY, m_dRatio, params);
      break;
    }
    case kSymDataBar14: {
      CRSS14Encoder& e = EmplaceEncoder<CRSS14Encoder>();
      e.Setup(0, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX, m_nPositionY, m_dRatio, params);
      e.SetInputFormat(m_nDataBar14InputFormat);
      break;
    }
    case kSymDataBarTruncated:
    case kSymDataBarStacked:
    case kSymDataBarStackedOmni: {
      CRSS14Encoder& e = EmplaceEncoder<CRSS14Encoder>();
      e.Setup(0, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX, m_nPositionY, m_dRatio, params,
              id - kSymDataBar14);
      e.SetInputFormat(m_nDataBar14InputFormat);
      break;
    }
    case kSymDataBarLimited: {
      CRSS14LimitedEncoder& e = EmplaceEncoder<CRSS14LimitedEncoder>();
      e.Setup(0, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX, m_nPositionY, m_dRatio, params);
      e.SetInputFormat(m_nDataBarLimitedInputFormat);
      break;
    }
    case kSymDataBarExpanded:
      EmplaceEncoder<CRSS14ExpandedEncoder>().Setup(0, data, m_dModuleWidth, m_dBarHeight, m_hDC, m_nPositionX,
                                                    m_nPositionY, m_dRatio, params);
      break;
    default:
      // An id outside 0..35 (from a damaged file) or one whose encoder is not built: no encoder.
      break;
  }
  HandOverTextFormat(id);
}

void CBarcodeGenerator::CreateDataEncoder(int32_t id) {
  m_pEncoder.reset();
  const std::string data = m_strData;
  switch (id) {
    case kSymCode128:
      EmplaceEncoder<CCode128Encoder>().SetData(data, code128::kSetAuto);
      break;
    case kSymCode128A:
      EmplaceEncoder<CCode128Encoder>().SetData(data, code128::kSetA);
      break;
    case kSymCode128B:
      EmplaceEncoder<CCode128Encoder>().SetData(data, code128::kSetB);
      break;
    case kSymCode128C:
      EmplaceEncoder<CCode128Encoder>().SetData(data, code128::kSetC);
      break;
    case kSymHIBC: {
      auto& hibc = EmplaceEncoder<CCode128Encoder>();
      hibc.SetHIBC(1);
      hibc.SetHIBCCheck(m_bHIBCCheck);
      hibc.SetData(data, code128::kSetAuto);
      break;
    }
    case kSymCode39:
      EmplaceEncoder<CCode39Encoder>().SetData(data);
      break;
    case kSymCode39ASCII: {
      auto& ascii = EmplaceEncoder<CCode39ASCIIEncoder>();
      ascii.SetTrioptic(m_bTrioptic);
      ascii.SetData(data);
      break;
    }
    case kSymCode93:
      EmplaceEncoder<CCode93Encoder>().SetData(data);
      break;
    case kSymCodabar:
      EmplaceEncoder<CCodabarEncoder>().SetData(data);
      break;
    case kSymI2OF5: {
      auto& i2of5 = EmplaceEncoder<CI2OF5Encoder>();
      i2of5.SetData(data);
      i2of5.SetCheckDigit(m_bCheckDigit);
      break;
    }
    case kSymS2OF5:
      EmplaceEncoder<CS2OF5Encoder>().SetData(data);
      break;
    case kSymMSI:
      EmplaceEncoder<CMSIEncoder>().SetData(data);
      break;
    case kSymEAN13:
      if (HasAddOnPair(*this))
        EmplaceEncoder<CEANUPCAddOnEncoder>().SetData(data, eanupc::kMainEAN13, m_nAddOn);
      else
        EmplaceEncoder<CEAN13Encoder>().SetData(data);
      break;
    case kSymUPCA:
      if (HasAddOnPair(*this))
        EmplaceEncoder<CEANUPCAddOnEncoder>().SetData(data, eanupc::kMainUPCA, m_nAddOn);
      else
        EmplaceEncoder<CUPCAEncoder>().SetData(data);
      break;
    case kSymISSN:
      if (HasAddOnPair(*this)) {
        auto& pair = EmplaceEncoder<CEANUPCAddOnEncoder>();
        pair.SetISSNInputFormat(m_nISSNInputFormat);
        pair.SetData(data, eanupc::kMainISSN, m_nAddOn);
      } else {
        auto& issn = EmplaceEncoder<CISSNEncoder>();
        issn.SetInputFormat(m_nISSNInputFormat);
        issn.SetData(data);
      }
      break;
    case kSymISBN:
      if (HasAddOnPair(*this)) {
        auto& pair = EmplaceEncoder<CEANUPCAddOnEncoder>();
        pair.SetISBNInputFormat(m_nISBNInputFormat);
        pair.SetISBNType(m_nISBNType);
        pair.SetData(data, eanupc::kMainISBN, m_nAddOn);
      } else {
        auto& isbn = EmplaceEncoder<CISBNEncoder>();
        isbn.SetISBNType(m_nISBNType);
        isbn.SetInputFormat(m_nISBNInputFormat);
        isbn.SetData(data);
      }
      break;
    case kSymUPCE:
      if (HasAddOnPair(*this)) {
        auto& pair = EmplaceEncoder<CEANUPCAddOnEncoder>();
        pair.SetUPCEInputFormat(m_nUPCEInputFormat);
        pair.SetData(data, eanupc::kMainUPCE, m_nAddOn);
      } else {
        auto& upce = EmplaceEncoder<CUPCEEncoder>();
        upce.SetInputFormat(m_nUPCEInputFormat);
        upce.SetData(data);
      }
      break;
    case kSymUPCExt2:
      EmplaceEncoder<CUPCExt2Encoder>().SetData(data);
      break;
    case kSymUPCExt5:
      EmplaceEncoder<CUPCExt5Encoder>().SetData(data);
      break;
    case kSymEAN8:
      if (HasAddOnPair(*this))
        EmplaceEncoder<CEANUPCAddOnEncoder>().SetData(data, eanupc::kMainEAN8, m_nAddOn);
      else
        EmplaceEncoder<CEAN8Encoder>().SetData(data);
      break;
    case kSymGS1_128: {
      auto& encoder = EmplaceEncoder<CUCCEAN128Encoder>();
      encoder.SetOption(m_bStrictGS1);
      encoder.SetSegmentFlags(m_segmentFlags.data());
      encoder.SetData(data, code128::kSetAuto);
      break;
    }
    case kSymQRCode:
      EmplaceEncoder<CQRCodeEncoder>().SetData(data);
      break;
    case kSymMicroQR:
      EmplaceEncoder<CMicroQREncoder>().SetData(data);
      break;
    case kSymDataMatrix:
      EmplaceEncoder<CDataMatrixEncoder>().SetData(data);
      break;
    case kSymPDF417:
      EmplaceEncoder<CPDF417Encoder>().SetData(data);
      break;
    case kSymMicroPDF417:
      EmplaceEncoder<CMicroPDF417Encoder>().SetData(data);
      break;
    case kSymDataBar14:
    case kSymDataBarTruncated:
    case kSymDataBarStacked:
    case kSymDataBarStackedOmni: {
      CRSS14Encoder& e = EmplaceEncoder<CRSS14Encoder>();
      e.SetData(data);
      e.SetInputFormat(m_nDataBar14InputFormat);
      break;
    }
    case kSymDataBarLimited: {
      CRSS14LimitedEncoder& e = EmplaceEncoder<CRSS14LimitedEncoder>();
      e.SetData(data);
      e.SetInputFormat(m_nDataBarLimitedInputFormat);
      break;
    }
    case kSymDataBarExpanded:
      EmplaceEncoder<CRSS14ExpandedEncoder>().SetData(data);
      break;
    default:
      break;
  }
  HandOverTextFormat(id);
}
