// An EAN or UPC symbol followed by a two- or five-digit add-on, drawn and measured as one barcode.
#pragma once

#include <memory>
#include <string_view>

#include "barcode/barcode_encoder.h"

class CEANUPCAddOnEncoder : public CBarcodeEncoder {
 public:
  ~CEANUPCAddOnEncoder() override;

  void SetISBNType(int32_t type);
  int32_t GetISBNType() const { return m_nISBNType; }
  void SetISBNInputFormat(int32_t format) { m_nISBNInputFormat = format; }
  int32_t GetISBNInputFormat() const { return m_nISBNInputFormat; }
  void SetISSNInputFormat(int32_t format) { m_nISSNInputFormat = format; }
  int32_t GetISSNInputFormat() const { return m_nISSNInputFormat; }
  void SetUPCEInputFormat(int32_t format) { m_nUPCEInputFormat = format; }
  int32_t GetUPCEInputFormat() const { return m_nUPCEInputFormat; }

  // Drawing set-up: the common values, then the main symbol type (0 EAN-13, 1 ISBN, 2 ISSN, 3 UPC-A,
  // 4 UPC-E, 5 EAN-8), the add-on kind (0 two digits, 1 five) and the add-on text mode (0-5).
  void Setup(EncoderSetup setup, int32_t mainSymbolType, int32_t addOnKind, int32_t addOnTextMode);
  // Data-only set-up: builds no parts, so only the verdict and the check digit may follow.
  using CBarcodeEncoder::SetData;
  void SetData(std::string data, int32_t mainSymbolType, int32_t addOnKind);

  void Draw() override;
  void DrawBars() override {}
  int32_t GetSymbolWidth() override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string&) override { return 0; }
  // The main symbol's check digit: the main encoder's once built, else that of the data the pair carries.
  int32_t CalcCheckDigit() override;
  // Main symbol and add-on read together: every digit of both, or why the data cannot be carried.
  zt::DataVerdict CheckData() override;
  // The pair prints when both its parts do.
  std::string CheckPrintSize() override;

  // The parts (none before the drawing set-up), for measuring and tests.
  CBarcodeEncoder* GetMainEncoder() const { return m_pMain.get(); }
  CBarcodeEncoder* GetAddOnEncoder() const { return m_pAddOn.get(); }
  const BarcodeDrawParams& GetMainParams() const { return m_mainParams; }
  const BarcodeDrawParams& GetAddOnParams() const { return m_addOnParams; }
  int32_t GetMainSymbolType() const { return m_nMainSymbolType; }
  int32_t GetAddOnKind() const { return m_nAddOnKind; }

 private:
  bool HasValidMainType() const;
  zt::DataVerdict ReadData(std::string_view data) const;
  void PrepareMainParams(const BarcodeDrawParams& caller);
  // The caller's record with the fields an add-on never uses forced off, in the given bounds and placement.
  void PrepareAddOnParams(const BarcodeDrawParams& caller, const zt::RectL& bounds, int32_t placement);
  void PlaceAddOn(const BarcodeDrawParams& caller);
  static int32_t MeasureLineHeight(const BarcodeDrawParams& caller);
  // The main symbol of the set-up's data (the main's part of the pair's data), always with its check digit.
  std::unique_ptr<CBarcodeEncoder> BuildMain(EncoderSetup setup);

  std::unique_ptr<CBarcodeEncoder> m_pMain;
  std::unique_ptr<CBarcodeEncoder> m_pAddOn;
  BarcodeDrawParams m_addOnParams;
  BarcodeDrawParams m_mainParams;
  int32_t m_nISBNType = 0;
  int32_t m_nMainSymbolType = 0;
  int32_t m_nAddOnKind = 0;
  int32_t m_bOwnsParts = 0;
  int32_t m_nAddOnTextMode = 0;
  int32_t m_nISBNInputFormat = 0;
  int32_t m_nISSNInputFormat = 0;
  int32_t m_nUPCEInputFormat = 0;
};
