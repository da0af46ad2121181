// The data a barcode object hands to its encoder: framed with the symbology's prefix and start and stop
// characters, assembled from application-identifier fields, padded, and with written "[[NAME]]" tokens
// turned into their bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/gs1/gs1_element_check.h"

class CBarcodeGenerator;

namespace zt {

class CLabelObject;

// Joins the UCC/EAN rows of GS1-128 data (FNC1 as the GS1-128 validation reads it: the letter of byte 202 of
// Windows-1252, in which the encoders read their data).
inline constexpr std::string_view kRowSeparator = "\u00CA";

// The object's data for `symbology` (normally its own).
std::string BuildBarcodeData(const CLabelObject& object, int32_t symbology);
// Every "[[NAME]]" of the control character table becomes its byte; FNC1 to FNC4 become 208 to 211.
std::string ConvertFncTokens(std::string_view data);
// FNC1 (kRowSeparator) before every "(" but the first: bracketed element strings from a database, each read
// as its own element string.
std::string InsertFnc1BeforeAIs(std::string_view data);

// The single AI block: data + second + third part; "(" AI suffix ")"; AI and suffix alone.
std::string GetAIData(const CLabelObject& object);
std::string GetAIBracketed(const CLabelObject& object);
std::string GetAIDigits(const CLabelObject& object);
// A UCC/EAN row: "(AI suffix)" + its three data parts, the data parts, or "(AI suffix)"; empty for an index
// outside the rows.
std::string GetUccEanRowText(const CLabelObject& object, int32_t row);
std::string GetUccEanRowData(const CLabelObject& object, int32_t row);
std::string GetUccEanRowAI(const CLabelObject& object, int32_t row);

// GS1-128 and GS1 DataBar Expanded: the data that `data` (what BuildBarcodeData or a variable value gave) and
// the object's UCC/EAN rows compose, checked element by element as it would be encoded. Other symbologies
// pass as they are.
bool ChecksGs1Elements(int32_t symbology);
gs1_128::ElementCheck CheckGs1BarcodeData(const CLabelObject& object, int32_t symbology, const std::string& data);

// Hands `data` (what BuildBarcodeData or a variable value gave) to the object's generator as drawing does:
// validated leniently (GS1 data that passes the check above goes as the check gives it), with the UCC/EAN rows of a GS1-128 or GS1 DataBar Expanded object of User Input
// joined on (at most five rows, as many as GS1-128's segment flags describe), and GS1-128's segment
// flags set. The generator's other settings are the caller's. Returns the
// data set.
std::string SetGeneratorData(CLabelObject& object, std::string data);
// The same on another generator for `symbology` (a page's own generator for the object's working symbology).
std::string SetGeneratorData(const CLabelObject& object, CBarcodeGenerator& generator, int32_t symbology,
                             std::string data);

}  // namespace zt
