// Book, printed-music and serial numbers drawn as EAN-13 symbols (prefixes 978/979 and 977) with the
// number's own notation on a second text line.
#pragma once

#include "barcode/linear/ean_upc.h"

class CISBNEncoder : public CEAN13Encoder {
 public:
  // Types: 0 ISBN-10 text, 1 ISBN-13 text, 2 ISMN "M " with spaces, 3 ISMN "M-" with hyphens.
  CISBNEncoder();
  void SetInputFormat(int32_t format) { m_nInputFormat = format; }
  int32_t GetInputFormat() const { return m_nInputFormat; }
  void SetISBNType(int32_t type) { m_nISBNType = type; }
  int32_t GetISBNType() const { return m_nISBNType; }

  // The common set-up, then one more text line off the bars for the book-number text.
  void Setup(int32_t checkDigit, std::string data, double moduleWidth, double barHeight, void* deviceContext,
             int32_t originX, int32_t originY, double ratio, BarcodeDrawParams* params);
  std::string GetTopText() override;
  std::string ValidateData(std::string& data, int32_t strict) override;

 private:
  int32_t m_nInputFormat = 0;
  int32_t m_nISBNType = 0;
};

class CISSNEncoder : public CEAN13Encoder {
 public:
  CISSNEncoder();
  void SetInputFormat(int32_t format) { m_nInputFormat = format; }
  int32_t GetInputFormat() const { return m_nInputFormat; }

  void Setup(int32_t checkDigit, std::string data, double moduleWidth, double barHeight, void* deviceContext,
             int32_t originX, int32_t originY, double ratio, BarcodeDrawParams* params);
  std::string GetTopText() override;
  std::string ValidateData(std::string& data, int32_t strict) override;

 private:
  int32_t m_nInputFormat = 0;
};
