// What the Excel 2007 workbook readers (.xlsx and .xlsb) share: the parts of the zip package, the relationships
// that name them, number formats that show dates, and rectangles of a sheet.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/database/sources/sheet_table.h"

struct zip;
struct zip_file;

namespace zt {

// The largest part held whole in memory (a binary workbook's sheet, the shared strings' text); a part read piece by
// piece may be of any size. Named in the refusal of a larger one.
inline constexpr uint64_t kMaxWorkbookPartSize = 512u << 20;
// " is larger than the 512 MB ... may hold": the end of the refusal of what is held whole beyond that.
std::string WorkbookPartLimitText();

// One part of a package read piece by piece, so that it need not be held whole. What was read is checked against
// what the package records of the part (its size and checksum) by the time the end is read.
class PackagePart {
 public:
  ~PackagePart();
  PackagePart(const PackagePart&) = delete;
  PackagePart& operator=(const PackagePart&) = delete;

  // Up to size bytes into buffer; 0 at the end, -1 when the part is damaged (then Failure() says so).
  int64_t Read(char* buffer, size_t size) noexcept;
  // Reads what is left, so that the whole part is checked; false when it is damaged.
  bool ReadToEnd() noexcept;
  // The one line that reports the damage; empty while none was found.
  std::string Failure() const { return m_failed ? m_damaged : std::string(); }
  // The part's size, as the package records it.
  uint64_t Size() const { return m_size; }

 private:
  friend class WorkbookPackage;
  PackagePart(struct zip_file* file, uint64_t size, std::string damaged) noexcept
      : m_file(file), m_size(size), m_damaged(std::move(damaged)) {}
  struct zip_file* m_file;
  uint64_t m_size;
  uint64_t m_read = 0;
  std::string m_damaged;
  bool m_failed = false;
};

class WorkbookPackage {
 public:
  // Path in UTF-8; throws CComError when it is no zip package.
  explicit WorkbookPackage(const std::string& path);
  ~WorkbookPackage();
  WorkbookPackage(const WorkbookPackage&) = delete;
  WorkbookPackage& operator=(const WorkbookPackage&) = delete;

  // The part's bytes; nothing when the package has no such part. Throws on a damaged part or one larger than
  // kMaxWorkbookPartSize.
  std::optional<std::string> Part(const std::string& name) const;
  // The part to read piece by piece, of any size; null when the package has no such part. Throws on one that
  // cannot be opened.
  std::unique_ptr<PackagePart> Open(const std::string& name) const;
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
  struct zip* m_zip = nullptr;
};

// The vocabulary a part is written in: SpreadsheetML's (the workbook, its sheets, styles and shared strings) or
// the package's relationships (the .rels parts).
enum class PartVocabulary { spreadsheet, relationships };

// What a reader of a part does with an element, by its namespace URI and local name: reads it (its vocabulary's
// namespace, transitional or strict; or none, as some writers leave it out), looks inside it (markup
// compatibility's AlternateContent and its Fallback, written for readers that know no extension), or passes it by
// with all it holds (extensions such as x14:workbookPr, and a Choice of what they need).
enum class ElementRole { own, inside, foreign };
ElementRole RoleOfElement(PartVocabulary vocabulary, std::string_view uri, std::string_view localName);
// The namespace of a relationship id attribute (r:id), transitional or strict.
bool IsRelationshipIdNamespace(std::string_view uri);

struct PackageRelationship {
  std::string type;    // the relationship type URI
  std::string target;  // the part's name in the package
};

// The relationships of a part (its .rels XML) by id; targets are resolved against the folder of the part
// ("xl/"), absolute ones ("/xl/x") taken as they are.
std::map<std::string, PackageRelationship> ReadRelationships(const std::string& xml, const std::string& folder);

// A number format code that shows a date or time ("yyyy-mm-dd", "[h]:mm"); quoted and escaped text does not count.
bool IsDateFormatCode(const std::string& code);
// The built-in number formats (ids below 164) that show dates and times.
bool IsBuiltInDateFormat(int id);

// A serial number of the workbook as a variant date.
double WorkbookSerialToVariantDate(double serial, bool date1904);

// A rectangle of one sheet, zero-based and inclusive.
struct SheetArea {
  std::string sheet;
  size_t top = 0, left = 0, bottom = 0, right = 0;
};

// The cells of the area that the sheet holds; cells beyond its used range are not there and read as empty.
SheetGrid CropGrid(SheetGrid grid, const SheetArea& area);

}  // namespace zt
