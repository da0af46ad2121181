// Object sizes from rich text and rotation. These belong to the label object but need the rich-text
// engine, which the model cannot include; they take the object.
#pragma once

#include <string>

namespace zt {

class CLabelObject;

// Natural size in twips of RTF laid out by a fresh host: wrapped at the width given on entry in mode 1,
// unconstrained otherwise. Returns 0.
int MeasureRichText(const std::string& rtf, double& width, double& height, int mode);

// Height (and for typed-in text width) of a stretchable text object from its laid-out rich text, with the
// estimate for printer-resident fonts in printer-native design mode. Returns 0.
int UpdateHeightFromRichText(CLabelObject& object, int nativeDesign);

// The size estimate for a printer-resident font (its size in textFont's height) that
// UpdateHeightFromRichText applies after measuring: height 21 x size, width at least 11.4 x size per
// character of the plain text once it is above 13000, and a far-left object moved to 0.
void ApplyPrinterFontEstimate(CLabelObject& object, int nativeDesign);

// Width and height of the box that encloses the unrotated rectangle turned by the rotation. Returns 0.
int UpdateRotatedBounds(CLabelObject& object);

}  // namespace zt
