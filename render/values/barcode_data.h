// The data a barcode object hands to its encoder, by one road for every source: the value (typed, or a
// database field, a prompt answer, a counter, a date, a linked field) framed with the symbology's prefix and
// start and stop characters, or assembled from application-identifier fields, then made units by the one
// border of barcode data (barcode/program_text_units.h), written "[[NAME]]" names included. Nothing is padded,
// cut or dropped: what the symbol cannot carry is refused by its encoder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/barcode_units.h"
#include "barcode/data_verdict.h"
#include "barcode/gs1/gs1_element_check.h"

class CBarcodeGenerator;

namespace zt {

class CLabelObject;

// The object's data for `symbology` (normally its own) as the program's text, from the object's own (typed) data.
std::string BuildBarcodeData(const CLabelObject& object, int32_t symbology);
// The same framing around a value of a variable source. GS1-128 and DataBar Expanded take the value as their
// element strings; the DataBar-14 family takes a value that already begins with "(prefix)" as it is.
std::string FrameBarcodeValue(const CLabelObject& object, int32_t symbology, std::string_view value);
// FNC1 before every "(" but the first: bracketed element strings from a database, each read as its own
// element string.
BarcodeData InsertFnc1BeforeAIs(const BarcodeData& data);

// The single AI block: data + second + third part; "(" AI suffix ")"; AI and suffix alone.
std::string GetAIData(const CLabelObject& object);
std::string GetAIBracketed(const CLabelObject& object);
std::string GetAIDigits(const CLabelObject& object);
// A UCC/EAN row: "(AI suffix)" + its three data parts, the data parts, or "(AI suffix)"; empty for an index
// outside the rows.
std::string GetUccEanRowText(const CLabelObject& object, int32_t row);
std::string GetUccEanRowData(const CLabelObject& object, int32_t row);
std::string GetUccEanRowAI(const CLabelObject& object, int32_t row);

// GS1-128 and GS1 DataBar Expanded (the entry rows of element strings): the data that `data` and the object's
// UCC/EAN rows compose, checked element by element as it would be encoded.
gs1_128::ElementCheck CheckGs1BarcodeData(const CLabelObject& object, int32_t symbology, const BarcodeData& data);

// What a barcode carries of its data for a label, or why not; for refused GS1 data the identifier whose
// element was refused (to name the fields that fed it).
struct BarcodeCheck {
  DataVerdict verdict;
  std::string ai;
};

// Hands `data` to the generator as drawing does and asks it the one question (CBarcodeGenerator::CheckData):
// GS1 data goes as its element check gives it, with the UCC/EAN rows of a User Input object joined on (at most
// five, as many as GS1-128's segment flags describe) and GS1-128's segment flags set; GS1 data the check
// refuses is refused. The generator's settings are the caller's (ConfigureGenerator).
BarcodeCheck SetGeneratorData(const CLabelObject& object, CBarcodeGenerator& generator, int32_t symbology,
                              const BarcodeData& data);
// On the object's own generator for its own symbology.
BarcodeCheck SetGeneratorData(CLabelObject& object, const BarcodeData& data);

}  // namespace zt
