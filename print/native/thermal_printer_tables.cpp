/*
 * Keeps three tables in memory, filled from built-in rows and program strings, and answers linear
 * searches over them by printer class. A table is empty until its Build or Add call has run, and
 * lookups then find nothing, as they do after the matching Free call. Each table owns its entries
 * through unique_ptr, so the plain pointers handed out survive later additions but dangle once
 * that table is rebuilt or freed. Fitting text to a width joins the font table with the code, cell
 * and gap helpers, which need no table.
 */
#include "print/native/thermal_printer_tables.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/graphics/logfont.h"
#include "resources/strings.h"

namespace zt {

void CThermalPrinterTables::AddResidentBarcodeEntry(int32_t printerClass, int32_t code, int32_t symbology, int32_t dots,
                                                    const std::string& mils, const std::string& sizeLabel,
                                                    const std::string& ratio, int32_t ratioSelectable) {
  // The braced list fills the fields by position, so it must follow the declaration order of the
  // struct. Several neighbours are int32_t, and swapping two of them would still compile.
  auto entry = std::make_unique<ResidentBarcodeEntry>();
  *entry = {printerClass, code, symbology, dots, mils, sizeLabel, ratio, ratioSelectable};
  m_residentBarcodes.push_back(std::move(entry));
}

void CThermalPrinterTables::AddResidentFontEntry(int32_t printerClass, int32_t magnification, const std::string& name,
                                                 double directSize, double scaledHeight) {
  // The size is worked out once here and stored, so searches by size compare whole numbers and
  // never repeat the rounding.
  auto entry = std::make_unique<ResidentFontEntry>();
  *entry = {printerClass, magnification, name, directSize, scaledHeight, ResidentFontSize(directSize, scaledHeight)};
  m_residentFonts.push_back(std::move(entry));
}

void CThermalPrinterTables::AddPrinterCommand(int32_t printerClass, const std::string& name,
                                              const std::string& command) {
  auto entry = std::make_unique<PrinterCommandEntry>();
  *entry = {printerClass, name, command};
  m_printerCommands.push_back(std::move(entry));
}

void CThermalPrinterTables::BuildResidentBarcodeTable() {
  // A second build replaces the entries and frees the old ones.
  m_residentBarcodes.clear();
  // The row texts are C strings that become std::string on the way in, so they must not be null; a
  // symbology without a ratio needs an empty string.
  for (const ResidentBarcodeRow& row : ResidentBarcodeRows())
    AddResidentBarcodeEntry(row.printerClass, row.printerCode, row.symbology, row.dots, row.mils, row.sizeLabel,
                            row.ratio, row.ratioSelectable);
}

void CThermalPrinterTables::BuildResidentFontTable() {
  m_residentFonts.clear();
  for (const ResidentFontRow& row : ResidentFontRows())
    AddResidentFontEntry(row.printerClass, row.magnification, row.fontName, row.directSize, row.scaledHeight);
}

void CThermalPrinterTables::BuildPrinterCommandTable() {
  m_printerCommands.clear();
  // The control byte is joined to its letter at run time. Written as one literal, "\x02F" would be
  // read as the single byte 0x2F, because F is a hex digit.
  const std::string stx(1, '\x02');
  // Five commands for each of three classes and four for each of the next three give 27 entries.
  // The order of the calls is the order in which GetPrinterCommands lists them.
  for (int32_t printerClass : {1, 2, 3}) {
    AddPrinterCommand(printerClass, LoadProgramString(314), "^FD");
    AddPrinterCommand(printerClass, LoadProgramString(315), "^PR");
    AddPrinterCommand(printerClass, LoadProgramString(318), "^TP");
    AddPrinterCommand(printerClass, LoadProgramString(319), "^RS");
    // This entry has a name but no command text, so a lookup by its name gives the same empty
    // string as an unknown name.
    AddPrinterCommand(printerClass, LoadProgramString(320), "");
  }
  for (int32_t printerClass : {4, 5, 6}) {
    AddPrinterCommand(printerClass, LoadProgramString(314), stx + "F");
    AddPrinterCommand(printerClass, LoadProgramString(321), stx + "T");
    AddPrinterCommand(printerClass, LoadProgramString(322), stx + "Z");
    AddPrinterCommand(printerClass, LoadProgramString(320), "");
  }
}

// Destroys the entries as well as emptying the vector, so pointers from earlier lookups must be
// dropped first.
void CThermalPrinterTables::FreeResidentBarcodeTable() { m_residentBarcodes.clear(); }
void CThermalPrinterTables::FreeResidentFontTable() { m_residentFonts.clear(); }
void CThermalPrinterTables::FreePrinterCommandTable() { m_printerCommands.clear(); }

// The matches come back through the vector in table order. The return value is 0 for rejected
// arguments and for success alike, so it tells the caller nothing.
int CThermalPrinterTables::GetResidentBarcodeEntries(int32_t printerClass, int32_t symbology,
                                                     std::vector<const ResidentBarcodeEntry*>* entries) const {
  if (printerClass <= 0 || symbology < 0 || !entries) return 0;
  entries->clear();
  for (const auto& entry : m_residentBarcodes)
    if (entry->printerClass == printerClass && entry->symbology == symbology) entries->push_back(entry.get());
  return 0;
}

const ResidentBarcodeEntry* CThermalPrinterTables::FindResidentBarcodeEntry(int32_t printerClass, int32_t symbology,
                                                                            const std::string& sizeLabel) const {
  if (printerClass < 1 || symbology < 0 || sizeLabel.empty()) return nullptr;
  // The first match in table order wins; a later row with the same class, symbology and label
  // would never be found here.
  for (const auto& entry : m_residentBarcodes)
    if (entry->printerClass == printerClass && entry->symbology == symbology && entry->sizeLabel == sizeLabel)
      return entry.get();
  return nullptr;
}

double CThermalPrinterTables::GetResidentBarcodeValue(int32_t printerClass, int32_t symbology,
                                                      const std::string& sizeLabel) const {
  const ResidentBarcodeEntry* entry = FindResidentBarcodeEntry(printerClass, symbology, sizeLabel);
  // The 0.0 stands for "no such entry", so callers should test for it before using the value as a
  // width.
  return entry ? Atof(entry->mils) : 0.0;
}

std::string CThermalPrinterTables::GetResidentBarcodeRatio(int32_t printerClass, int32_t symbology,
                                                           const std::string& sizeLabel) const {
  const ResidentBarcodeEntry* entry = FindResidentBarcodeEntry(printerClass, symbology, sizeLabel);
  return entry ? entry->ratio : std::string();
}

int CThermalPrinterTables::GetResidentFontEntries(int32_t printerClass, const std::string& fontName,
                                                  std::vector<const ResidentFontEntry*>* entries) const {
  if (printerClass < 1 || !entries) return 0;
  // Cleared only after the arguments pass, so one vector can be reused for several queries without
  // mixing their results.
  entries->clear();
  for (const auto& entry : m_residentFonts)
    if (entry->printerClass == printerClass && entry->fontName == fontName) entries->push_back(entry.get());
  return 0;
}

// Searches the names gathered so far instead of using a set, which would sort them and lose the
// table order.
std::vector<std::string> CThermalPrinterTables::ResidentFontNames(int32_t printerClass) const {
  std::vector<std::string> names;
  for (const auto& entry : m_residentFonts)
    if (entry->printerClass == printerClass &&
        std::find(names.begin(), names.end(), entry->fontName) == names.end())
      names.push_back(entry->fontName);
  return names;
}

int CThermalPrinterTables::GetResidentFontParams(int32_t printerClass, const std::string& text, int32_t availableTwips,
                                                 const LogFont& font, int32_t fontSize) const {
  int n = CharacterCount(text);
  // Empty text gives -1, the same as an unknown font, whereas 0 means that there is text but none
  // of it fits.
  if (n == 0) return -1;
  // The same class-to-resolution mapping as GetNativeDpi; a change to one has to be made in the
  // other. Classes from 4 up end at 0 and are refused, even where they have font entries.
  int32_t resolution = printerClass == 1 ? 203 : printerClass == 2 ? 300 : printerClass == 3 ? 192 : 0;
  if (resolution == 0) return -1;
  // There are 1440 twips to the inch, and the fraction of a dot is dropped. For class 1, 144 twips
  // is 0.1 inch, or 20.3 dots, so the limit is 20.
  auto limit = static_cast<int32_t>(static_cast<double>(availableTwips) / 1440.0 * resolution);
  // The face name must be known twice: here for its code, and in the font table for its
  // magnification. Either one missing gives -1.
  int32_t code = GetResidentFontCode(printerClass, font.GetFaceName());
  if (code < 0) return -1;
  std::vector<const ResidentFontEntry*> entries;
  GetResidentFontEntries(printerClass, font.GetFaceName(), &entries);
  int32_t magnification = -1;
  // There is no break, so if two magnifications round to the same size, the later entry decides.
  for (const ResidentFontEntry* entry : entries)
    if (entry->size == fontSize) magnification = entry->magnification;
  if (magnification < 0) return -1;
  // Stops at no characters: a width below one gap would otherwise count down for ever.
  while (n > 0 && GetResidentTextWidthDots(resolution, code, magnification, n) > limit) --n;
  return n;
}

int CThermalPrinterTables::GetPrinterCommands(int32_t printerClass,
                                              std::vector<const PrinterCommandEntry*>* commands) const {
  if (printerClass <= 0 || !commands) return 0;
  commands->clear();
  for (const auto& entry : m_printerCommands)
    if (entry->printerClass == printerClass) commands->push_back(entry.get());
  return 0;
}

std::string CThermalPrinterTables::GetPrinterCommandText(int32_t printerClass, const std::string& name) const {
  if (printerClass < 1 || name.empty()) return {};
  // Names are compared exactly with the loaded program strings, including case, so a caller should
  // pass a name taken from an entry.
  for (const auto& entry : m_printerCommands)
    if (entry->printerClass == printerClass && entry->name == name) return entry->command;
  return {};
}

}  // namespace zt
