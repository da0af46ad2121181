// A symbology's entry forms as data: one row a symbology, held beside its family's encoder, saying which
// lengths it takes, whether its check character is added or may be typed as well, the letters it carries, what
// is dropped before the data is read, the identifier that may lead it and the input format a field's or a
// prompt's value is read in. The encoder's verdict, the Data page's length limit and the reading of a field all
// ask the row (ReadEntry, EntryRowOf), so each fact has one home. A form no row documents is refused naming what
// the symbology takes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "barcode/barcode_units.h"

namespace zt {

// The letters of a symbology's data.
enum class EntryLetters : uint8_t {
  digits,             // "0"-"9"
  capitalsAndDigits,  // "0"-"9" and "A"-"Z"
  ascii,              // bytes 0 to 127
  ownSet,             // the symbology's own set (EntryRow::carries)
  units,              // whatever the symbol's own intake takes (letters, function characters, bytes), counted as
                      // letters: the two-dimensional codes, which judge their letters and their room themselves
};

// The keys the Data page's edit box takes: any below 128, digits, or a family's own set (HIBC takes Code 39's,
// Code 128 C digits).
enum class DataPageKeys : uint8_t { ascii, digits, codabar, code39, code93, code128A, code128B, royalMail };

// How the check character comes into the symbol.
enum class EntryCheck : uint8_t {
  none,          // the symbology has none
  added,         // the encoder adds it to every documented length
  addedOrTyped,  // added to a documented length, or typed after it (one character more), where it must be right
  flagged,       // added when the object's check flag is on; the data never holds it
  inSymbol,      // the symbol draws its own check characters; what it carries is the data as given
};

// Lengths of the data before its check character, min to max.
struct EntryLengths {
  int32_t min, max;
};

struct EntryReading;

struct EntryRow {
  int32_t symbology;
  // How a refusal names the symbol: "a POSTNET barcode", or after an identifier "GS1 DataBar".
  std::string_view barcode;
  // What a refusal counts: "digit" or "character".
  std::string_view unit;
  EntryLetters letters;
  std::span<const EntryLengths> lengths;
  EntryCheck check;
  // What a refusal of the length says the symbology takes, after "takes ".
  std::string_view takes;
  // A flagged check character: the lengths, and what a refusal says, with the flag on (else those above).
  std::span<const EntryLengths> lengthsWithCheck = {};
  std::string_view takesWithCheck = {};
  // The data and its check character pair up: an even count together (Interleaved 2 of 5).
  bool pairs = false;
  // An identifier that may lead the data ("(01)"), read as the identifier and never as data; data that names
  // another identifier is the element check's to judge.
  std::string_view aiPrefix = {};
  // Start and stop letters the data may begin and end with (Codabar's "ABCD"); the lengths count the letters
  // between them, and a missing one is `defaultFrame`.
  std::string_view frame = {};
  char defaultFrame = 0;
  // Hyphens or spaces between a number's groups, dropped before the data is read.
  bool dropsHyphens = false;
  bool dropsSpaces = false;
  // The check character of the data before it (rows whose carried data ends in one).
  char (*checkCharacter)(std::string_view body) = nullptr;
  // The letters of an own set, and the family's own words for a letter outside it (else the row's plain words).
  bool (*carries)(char c) = nullptr;
  std::string (*refuseLetter)(std::string_view data, size_t at) = nullptr;
  // The family's own words for data of `n` characters that no length takes (else the row's plain words).
  std::string (*refuseLength)(std::string_view data, size_t n) = nullptr;
  // The input format in which a database field's or a prompt's value is read (the whole value); -1: the object's.
  int32_t fieldInputFormat = -1;
  // Forms of other lengths that become the symbol's digits by the family's own rules (an ISBN-10 its EAN-13,
  // UPC-E's six digits its UPC-A number), and those taken with input format 1 alone (the digits after a prefix).
  std::span<const EntryLengths> otherForms = {};
  std::span<const EntryLengths> formsWithInputFormat = {};
  // Digits of the object's prefix box that stand before the data typed beside it (a book number's 978, UPC-E's
  // number system): the Data page's limit leaves them out.
  int32_t prefixDigits = 0;
  // A family that maps forms to other digits than typed reads the data itself, by the row's lengths and forms
  // and with the symbology's options as a new object has them; `lengths` are then the symbol's data before its
  // check character.
  EntryReading (*readsForms)(std::string_view data) = nullptr;
  // Digits every data begins with, outside the lengths (Australia Post's format control code 11, which a new object
  // holds as its prefix), and how a refusal names them ("the format control code").
  std::string_view leads = {};
  std::string_view leadsAre = {};
  // The Data page's limit where it is not the longest data (the edit box of the two-dimensional codes); 0: the
  // longest data.
  int32_t dataPageLimit = 0;
  // Data of units (letters and function characters, read by the units' ReadEntry): the units the symbology
  // carries, those its lengths count (else every one), its own words for a unit it lacks (else the plain words)
  // and for a form its lengths cannot say (Code 128 C's digit pairs; empty where the data has that form).
  bool (*carriesUnit)(BarcodeUnit unit) = nullptr;
  bool (*countsUnit)(BarcodeUnit unit) = nullptr;
  std::string (*refuseUnit)(const BarcodeData& data, size_t at) = nullptr;
  std::string (*refuseForm)(const BarcodeData& data) = nullptr;
  // The data is GS1 element strings, every identifier and value of which the element check judges: each reading
  // is unread.
  bool elementStrings = false;
  // The symbol is two-dimensional (rows or a matrix of modules); its data is entered as GS1 identifier rows on the
  // Data page; the Data page's words for the letters it carries (empty: it says none, or links to help).
  bool twoDimensional = false;
  bool gs1Rows = false;
  std::string_view supportedCharacters = {};
  // The keys the Data page's edit box takes.
  DataPageKeys dataPageKeys = DataPageKeys::ascii;
};

// What a row makes of data.
struct EntryReading {
  enum class Outcome : uint8_t {
    carried,  // `carried` is the data without what is dropped, and with its check character
    refused,  // `why` names the length, the letter or the check character
    unread,   // a row with an identifier: data that names another, or holds more than digits, is the element
              // check's to judge with its own words
  };
  enum class Fault : uint8_t { none, tooShort, tooLong, letter, checkCharacter, twoReadings, unpaired };
  Outcome outcome = Outcome::refused;
  Fault fault = Fault::none;
  std::string carried;
  std::string why;

  bool ok() const { return outcome == Outcome::carried; }
};

// Reads data by the row's forms: drops what the row drops, takes the identifier off, checks the letters,
// matches a documented length (adding the check character, or checking a typed one), checks the digits it leads
// with and refuses anything else.
// A typed check character that is also the data's own last digit of a documented length reads two ways and is
// refused.
// `checkFlag`: the object's check flag, which a flagged check character follows. A row that reads its forms
// itself is handed the data.
// A row of units (`carriesUnit`) or of element strings reads the text's letters as units.
EntryReading ReadEntry(const EntryRow& row, std::string_view data, bool checkFlag = false);
// Reads units by a row of units: every unit one the row carries, the form the family asks, the units it counts of
// a documented length; carried is the data as written ("[[FNC1]]" for a function character) with a flagged
// check character of its letters added. Refused: "there is no data for ...", the unit it lacks, the form, or
// "... are more than the N ... carries".
EntryReading ReadEntry(const EntryRow& row, const BarcodeData& data, bool checkFlag = false);

// The length alone of data whose letters its symbol's own intake judges (EntryLetters::units): `n` units, quoted as
// a refusal quotes them. Carried (with nothing in `carried`) where a length takes n; empty data is "no data".
EntryReading ReadEntryLength(const EntryRow& row, std::string_view quoted, size_t n);

// The longest data a row takes before its check character, with or without a flagged one, and its start and stop
// letters (without the digits it leads with), less the digits of the object's prefix box.
int32_t LongestEntry(const EntryRow& row);
// Whether the row drops c (a hyphen or a space between groups) before the data is read.
bool EntryDrops(const EntryRow& row, char c);

// The Data page's length limit: the row's own, else its longest data.
int32_t DataPageLimit(const EntryRow& row);

// The row of a symbology (every one of the 36 has its row); nullptr for an id outside them.
const EntryRow* EntryRowOf(int32_t symbology);

}  // namespace zt
