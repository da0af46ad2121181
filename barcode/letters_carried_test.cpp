/*
 * Checks which letters the symbologies carry, how text is converted to and from encoder data, and
 * that strict validation refuses an uncarried letter.
 */
#include "barcode/letters_carried.h"

#include <gtest/gtest.h>

#include "barcode/barcode_encoder.h"
#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"
#include "platform/core/text.h"

namespace zt {
namespace {

TEST(LettersCarried, EachSymbologyCarriesTheLettersOfItsEncodings) {
  // Ł and ź lie outside Windows-1252 while ó lies inside it, so the first letter refused is Ł;
  // Micro QR refuses it too, since CP932 lacks it.
  const std::string lodz = "\u0141\u00F3d\u017A";
  for (int32_t symbology = 0; symbology < kSymbologyCount; ++symbology) {
    const bool carries = symbology == kSymQRCode || symbology == kSymDataMatrix || symbology == kSymPDF417;
    const bool micro = symbology == kSymMicroQR;
    EXPECT_EQ(SymbologyCarriesAnyLetter(symbology), carries) << symbology;
    EXPECT_EQ(FirstUncarriedLetter(symbology, lodz), carries ? "" : "\u0141") << symbology;
    // Letters of Windows-1252, and the characters an escape of old was made of, are data as any other.
    EXPECT_EQ(FirstUncarriedLetter(symbology, "Caf\u00E9 \u0081" "141\u0081"), micro ? "\u00E9" : "") << symbology;
    EXPECT_EQ(FirstUncarriedLetter(symbology, "\u6570\u91CF\uFF1A12"), carries || micro ? "" : "\u6570") << symbology;
  }
}

TEST(LettersCarried, EncodersReadWindows1252BytesOrTheTextItself) {
  EXPECT_EQ(EncoderData(kSymCode128, "Caf\u00E9\u00D0\u0141"), "Caf\xE9\xD0");
  EXPECT_EQ(EncoderText(kSymCode128, "Caf\xE9\xD0"), "Caf\u00E9\u00D0");
  for (int32_t symbology : {kSymQRCode, kSymMicroQR, kSymDataMatrix, kSymPDF417}) {
    EXPECT_EQ(EncoderData(symbology, "\u4E2D\u00E9"), "\u4E2D\u00E9") << symbology;
    EXPECT_EQ(EncoderText(symbology, "\u4E2D\u00E9"), "\u4E2D\u00E9") << symbology;
  }
  // U+0081 becomes the byte 0x81, while the emoji and the malformed byte 0xFF are dropped. The
  // expected literal is split because the hex escape would otherwise take the b as a further
  // digit.
  EXPECT_EQ(Windows1252Data("a\u0081b\U0001F600\xFF"), "a\x81" "b");
}

TEST(LettersCarried, StrictValidationRefusesALetterTheSymbologyCannotCarry) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymCode128);
  try {
    g.ValidateData("Gda\u0144sk", 1);
    FAIL() << "Code 128 took a letter it cannot carry";
  } catch (const CBarcodeException& e) {
    EXPECT_EQ(e.GetCode(), CBarcodeException::invalidCharacter);
  }
  // The same name in plain ASCII passes, which ties the refusal above to the letter ń.
  EXPECT_NO_THROW(g.ValidateData("Gdansk", 1));
}

}  // namespace
}  // namespace zt
