/*
 * Turns a text list of label stocks into a SQLite catalogue and checks the finished file.
 * ReadStockCatalogue parses each line, has CheckCatalogueStock test the layout and keeps the
 * stocks that pass; WriteStockCatalogue stores them in one transaction, and
 * VerifyStockCatalogueFile queries the result for rows that a search would miss. Lengths are
 * inches from the parser onward, whatever unit the line used. Rejected lines are left out and
 * reported in the errors, so the caller has to look there to know whether the list is complete.
 * The order of the families sets their numbers in the database.
 */
#include "stock/stock_catalogue.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "platform/core/text.h"
#include "stock/stock_database.h"

namespace zt {

namespace {

// Empty parts are kept, so that a field's position stays fixed: "a||b" gives three parts, "a|"
// gives two, and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    parts.push_back(Trim(text.substr(start, at == std::string::npos ? std::string::npos : at - start)));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

bool Number(const std::string& text, double& out) {
  std::string t = Trim(text);
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  // The whole text must be used up, so "2.5in" fails. The finite check is needed because
  // from_chars also accepts "inf" and "nan".
  return ec == std::errc() && end == t.data() + t.size() && std::isfinite(out);
}

bool Pair(const std::string& text, char separator, double& a, double& b) {
  std::vector<std::string> parts = Split(text, separator);
  // Exactly two parts are needed: "8.5 x 11" gives 8.5 and 11, while "1x2x3" fails. After a
  // failure a may already have been changed.
  return parts.size() == 2 && Number(parts[0], a) && Number(parts[1], b);
}

// Only ASCII letters change; other bytes stay as they are. ReadStockCatalogue uses this to compare
// names without regard to case.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Reads one line into the stock; the reason when it cannot.
std::string ReadLine(const std::string& line, CatalogueStock& s) {
  // The fields in order are family, materials, name, unit, page, grid, margins, gaps, shape, label
  // size, corner and an optional cut-out. When a reason is returned the stock may be partly
  // filled, so the caller has to drop it.
  std::vector<std::string> f = Split(line, '|');
  if (f.size() != 11 && f.size() != 12) return "expected 11 or 12 fields separated by '|'";
  const auto& families = StockCatalogueFamilies();
  // The match is exact, including case, because the writer later finds the family's number by the
  // same text.
  if (std::find(families.begin(), families.end(), f[0]) == families.end()) return "unknown family '" + f[0] + "'";
  s.family = f[0];
  // Empty entries are skipped, so "Film,,Paper" gives two materials.
  for (const std::string& m : Split(f[1], ','))
    if (!m.empty()) s.materials.push_back(m);
  if (s.materials.empty()) return "no material";
  s.name = f[2];
  if (s.name.empty() || s.name.size() > 255) return "a name of 1 to 255 characters is needed";
  // This factor takes the line's unit to inches; each length below is multiplied by it once, when
  // it is stored.
  double scale;
  if (f[3] == "in")
    scale = 1.0;
  else if (f[3] == "mm")
    scale = 1.0 / 25.4;
  else
    return "unit must be 'in' or 'mm'";
  double pw, ph, cols, rows, left, top, cgap, rgap, lw, lh, corner;
  if (!Pair(f[4], 'x', pw, ph)) return "page size is not 'W x H'";
  // The counts are read as doubles, so 2.5 can be refused by the floor test, and the range is
  // checked before they are cast to integers.
  if (!Pair(f[5], 'x', cols, rows) || cols != std::floor(cols) || rows != std::floor(rows) || cols < 1 || rows < 1 ||
      cols > 100 || rows > 100)
    return "grid is not 'columns x rows' of whole numbers from 1 to 100";
  if (!Pair(f[6], ',', left, top)) return "margins are not 'left, top'";
  if (!Pair(f[7], ',', cgap, rgap)) return "gaps are not 'column, row'";
  if (f[8] != "R" && f[8] != "E") return "shape must be 'R' or 'E'";
  if (!Pair(f[9], 'x', lw, lh) || lw <= 0 || lh <= 0) return "label size is not a positive 'W x H'";
  if (!Number(f[10], corner) || corner < 0) return "corner is not a number of at least 0";
  CLabelStockTemplate& t = s.sheet;
  // Reset comes before the assignments, so fields not set here, such as PaperType and
  // PaperAlignment, hold its values when they are written to the database.
  t.Reset();
  // The line gives the sizes the labels are used at; 'L' would say they are kept turned, and every user of the
  // template would turn a wide roll upright.
  t.PaperOrientation = 'P';
  t.PaperWidth = static_cast<float>(pw * scale);
  t.PaperHeight = static_cast<float>(ph * scale);
  t.NumberOfColumns = static_cast<int32_t>(cols);
  t.NumberOfRows = static_cast<int32_t>(rows);
  t.LeftMarginSpacing = static_cast<float>(left * scale);
  t.TopMarginSpacing = static_cast<float>(top * scale);
  t.ColumnSpacing = static_cast<float>(cgap * scale);
  t.RowSpacing = static_cast<float>(rgap * scale);
  t.ShapeIndex = 1;
  t.ShapeType = f[8][0];
  t.ShapeWidth = static_cast<float>(lw * scale);
  t.ShapeHeight = static_cast<float>(lh * scale);
  t.CornerWidth = t.CornerHeight = static_cast<float>(corner * scale);
  t.Operation = 'N';
  t.regionCount = 0;
  // The cut-out may be missing or left blank; both mean a label without one.
  if (f.size() == 12 && !f[11].empty()) {
    double hole;
    // The hole and the label sides are compared in the line's own unit, before scaling. It must be
    // smaller than the shorter side.
    if (!Number(f[11], hole) || hole <= 0 || hole >= std::min(lw, lh)) return "cut-out is not inside the label";
    t.regionCount = 1;
    // The label outline has index 1, so the cut-out takes 2, the number the writer also gives to
    // the first region.
    t.RegionShapeIndex[0] = 2;
    t.RegionShapeType[0] = 'E';
    t.RegionOperation[0] = 'D';
    t.RegionShapeWidth[0] = t.RegionShapeHeight[0] = static_cast<float>(hole * scale);
    // Half the remaining space on each side centres the hole: a 4 x 6 in label with a 1 in hole
    // gets shifts of 1.5 and 2.5.
    t.RegionShiftX[0] = static_cast<float>((lw - hole) / 2 * scale);
    t.RegionShiftY[0] = static_cast<float>((lh - hole) / 2 * scale);
    t.RegionCornerWidth[0] = t.RegionCornerHeight[0] = 0;
    t.RegionFromStock[0] = 1;
  }
  return {};
}

struct Db {
  sqlite3* db = nullptr;
  // This closes the connection on every return path; SQLite ignores a null handle here.
  ~Db() { sqlite3_close_v2(db); }
};

// One statement with its values bound as texts, run to the end; the rows' first columns are collected.
bool Run(sqlite3* db, const std::string& sql, const std::vector<std::string>& values, std::string& error,
         std::vector<std::string>* firstColumn = nullptr) {
  sqlite3_stmt* st = nullptr;
  // Only the first statement in the text is compiled, since the pointer to the rest is not asked
  // for; each call must pass a single statement.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return false;
  }
  // SQLite numbers its parameters from 1, and SQLITE_TRANSIENT makes it copy each text.
  for (size_t i = 0; i < values.size(); ++i)
    sqlite3_bind_text(st, static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (firstColumn) {
      const unsigned char* v = sqlite3_column_text(st, 0);
      // A NULL column comes back as a null pointer and is collected as an empty string.
      firstColumn->push_back(v ? reinterpret_cast<const char*>(v) : "");
    }
  }
  // The message is read before the statement is finalized, while it still belongs to the failed
  // step. The error stays untouched on success.
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

std::string Fixed(double v) {
  char buffer[64];
  // Nine significant digits are enough to bring a float back exactly, and to_chars writes a point
  // whatever the locale is.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 9);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

}  // namespace

// The position in this list plus 1 becomes the TemplateID, so reordering the entries or inserting
// one renumbers families in catalogues written afterwards.
const std::vector<std::string>& StockCatalogueFamilies() {
  static const std::vector<std::string> families = {"Letter Sheets", "A4 Sheets", "Round and Special",
                                                    "Thermal Rolls (inch)", "Thermal Rolls (metric)"};
  return families;
}

std::string CheckCatalogueStock(const CatalogueStock& s) {
  const CLabelStockTemplate& t = s.sheet;
  if (t.LeftMarginSpacing < 0 || t.TopMarginSpacing < 0 || t.ColumnSpacing < 0 || t.RowSpacing < 0)
    return "a margin or gap is negative";
  if (CLabelStockTemplate::ExceedsPage(t, t.PaperWidth, t.PaperHeight) != 0) return "the labels do not fit the page";
  // There is one gap fewer than there are labels. Three labels of 2.625 with gaps of 0.125 use
  // 8.125; on an 8.5 page with a left margin of 0.1875 the same 0.1875 remains on the right.
  const double usedWidth = t.NumberOfColumns * static_cast<double>(t.ShapeWidth) +
                           (t.NumberOfColumns - 1) * static_cast<double>(t.ColumnSpacing);
  const double usedHeight =
      t.NumberOfRows * static_cast<double>(t.ShapeHeight) + (t.NumberOfRows - 1) * static_cast<double>(t.RowSpacing);
  const double right = t.PaperWidth - t.LeftMarginSpacing - usedWidth;
  const double bottom = t.PaperHeight - t.TopMarginSpacing - usedHeight;
  // The small allowance absorbs rounding from converted millimetres and from storing the sizes as
  // floats.
  if (right < -0.0005 || bottom < -0.0005) return "the labels do not fit the page";
  // Only the left and top margins are given in the line, so the other two are compared with them
  // to catch a mistyped size or gap.
  if (std::fabs(right - t.LeftMarginSpacing) > 0.01 || std::fabs(bottom - t.TopMarginSpacing) > 0.01)
    return "the grid is not centred on the page within 0.01 in";
  // The slack lets a corner of exactly half the label pass, which makes a fully rounded end.
  if (t.CornerWidth > t.ShapeWidth / 2 + 1e-6 || t.CornerHeight > t.ShapeHeight / 2 + 1e-6)
    return "a corner is larger than half the label";
  return {};
}

std::vector<CatalogueStock> ReadStockCatalogue(const std::string& text, std::vector<std::string>& errors) {
  std::vector<CatalogueStock> stocks;
  std::set<std::string> names;
  int number = 0;
  for (const std::string& raw : Split(text, '\n')) {
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // text.
    ++number;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    CatalogueStock s;
    s.line = number;
    std::string why = ReadLine(line, s);
    if (why.empty()) why = CheckCatalogueStock(s);
    // The name is recorded only once the line has passed the other checks, so a rejected line does
    // not block a later one with the same name.
    if (why.empty() && !names.insert(Lower(s.name)).second) why = "the name '" + s.name + "' is used twice";
    if (!why.empty()) {
      errors.push_back("line " + std::to_string(number) + ": " + why);
      // Reading goes on after a bad line, so one run reports the problems of the whole text.
      continue;
    }
    stocks.push_back(std::move(s));
  }
  return stocks;
}

bool WriteStockCatalogue(const std::vector<CatalogueStock>& stocks, const std::string& path, std::string& error) {
  if (!CreateStockDatabaseFile(path, false, &error)) return false;
  Db d;
  if (sqlite3_open_v2(path.c_str(), &d.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(d.db);
    return false;
  }
  // The foreign key setting comes before BEGIN because SQLite ignores it inside a transaction.
  bool ok = Run(d.db, "PRAGMA foreign_keys = ON", {}, error) && Run(d.db, "BEGIN", {}, error);
  const auto& families = StockCatalogueFamilies();
  for (size_t i = 0; ok && i < families.size(); ++i)
    ok = Run(d.db, "INSERT INTO Template (TemplateID, TemplateName) VALUES (?, ?)",
             {std::to_string(i + 1), families[i]}, error);
  for (const CatalogueStock& s : stocks) {
    if (!ok) break;
    const CLabelStockTemplate& t = s.sheet;
    ok = Run(d.db,
             "INSERT INTO Stock (StockName, PaperOrientation, PaperType, PaperWidth, PaperHeight, NumberOfColumns, "
             "NumberOfRows, LeftMarginSpacing, TopMarginSpacing, RowSpacing, ColumnSpacing, PaperAlignment, "
             "HasBackground, BackgroundColor, BackgroundImage, Comments) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 16777215, '', '')",
             {s.name, std::string(1, t.PaperOrientation), std::string(1, t.PaperType), Fixed(t.PaperWidth),
              Fixed(t.PaperHeight), std::to_string(t.NumberOfColumns), std::to_string(t.NumberOfRows),
              Fixed(t.LeftMarginSpacing), Fixed(t.TopMarginSpacing), Fixed(t.RowSpacing), Fixed(t.ColumnSpacing),
              std::string(1, t.PaperAlignment)},
             error);
    // The id is read right after the Stock row is inserted, since the next insert replaces it. If
    // that insert failed, ok is false and the id goes unused.
    const std::string id = std::to_string(sqlite3_last_insert_rowid(d.db));
    const std::string shape = "INSERT INTO Shape VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // The outline is stored as shape 1 at offset 0, 0; the regions follow as 2 and up with their
    // own offsets.
    ok = ok && Run(d.db, shape,
                   {id, "1", std::string(1, t.ShapeType), "0", "0", Fixed(t.ShapeWidth), Fixed(t.ShapeHeight),
                    Fixed(t.CornerWidth), Fixed(t.CornerHeight), std::string(1, t.Operation)},
                   error);
    for (int r = 0; ok && r < t.regionCount; ++r)
      ok = Run(d.db, shape,
               {id, std::to_string(r + 2), std::string(1, t.RegionShapeType[r]), Fixed(t.RegionShiftX[r]),
                Fixed(t.RegionShiftY[r]), Fixed(t.RegionShapeWidth[r]), Fixed(t.RegionShapeHeight[r]),
                Fixed(t.RegionCornerWidth[r]), Fixed(t.RegionCornerHeight[r]), std::string(1, t.RegionOperation[r])},
               error);
    // This gives the same 1-based number as the Template rows above. A family not in the list
    // would get 6, for which no Template row is written.
    const auto family = std::find(families.begin(), families.end(), s.family) - families.begin() + 1;
    // Each material becomes its own row, which is why the search lists such a stock once per
    // material.
    for (const std::string& m : s.materials)
      ok = ok && Run(d.db, "INSERT INTO Manufacturer VALUES (?, ?, ?)", {m, std::to_string(family), id}, error);
    if (!ok) error = "'" + s.name + "': " + error;
  }
  ok = ok && Run(d.db, "COMMIT", {}, error);
  // The file is closed before it can be deleted, and the pointer is cleared so that Db does not
  // close it a second time.
  sqlite3_close_v2(d.db);
  d.db = nullptr;
  // A failed write or commit removes the file, so no half-filled catalogue is left to be opened
  // later.
  if (!ok) unlink(path.c_str());
  return ok;
}

std::vector<std::string> VerifyStockCatalogueFile(const std::string& path) {
  std::vector<std::string> problems;
  Db d;
  if (sqlite3_open_v2(path.c_str(), &d.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    problems.push_back("cannot open " + path);
    return problems;
  }
  // Each query selects the rows that break a rule, so no rows means the rule holds. A query that
  // cannot run is reported as a problem too.
  auto check = [&](const std::string& what, const std::string& sql) {
    std::string error;
    std::vector<std::string> found;
    if (!Run(d.db, sql, {}, error, &found))
      problems.push_back(what + ": " + error);
    else
      for (const std::string& f : found) problems.push_back(what + ": " + f);
  };
  std::string error;
  std::vector<std::string> integrity;
  // The return value is not needed: a check that fails to run leaves the list empty, which also
  // differs from the single "ok" expected below.
  Run(d.db, "PRAGMA integrity_check", {}, error, &integrity);
  if (integrity != std::vector<std::string>{"ok"}) problems.push_back("integrity check failed");
  check("foreign key broken", "SELECT \"table\" FROM pragma_foreign_key_check");
  // Comparing with 1 catches a stock without an outline as well as one with two.
  check("no label shape row",
        "SELECT StockName FROM Stock WHERE (SELECT COUNT(*) FROM Shape WHERE Shape.StockID = Stock.StockID AND "
        "ShapeIndex = 1) <> 1");
  check("no Manufacturer row",
        "SELECT StockName FROM Stock WHERE NOT EXISTS (SELECT 1 FROM Manufacturer WHERE Manufacturer.StockID = "
        "Stock.StockID)");
  // The inner joins drop a stock whose Manufacturer rows point to no existing Template, even
  // though it passed the check above.
  check("not listed by its family",
        "SELECT StockName FROM Stock WHERE StockID NOT IN (SELECT DISTINCT Stock.StockID FROM Stock "
        "INNER JOIN Manufacturer ON Stock.StockID = Manufacturer.StockID "
        "INNER JOIN Template ON Template.TemplateID = Manufacturer.TemplateID)");
  // These are the joins of a search with open criteria. LIKE '%' does not match NULL, so a stock
  // with no value in a compared column is reported here.
  check("not found by a '%' search",
        "SELECT StockName FROM Stock WHERE StockID NOT IN (SELECT Stock.StockID FROM Shape "
        "INNER JOIN Stock ON Shape.StockID = Stock.StockID "
        "INNER JOIN Manufacturer ON Stock.StockID = Manufacturer.StockID "
        "INNER JOIN Template ON Template.TemplateID = Manufacturer.TemplateID "
        "WHERE Manufacturer.ManufacturerName LIKE '%' AND Stock.StockName LIKE '%' AND Stock.NumberOfRows LIKE '%' "
        "AND Stock.NumberOfColumns LIKE '%' AND Shape.ShapeIndex = 1)");
  return problems;
}

}  // namespace zt
