// The two factories of CBarcodeGenerator: one case per symbology id in each. A family adds its ids here
// when its encoder class exists; until then an id builds nothing and every operation gives its neutral
// result.
#include "barcode/encoder_factory.h"

#include "barcode/barcode_encoder.h"
#include "barcode/barcode_generator.h"
#include "barcode/linear/code128.h"
#include "barcode/matrix/micro_qr_encoder.h"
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
    case kSymQRCode:
      EmplaceEncoder<CQRCodeEncoder>().SetData(data);
      break;
    case kSymMicroQR:
      EmplaceEncoder<CMicroQREncoder>().SetData(data);
      break;
    case kSymDataMatrix:
      EmplaceEncoder<CDataMatrixEncoder>().SetData(data);
      break;
    default:
      break;
  }
  HandOverTextFormat(id);
}
