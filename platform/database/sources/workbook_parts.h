// What the Excel 2007 workbook readers (.xlsx and .xlsb) share: the parts of the zip package, the relationships
// that name them, number formats that show dates, and rectangles of a sheet.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/database/sources/sheet_table.h"

struct zip;

namespace zt {

class WorkbookPackage {
 public:
  // Path in UTF-8; throws CComError when it is no zip package.
  explicit WorkbookPackage(const std::string& path);
  ~WorkbookPackage();
  WorkbookPackage(const WorkbookPackage&) = delete;
  WorkbookPackage& operator=(const WorkbookPackage&) = delete;

  // The part's bytes; nothing when the package has no such part. Throws on a damaged or oversized part.
  std::optional<std::string> Part(const std::string& name) const;
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
  struct zip* m_zip = nullptr;
};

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
