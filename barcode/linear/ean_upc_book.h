// Book, printed-music and serial numbers drawn as EAN-13 symbols (prefixes 978/979 and 977) with the
// number's own notation on a second text line.
#pragma once

#include "barcode/linear/ean_upc.h"

// What ISBN and ISSN share beyond EAN-13: the input format of their data and the set-up that reserves the
// second text line.
class CEAN13TopTextEncoder : public CEAN13Encoder {
 public:
  // 0: the data's first three characters stand for the prefix; 1: every digit of the data follows it.
  void SetInputFormat(int32_t format) { m_nInputFormat = format; }
  int32_t GetInputFormat() const { return m_nInputFormat; }

  // The common set-up, then one more text line off the bars for the number's own text.
  void Setup(EncoderSetup setup) { SetupWithTopTextLine(std::move(setup)); }

 protected:
  int32_t m_nInputFormat = 0;
};

class CISBNEncoder : public CEAN13TopTextEncoder {
 public:
  // Types: 0 ISBN-10 text, 1 ISBN-13 text, 2 ISMN "M " with spaces, 3 ISMN "M-" with hyphens.
  void SetISBNType(int32_t type) { m_nISBNType = type; }
  int32_t GetISBNType() const { return m_nISBNType; }

  std::string GetTopText() override;
  zt::DataVerdict ReadData(std::string_view data) const override;

 private:
  int32_t m_nISBNType = 0;
};

class CISSNEncoder : public CEAN13TopTextEncoder {
 public:
  std::string GetTopText() override;
  zt::DataVerdict ReadData(std::string_view data) const override;
};
