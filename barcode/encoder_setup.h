// The values every render set-up of an encoder starts from; a symbology's own options follow as arguments
// of its Setup.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/barcode_units.h"
#include "barcode/draw_params.h"

struct EncoderSetup {
  int32_t checkDigit = 0;
  std::string data;
  double moduleWidth = 0.0;  // twips
  double barHeight = 0.0;    // twips
  int32_t originX = 0;
  int32_t originY = 0;
  double ratio = 2.0;  // wide element to narrow
  // Borrowed for the encoder's life; null: measuring and text operations only.
  BarcodeDrawParams* params = nullptr;
  // The data as units, for the encoders that take them (data above holds its letters as UTF-8).
  zt::BarcodeData units{};
};
