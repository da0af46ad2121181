/*
 * Turns each stock command into one SQL statement with bound values and, for the reading ones,
 * copies the rows into records. Run calls the command's Execute, which sets m_statement and passes
 * it to OpenRows or ExecuteStatement, and then closes the recordset. Reading commands hand the
 * open rows to CollectRows, which fills their result array through a RowReader, so the results
 * outlive the recordset. The connection is looked up from the current stock database while the
 * command runs, so that database must be selected before Run. Placeholders are filled by position,
 * which ties the order of each value list to its statement.
 */
#include "stock/stock_commands.h"

#include <charconv>

#include "stock/stock_database.h"

namespace zt {

namespace {

// Six decimals with a point whatever the locale, as every length is written.
std::string DoubleText(double value) {
  // 2.625 becomes "2.625000". If the text does not fit the buffer, to_chars reports an error and
  // "0" is written instead.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string IntText(int32_t value) { return std::to_string(value); }

// ReadStockRow asks for these columns by name, so a column it reads must also be listed here.
constexpr const char* kStockColumns =
    "StockID, StockName, PaperOrientation, PaperType, PaperWidth, PaperHeight, NumberOfColumns, NumberOfRows, "
    "LeftMarginSpacing, TopMarginSpacing, RowSpacing, ColumnSpacing, PaperAlignment, HasBackground, "
    "BackgroundColor, BackgroundImage, Comments";

// One row's columns read in order, each only while the earlier ones were read.
class RowReader {
 public:
  explicit RowReader(CAdoRecordset& rs) : m_rs(rs) {}
  template <typename Record>
  RowReader& Text(const char* name, Record& r, void (Record::*set)(const std::string&)) {
    std::string v;
    // The first failed read clears m_ok, and the && then skips the remaining reads and setters of
    // the chain. The record may be half filled by then, so look at Ok() before using it.
    if (m_ok && (m_ok = m_rs.GetFieldText(name, v))) (r.*set)(v);
    return *this;
  }
  template <typename Record>
  RowReader& Int(const char* name, Record& r, void (Record::*set)(const int32_t&)) {
    long v = 0;  // the 32-bit reader; GetFieldInt reads 16 bits
    if (m_ok && (m_ok = m_rs.GetFieldLong(name, v))) (r.*set)(static_cast<int32_t>(v));
    return *this;
  }
  template <typename Record>
  RowReader& Double(const char* name, Record& r, void (Record::*set)(const double&)) {
    double v = 0;
    if (m_ok && (m_ok = m_rs.GetFieldDouble(name, v))) (r.*set)(v);
    return *this;
  }
  bool Ok() const { return m_ok; }

 private:
  CAdoRecordset& m_rs;
  // Stays false once cleared, which is why CollectRows makes a new reader for each row.
  bool m_ok = true;
};

// Walks the rows, keeping each record whose columns were all read.
template <typename Record, typename Read>
void CollectRows(CAdoRecordset& rs, CStockRecordList<Record>& out, Read read) {
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
    // A fresh record for each row, so nothing carries over from the row before. A row with an
    // unreadable column is left out and the walk goes on with the next.
    Record record;
    RowReader reader(rs);
    read(reader, record);
    if (reader.Ok()) out.Add(record);
  }
}

void ReadStockRow(RowReader& r, CStockRecord& s) {
  using R = CStockRecord;
  // One unreadable column drops the whole stock from the result, so a column added here must exist
  // in each database these commands are run on.
  r.Int("StockID", s, &R::SetStockID)
      .Text("StockName", s, &R::SetStockName)
      .Text("PaperOrientation", s, &R::SetPaperOrientation)
      .Text("PaperType", s, &R::SetPaperType)
      .Double("PaperWidth", s, &R::SetPaperWidth)
      .Double("PaperHeight", s, &R::SetPaperHeight)
      .Int("NumberOfColumns", s, &R::SetNumberOfColumns)
      .Int("NumberOfRows", s, &R::SetNumberOfRows)
      .Double("LeftMarginSpacing", s, &R::SetLeftMarginSpacing)
      .Double("TopMarginSpacing", s, &R::SetTopMarginSpacing)
      .Double("RowSpacing", s, &R::SetRowSpacing)
      .Double("ColumnSpacing", s, &R::SetColumnSpacing)
      .Text("PaperAlignment", s, &R::SetPaperAlignment)
      .Int("HasBackground", s, &R::SetHasBackground)
      .Int("BackgroundColor", s, &R::SetBackgroundColor)
      .Text("BackgroundImage", s, &R::SetBackgroundImage)
      .Text("Comments", s, &R::SetComments);
}

// The Stock columns in the order of the writing statements, the name first.
std::vector<std::string> StockValues(const CStockRecord& s) {
  // Both the INSERT and the UPDATE bind these 16 values by position, so a new column means
  // changing this list and both statements together. StockID is left out: the INSERT does not set
  // it and the UPDATE does not change it.
  return {s.GetStockName(),
          s.GetPaperOrientation(),
          s.GetPaperType(),
          DoubleText(s.GetPaperWidth()),
          DoubleText(s.GetPaperHeight()),
          IntText(s.GetNumberOfColumns()),
          IntText(s.GetNumberOfRows()),
          DoubleText(s.GetLeftMarginSpacing()),
          DoubleText(s.GetTopMarginSpacing()),
          DoubleText(s.GetRowSpacing()),
          DoubleText(s.GetColumnSpacing()),
          s.GetPaperAlignment(),
          IntText(s.GetHasBackground()),
          IntText(s.GetBackgroundColor()),
          s.GetBackgroundImage(),
          s.GetComments()};
}

}  // namespace

CStockQuery::~CStockQuery() = default;

void CStockQuery::Run() {
  // Execute has copied the rows out by the time the recordset closes, and the close also follows
  // when Execute returns early. Run a command object once: the result arrays are not emptied
  // before they are filled.
  Execute();
  CloseRecordset();
}

CAdoDatabase* CStockQuery::GetConnection() {
  // Looked up on each call and not kept, so a command built earlier still uses the database
  // selected when it runs.
  CStockDatabase* holder = GetCurrentStockDatabase();
  return holder ? holder->GetConnection() : nullptr;
}

CAdoRecordset* CStockQuery::GetRecordset() {
  // Made on first use and kept until CloseRecordset. Without a connection nothing is made and the
  // caller gets null, which OpenRows turns into false.
  if (!m_recordset) {
    CAdoDatabase* connection = GetConnection();
    if (!connection) return nullptr;
    m_recordset = std::make_unique<CAdoRecordset>(connection);
  }
  return m_recordset.get();
}

void CStockQuery::CloseRecordset() {
  if (m_recordset) m_recordset->Close();
  // Dropping the object as well makes a later GetRecordset start again with the connection current
  // at that time.
  m_recordset.reset();
}

bool CStockQuery::OpenRows(const std::vector<std::string>& values) {
  CAdoRecordset* rs = GetRecordset();
  // m_statement must be set before this call. Once this function returns true, m_recordset is set,
  // so the callers may dereference it.
  if (!rs || !rs->Open(m_statement, 1, values)) return false;
  return rs->GetRecordCount() != 0;
}

void CStockQuery::ExecuteStatement(const std::vector<std::string>& values) {
  CAdoDatabase* connection = GetConnection();
  // Groups as (connection && Execute) ? 1 : 0, so a missing connection gives 0 just like a failed
  // statement.
  m_executeResult = connection && connection->Execute(m_statement, values) ? 1 : 0;
}

CStockListQuery::CStockListQuery(int32_t mode, const std::string& templateName, const std::string& manufacturerName)
    : CStockQuery(mode), m_templateName(templateName), m_manufacturerName(manufacturerName) {}

// Only the pointer is kept, so the record must live until Run has finished; the constructor with
// two names copies them instead. A null record makes mode 1 end without a query.
CStockListQuery::CStockListQuery(int32_t mode, const CTemplateRecord* family) : CStockQuery(mode), m_family(family) {}

CStockListQuery::CStockListQuery(int32_t mode, const CStockRecord* stock) : CStockQuery(mode), m_stock(stock) {}

void CStockListQuery::Execute() {
  std::vector<std::string> values;
  bool wholeRows = false;
  switch (m_mode) {
    case 0:
      m_statement =
          "SELECT Stock.StockName, Stock.StockID FROM Stock "
          "INNER JOIN Manufacturer ON Manufacturer.StockID = Stock.StockID "
          "INNER JOIN Template ON Manufacturer.TemplateID = Template.TemplateID "
          "WHERE Manufacturer.ManufacturerName = ? AND Template.TemplateName = ? ORDER BY Stock.StockName";
      // The manufacturer comes first here, as in the WHERE clause, although the constructor takes
      // the family name first.
      values = {m_manufacturerName, m_templateName};
      break;
    case 1:
      if (!m_family) return;
      // DISTINCT is needed because the join gives a row for each Manufacturer row: a stock sold by
      // two makers in one family would otherwise be listed twice.
      m_statement =
          "SELECT DISTINCT Stock.StockName, Stock.StockID FROM Stock "
          "INNER JOIN Manufacturer ON Stock.StockID = Manufacturer.StockID "
          "INNER JOIN Template ON Template.TemplateID = Manufacturer.TemplateID "
          "WHERE Template.TemplateName = ? ORDER BY Stock.StockName";
      values = {m_family->GetTemplateName()};
      break;
    case 2:
      m_statement = std::string("SELECT ") + kStockColumns + " FROM Stock ORDER BY Stock.StockName";
      wholeRows = true;
      break;
    case 3:
      // Of the record passed in, only its StockName is used; the full rows found go into m_stocks.
      if (!m_stock) return;
      m_statement = std::string("SELECT ") + kStockColumns + " FROM Stock WHERE Stock.StockName = ?";
      values = {m_stock->GetStockName()};
      wholeRows = true;
      break;
    default:
      // An unknown mode runs no statement and leaves the list empty.
      return;
  }
  if (!OpenRows(values)) return;
  if (wholeRows) {
    CollectRows(*m_recordset, m_stocks, ReadStockRow);
  } else {
    // Modes 0 and 1 select just these two columns, so ReadStockRow would ask for columns that are
    // not in the result. The other fields of these records keep their defaults; mode 3 gets the
    // full row by name.
    CollectRows(*m_recordset, m_stocks, [](RowReader& r, CStockRecord& s) {
      r.Int("StockID", s, &CStockRecord::SetStockID).Text("StockName", s, &CStockRecord::SetStockName);
    });
  }
}

void CShapeQuery::Execute() {
  // Without a stock the array stays empty, which looks the same to the caller as a stock without
  // shapes. The stock is found by name, not by its StockID, so the record needs only its name
  // filled in.
  if (!m_stock) return;
  m_statement =
      "SELECT Shape.StockID, Shape.ShapeIndex, Shape.ShapeType, Shape.ShiftX, Shape.ShiftY, Shape.ShapeWidth, "
      "Shape.ShapeHeight, Shape.CornerWidth, Shape.CornerHeight, Shape.Operation "
      "FROM Stock INNER JOIN Shape ON Stock.StockID = Shape.StockID "
      "WHERE Stock.StockName = ? ORDER BY Shape.ShapeIndex";
  if (!OpenRows({m_stock->GetStockName()})) return;
  CollectRows(*m_recordset, m_shapes, [](RowReader& r, CShapeRecord& s) {
    using R = CShapeRecord;
    r.Int("StockID", s, &R::SetStockID)
        .Int("ShapeIndex", s, &R::SetShapeIndex)
        .Text("ShapeType", s, &R::SetShapeType)
        .Double("ShiftX", s, &R::SetShiftX)
        .Double("ShiftY", s, &R::SetShiftY)
        .Double("ShapeWidth", s, &R::SetShapeWidth)
        .Double("ShapeHeight", s, &R::SetShapeHeight)
        .Double("CornerWidth", s, &R::SetCornerWidth)
        .Double("CornerHeight", s, &R::SetCornerHeight)
        .Text("Operation", s, &R::SetOperation);
  });
}

void CManufacturerQuery::Execute() {
  // Other modes leave the array empty. In mode 2, GROUP BY folds a maker's many stocks in the
  // family into one row.
  if (m_mode != 2) return;
  m_statement =
      "SELECT Manufacturer.ManufacturerName FROM Manufacturer "
      "INNER JOIN Template ON Manufacturer.TemplateID = Template.TemplateID WHERE Template.TemplateName = ? "
      "GROUP BY Manufacturer.ManufacturerName ORDER BY Manufacturer.ManufacturerName";
  if (!OpenRows({m_templateName})) return;
  CollectRows(*m_recordset, m_manufacturers, [](RowReader& r, CManufacturerRecord& m) {
    r.Text("ManufacturerName", m, &CManufacturerRecord::SetManufacturerName);
  });
}

void CTemplateQuery::Execute() {
  std::vector<std::string> values;
  if (m_mode == 0) {
    // Sorting by id, not by name, keeps the families in the catalogue's own order.
    m_statement = "SELECT Template.TemplateID, Template.TemplateName FROM Template ORDER BY Template.TemplateID";
  } else if (m_mode == 1) {
    // There is no DISTINCT here: a family comes back once for each manufacturer row that matches,
    // so callers may see the same name several times.
    m_statement =
        "SELECT Template.TemplateName FROM Stock "
        "INNER JOIN Manufacturer ON Stock.StockID = Manufacturer.StockID "
        "INNER JOIN Template ON Manufacturer.TemplateID = Template.TemplateID "
        "WHERE Manufacturer.ManufacturerName LIKE ? AND Stock.StockName LIKE ? "
        "ORDER BY Template.TemplateName, Manufacturer.ManufacturerName, Stock.StockName";
    // The manufacturer pattern is bound first, the reverse of the constructor's parameters.
    values = {m_manufacturerPattern, m_stockPattern};
  } else {
    return;
  }
  if (!OpenRows(values)) return;
  // Mode 1 does not select TemplateID, so asking for it there would cost the whole row; those
  // records keep their default id.
  const bool withId = m_mode == 0;
  CollectRows(*m_recordset, m_templates, [withId](RowReader& r, CTemplateRecord& t) {
    if (withId) r.Int("TemplateID", t, &CTemplateRecord::SetTemplateID);
    r.Text("TemplateName", t, &CTemplateRecord::SetTemplateName);
  });
}

void CStockSearchQuery::Execute() {
  if (!m_criteria) return;
  const CStockSearchRecord& c = *m_criteria;
  const std::string sort = c.GetSortOrder();
  const bool byMaker = sort == "MANUFACTURER";
  const bool byProduct = sort == "PRODUCT";
  // The family filter counts only with these two sort orders, whose names are compared exactly,
  // case included. With another order a filter that is set has no effect.
  const bool family = (byMaker || byProduct) && !c.GetTemplateFilter().empty();
  std::vector<std::string> values;
  m_statement =
      "SELECT Template.TemplateName, Manufacturer.ManufacturerName, Stock.StockName, Shape.ShapeWidth, "
      "Shape.ShapeHeight, Stock.NumberOfRows, Stock.NumberOfColumns, Shape.ShapeIndex "
      "FROM Shape INNER JOIN Stock ON Shape.StockID = Stock.StockID "
      "INNER JOIN Manufacturer ON Stock.StockID = Manufacturer.StockID "
      "INNER JOIN Template ON Template.TemplateID = Manufacturer.TemplateID WHERE ";
  if (family) {
    m_statement += "Template.TemplateName LIKE ? AND ";
    // Pushed before the other values, because its placeholder is the first in the statement.
    values.push_back(c.GetTemplateFilter());
  }
  // LIKE compares the row and column counts as text, so "%" accepts any number and "10" only ten.
  // ShapeIndex = 1 keeps a stock with several shapes from coming back once for each. A size passes
  // if StockSizeMatches accepts it, or if the size text equals the "any" text without regard to
  // case; that function is not built into SQL, so the connection has to provide it.
  m_statement +=
      "Manufacturer.ManufacturerName LIKE ? AND Stock.StockName LIKE ? AND Stock.NumberOfRows LIKE ? "
      "AND Stock.NumberOfColumns LIKE ? AND Shape.ShapeIndex = 1 "
      "AND (StockSizeMatches(Shape.ShapeWidth, ?) OR ? = ? COLLATE NOCASE) "
      "AND (StockSizeMatches(Shape.ShapeHeight, ?) OR ? = ? COLLATE NOCASE) ";
  if (byMaker)
    m_statement += "ORDER BY Manufacturer.ManufacturerName, Template.TemplateName, Stock.StockName";
  else if (byProduct)
    m_statement += "ORDER BY Stock.StockName, Template.TemplateName, Manufacturer.ManufacturerName";
  else
    m_statement += "ORDER BY Template.TemplateName, Manufacturer.ManufacturerName, Stock.StockName";
  // Each size takes three values in a row: its text for StockSizeMatches, then the same text and
  // the "any" text for the comparison. With "Any" and "any" the comparison holds and each width
  // passes; with "2.5" and "Any" the function decides. That makes ten values after the optional
  // family.
  values.insert(values.end(),
                {c.GetManufacturerName(), c.GetStockName(), c.GetRowsText(), c.GetColumnsText(), c.GetWidthText(),
                 c.GetWidthText(), c.GetAnyText(), c.GetHeightText(), c.GetHeightText(), c.GetAnyText()});
  if (!OpenRows(values)) return;
  CollectRows(*m_recordset, m_results, [](RowReader& r, CStockSearchRecord& s) {
    using R = CStockSearchRecord;
    r.Text("TemplateName", s, &R::SetTemplateName)
        .Text("ManufacturerName", s, &R::SetManufacturerName)
        .Text("StockName", s, &R::SetStockName)
        .Double("ShapeWidth", s, &R::SetShapeWidth)
        .Double("ShapeHeight", s, &R::SetShapeHeight)
        .Int("NumberOfRows", s, &R::SetNumberOfRows)
        .Int("NumberOfColumns", s, &R::SetNumberOfColumns)
        .Int("ShapeIndex", s, &R::SetShapeIndex);
  });
}

void CInsertStockQuery::Execute() {
  if (!m_stock) return;
  m_statement =
      "INSERT INTO Stock (StockName, PaperOrientation, PaperType, PaperWidth, PaperHeight, NumberOfColumns, "
      "NumberOfRows, LeftMarginSpacing, TopMarginSpacing, RowSpacing, ColumnSpacing, PaperAlignment, "
      "HasBackground, BackgroundColor, BackgroundImage, Comments) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  // The new StockID is not handed back. To add shapes, read the stock again by name with
  // CStockListQuery mode 3 and put that id into each CShapeRecord.
  ExecuteStatement(StockValues(*m_stock));
}

void CUpdateStockQuery::Execute() {
  if (!m_stock) return;
  m_statement =
      "UPDATE Stock SET StockName = ?, PaperOrientation = ?, PaperType = ?, PaperWidth = ?, PaperHeight = ?, "
      "NumberOfColumns = ?, NumberOfRows = ?, LeftMarginSpacing = ?, TopMarginSpacing = ?, RowSpacing = ?, "
      "ColumnSpacing = ?, PaperAlignment = ?, HasBackground = ?, BackgroundColor = ?, BackgroundImage = ?, "
      "Comments = ? WHERE StockName = ?";
  std::vector<std::string> values = StockValues(*m_stock);
  // The 17th value, for the WHERE clause, is the same name that the first value sets. The command
  // can therefore change a stock's other columns but not rename it, and a name that is not found
  // changes no row while the result is still 1.
  values.push_back(m_stock->GetStockName());
  ExecuteStatement(values);
}

void CInsertShapeQuery::Execute() {
  if (!m_shape) return;
  const CShapeRecord& s = *m_shape;
  m_statement =
      "INSERT INTO Shape (StockID, ShapeIndex, ShapeType, ShiftX, ShiftY, ShapeWidth, ShapeHeight, CornerWidth, "
      "CornerHeight, Operation) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  // StockID and ShapeIndex are stored as the record gives them, so both must be set beforehand.
  // The search finds a stock only by its shape with index 1.
  ExecuteStatement({IntText(s.GetStockID()), IntText(s.GetShapeIndex()), s.GetShapeType(), DoubleText(s.GetShiftX()),
                    DoubleText(s.GetShiftY()), DoubleText(s.GetShapeWidth()), DoubleText(s.GetShapeHeight()),
                    DoubleText(s.GetCornerWidth()), DoubleText(s.GetCornerHeight()), s.GetOperation()});
}

void CDeleteShapesQuery::Execute() {
  if (!m_stock) return;
  // Finds the shapes through the Stock row, so run it before CDeleteStockQuery; once that row is
  // gone, the subquery is empty and no shape is deleted.
  m_statement = "DELETE FROM Shape WHERE Shape.StockID IN (SELECT Stock.StockID FROM Stock WHERE Stock.StockName = ?)";
  ExecuteStatement({m_stock->GetStockName()});
}

void CDeleteStockQuery::Execute() {
  if (!m_stock) return;
  // Deletes each stock of that name. The statement names only the Stock table, so shapes are
  // cleared with CDeleteShapesQuery first.
  m_statement = "DELETE FROM Stock WHERE Stock.StockName = ?";
  ExecuteStatement({m_stock->GetStockName()});
}

}  // namespace zt
