/*
 * Gives the workbook readers access to a zip package through libzip and interprets what its parts
 * have in common. A part is found by name and read in pieces, with its length checked on the way;
 * reading one whole goes through the same piecewise path, so both get the same checks. Parts read
 * from the archive their package holds open, so the package must outlive them. The remaining
 * functions keep no state and work on text, numbers or cells handed to them.
 */
#include "platform/database/sources/workbook_parts.h"

#include <libxml/xmlreader.h>
#include <zip.h>

#include <string_view>

#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_readers.h"

namespace zt {

namespace {

// libxml2 gives null for an element without a namespace; the empty view made of it is what
// RoleOfElement takes as the part's own. The view borrows the reader's memory and must not outlast
// it.
std::string_view ReaderText(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// An attribute of no namespace, as the package's vocabularies write theirs.
std::string Attribute(xmlTextReaderPtr reader, const char* name) {
  // libxml2 returns a copy that the caller must free, hence the copy into out before xmlFree. A
  // missing attribute and an empty one both come back as an empty string.
  xmlChar* v = xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar*>(name));
  if (!v) return {};
  std::string out(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return out;
}

}  // namespace

WorkbookPackage::WorkbookPackage(const std::string& path) : m_path(path) {
  int error = 0;
  m_zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (m_zip) return;
  const std::string file = "'" + path + "' ";
  if (error == ZIP_ER_NOENT) throw CComError(kHrFail, file + "does not exist.");
  if (error == ZIP_ER_OPEN || error == ZIP_ER_READ) {
    zip_error_t why;
    // The message belongs to the zip_error_t, so it is copied into text before zip_error_fini
    // releases it.
    zip_error_init_with_code(&why, error);
    const std::string text = zip_error_strerror(&why);
    zip_error_fini(&why);
    throw CComError(kHrFail, file + "cannot be opened (" + text + ").");
  }
  // Excel keeps a workbook saved with a password in a compound file, the package encrypted inside it
  if (error == ZIP_ER_NOZIP && IsEncryptedPackage(path)) throw CComError(kHrFail, file + "is protected by a password.");
  throw CComError(kHrFail, file + "is not an Excel workbook that can be read.");
}

WorkbookPackage::~WorkbookPackage() {
  // Closes the archive without writing anything back, as it was opened only for reading.
  if (m_zip) zip_discard(m_zip);
}

PackagePart::~PackagePart() {
  if (m_file) zip_fclose(m_file);
}

int64_t PackagePart::Read(char* buffer, size_t size) noexcept {
  // Damage is final: once found, each later call fails too, and Failure() keeps its message.
  if (m_failed) return -1;
  zip_int64_t got = zip_fread(m_file, buffer, size);
  // The running total is compared with the recorded size. For a part of 100 bytes, reads of 60, 40
  // and 0 pass, while 60 and then 0 fail. A request for 0 bytes may return 0 early without
  // counting as the end.
  if (got > 0) m_read += static_cast<uint64_t>(got);
  // the package says how long the part is: data that goes on past that or stops short of it is damaged
  if (got < 0 || m_read > m_size || (got == 0 && size > 0 && m_read != m_size)) {
    m_failed = true;
    return -1;
  }
  return got;
}

// Reads on until Read gives 0, since the length and checksum are settled only at the end of the
// data.
bool PackagePart::ReadToEnd() noexcept {
  char rest[16384];
  int64_t got;
  while ((got = Read(rest, sizeof rest)) > 0) {
  }
  return got == 0;
}

std::unique_ptr<PackagePart> WorkbookPackage::Open(const std::string& name) const {
  zip_stat_t st;
  zip_stat_init(&st);
  // Without a recorded size Read would have nothing to check against, so such an entry counts as
  // absent.
  if (zip_stat(m_zip, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return nullptr;
  const std::string damaged = "'" + m_path + "' is damaged (" + name + ").";
  zip_file_t* file = zip_fopen(m_zip, name.c_str(), 0);
  if (!file) throw CComError(kHrFail, damaged);
  return std::unique_ptr<PackagePart>(new PackagePart(file, st.size, damaged));
}

std::string WorkbookPartLimitText() {
  return "larger than the " + std::to_string(kMaxWorkbookPartSize >> 20) +
         " MB that a workbook part held whole in memory may be";
}

std::optional<std::string> WorkbookPackage::Part(const std::string& name) const {
  std::unique_ptr<PackagePart> part = Open(name);
  if (!part) return std::nullopt;
  if (part->m_size > kMaxWorkbookPartSize)
    throw CComError(kHrFail, "'" + m_path + "' cannot be read: its part " + name + " is " + WorkbookPartLimitText() +
                                 ".");
  // Allocated only after the limit check, so a huge recorded size is refused before it costs
  // memory.
  std::string bytes(static_cast<size_t>(part->m_size), '\0');
  size_t filled = 0;
  int64_t got = 0;
  while (filled < bytes.size() && (got = part->Read(bytes.data() + filled, bytes.size() - filled)) > 0)
    filled += static_cast<size_t>(got);
  // A full buffer does not prove the end was reached: ReadToEnd finds surplus data and completes
  // the check, also for an empty part, where the loop above never runs.
  if (filled < bytes.size() || !part->ReadToEnd()) throw CComError(kHrFail, part->m_damaged);
  return bytes;
}

ElementRole RoleOfElement(PartVocabulary vocabulary, std::string_view uri, std::string_view localName) {
  if (uri.empty()) return ElementRole::own;
  if (vocabulary == PartVocabulary::spreadsheet) {
    if (uri == "http://schemas.openxmlformats.org/spreadsheetml/2006/main" ||
        uri == "http://purl.oclc.org/ooxml/spreadsheetml/main")
      return ElementRole::own;
  } else if (uri == "http://schemas.openxmlformats.org/package/2006/relationships") {
    return ElementRole::own;
  }
  // A Choice is not listed, so it falls through to foreign and only the Fallback's content is
  // read.
  if (uri == "http://schemas.openxmlformats.org/markup-compatibility/2006" &&
      (localName == "AlternateContent" || localName == "Fallback"))
    return ElementRole::inside;
  return ElementRole::foreign;
}

bool IsRelationshipIdNamespace(std::string_view uri) {
  return uri == "http://schemas.openxmlformats.org/officeDocument/2006/relationships" ||
         uri == "http://purl.oclc.org/ooxml/officeDocument/relationships";
}

std::map<std::string, PackageRelationship> ReadRelationships(const std::string& xml, const std::string& folder) {
  std::map<std::string, PackageRelationship> out;
  // The length is passed as an int; text that comes from Part stays within 512 MB and fits.
  xmlTextReaderPtr reader = xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                               XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!reader) throw CComError(kHrFail, "The workbook's relationships cannot be read.");
  int rc;
  while ((rc = xmlTextReaderRead(reader)) == 1) {
    if (xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT) continue;
    // a relationship of the package's own namespace: the .rels vocabulary is flat, nothing nests in one
    if (RoleOfElement(PartVocabulary::relationships, ReaderText(xmlTextReaderConstNamespaceUri(reader)),
                      ReaderText(xmlTextReaderConstLocalName(reader))) != ElementRole::own ||
        ReaderText(xmlTextReaderConstLocalName(reader)) != "Relationship")
      continue;
    std::string target = Attribute(reader, "Target");
    // With folder "xl/", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and
    // "/xl/styles.xml" loses its slash to match the names in the zip.
    target = target.rfind('/', 0) == 0 ? target.substr(1) : folder + target;
    // When an id occurs twice, the later relationship replaces the earlier one.
    out[Attribute(reader, "Id")] = {Attribute(reader, "Type"), target};
  }
  xmlFreeTextReader(reader);
  // A parse error ends the loop with a negative rc; what was gathered until then is dropped, not
  // returned in part.
  if (rc < 0) throw CComError(kHrFail, "The workbook's relationships are damaged.");
  return out;
}

bool IsDateFormatCode(const std::string& code) {
  bool quoted = false;
  for (size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\\' || c == '_' || c == '*') {
      // These characters take the next one as their argument, so the d in "0_d" is no day.
      ++i;
      continue;
    }
    if (c == '[') {
      size_t close = code.find(']', i);
      std::string inside = MakeLower(code.substr(i + 1, close == std::string::npos ? 0 : close - i - 1));
      if (inside == "h" || inside == "hh" || inside == "m" || inside == "mm" || inside == "s" || inside == "ss")
        return true;
      if (close == std::string::npos) return false;
      // Jumps past the bracket so that the d in "[Red]0.00" is not taken for a day; only elapsed
      // times such as "[h]" count.
      i = close;
      continue;
    }
    if (std::string_view("dmyhsDMYHS").find(c) != std::string_view::npos) return true;
  }
  return false;
}

bool IsBuiltInDateFormat(int id) {
  return (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

double WorkbookSerialToVariantDate(double serial, bool date1904) {
  // Variant dates count from 30 December 1899, which puts 1 January 1904, serial 0 here, at 1462.
  if (date1904) return serial + 1462;
  // Serial 1, 1 January 1900, becomes 2, and 59 becomes 60, 28 February; from 61, 1 March, both
  // counts agree.
  return serial < 60 ? serial + 1 : serial;  // the 1900 system counts a 29 February that never was
}

SheetGrid CropGrid(SheetGrid grid, const SheetArea& area) {
  SheetGrid out;
  // Both bounds are inclusive and cut to what the grid holds: rows 2 to 5 of a four-row grid give
  // two rows. A row too short for the area still yields an empty one, so later rows keep their
  // places.
  for (size_t r = area.top; r <= area.bottom && r < grid.size(); ++r) {
    auto& row = grid[r];
    std::vector<SheetCell> cells;
    for (size_t c = area.left; c <= area.right && c < row.size(); ++c) cells.push_back(std::move(row[c]));
    out.push_back(std::move(cells));
  }
  return out;
}

}  // namespace zt
