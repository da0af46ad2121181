// Test support: what the drawing layer drew, as a grey image the probes and the decoder read.
#pragma once

#include <string>

#include "platform/graphics/bitmap.h"
#include "testsupport/decode.h"

namespace zt::testing {

// The bitmap composited over white, in luminance.
GreyImage ToGrey(const zt::Bitmap& bitmap);

// Page `page` (from 1) of a PDF rasterised by poppler's pdftoppm at dpi, in grey; an empty image on failure.
GreyImage RasterisePdf(const std::string& pdfPath, int dpi, int page = 1);
// The same as a printer of that resolution prints it: every dot black or white, no smoothing of edges.
GreyImage RasterisePdfWithoutSmoothing(const std::string& pdfPath, int dpi, int page = 1);
// The same for the top-left corner of page 1 only, wide by high dots: a small label in the corner of a large sheet
// is read without the blank rest, a fifth of the work at a printer's resolution.
GreyImage RasterisePdfCornerWithoutSmoothing(const std::string& pdfPath, int dpi, int wide, int high);
// The same for a box of page 1 whose top-left corner is left, top dots from the page's: a small part of a page read
// at a resolution that the whole page would be too large at.
GreyImage RasterisePdfBoxWithoutSmoothing(const std::string& pdfPath, int dpi, int left, int top, int wide, int high);

// How many pixels of a box of page `page` of a PDF, rasterised at dpi in colour, are of a colour rather than a
// grey (their channels differ by more than 64): what a colour glyph or picture leaves where black text leaves none.
int ColourfulPixels(const std::string& pdfPath, int dpi, int left, int top, int width, int height, int page = 1);

// Reads a binary PGM (P5, 8 bits); an empty image on failure.
GreyImage ReadPgm(const std::string& path);

// A fresh path in the system's temporary folder, with the given suffix.
std::string TempPath(const std::string& suffix);

}  // namespace zt::testing
