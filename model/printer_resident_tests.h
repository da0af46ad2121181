// Whether objects print with a printer's own resident fonts and barcodes, asked of whole trees: a group answers
// from its children in stored order, null children skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class CLabelObject;

// Barcodes of these symbologies show no human-readable text, so no font of theirs is resident.
bool HasNoHumanReadableText(uint32_t symbology);

// Every object is a text or barcode that uses printer fonts (an empty group answers 1).
int32_t AllPrinterResident(const CLabelObject& object);
// Some text, or barcode with human-readable text, uses printer fonts.
int32_t AnyPrinterResident(const CLabelObject& object);
// Some text, or barcode with human-readable text, is drawn with the program's fonts.
int32_t AnyWindowsRendered(const CLabelObject& object);
// Some printer-font text whose face contains "OCR", or printer-font barcode whose human-readable face does.
int32_t UsesOcrPrinterFont(const CLabelObject& object);
// Some Database object whose field setting links a database field.
int32_t AnyDatabaseFieldLinked(const CLabelObject& object);
// Some printer-font text whose face is not in fonts (exact); with an empty list every printer-font text.
int32_t UsesMissingPrinterFont(const CLabelObject& object, const std::vector<std::string>& fonts);

}  // namespace zt
