#include "barcode/letters_carried.h"

#include <gtest/gtest.h>

#include "barcode/barcode_encoder.h"
#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"
#include "platform/core/text.h"

namespace zt {
namespace {

TEST(LettersCarried, OnlyUnicodeSymbologiesCarryLettersBeyondTheCodePage) {
  const std::string lodz = FromUtf8("\u0141\u00F3d\u017A");
  for (int32_t symbology = 0; symbology < kSymbologyCount; ++symbology) {
    const bool carries = symbology == kSymQRCode || symbology == kSymDataMatrix || symbology == kSymPDF417;
    EXPECT_EQ(SymbologyCarriesAnyLetter(symbology), carries) << symbology;
    EXPECT_EQ(ToUtf8(FirstUncarriedLetter(symbology, lodz)), carries ? "" : "\u0141") << symbology;
    // Windows-1252 letters and bytes that only look like the start of an escape are data as before
    EXPECT_EQ(FirstUncarriedLetter(symbology, "Caf\xE9 \x81" "12"), "") << symbology;
  }
}

TEST(LettersCarried, StrictValidationRefusesALetterTheSymbologyCannotCarry) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymCode128);
  try {
    g.ValidateData(FromUtf8("Gda\u0144sk"), 1);
    FAIL() << "Code 128 took a letter it cannot carry";
  } catch (const CBarcodeException& e) {
    EXPECT_EQ(e.GetCode(), CBarcodeException::invalidCharacter);
  }
  EXPECT_NO_THROW(g.ValidateData("Gdansk", 1));
}

}  // namespace
}  // namespace zt
