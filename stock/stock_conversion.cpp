/*
 * Moves a label stock between its database rows and the in-memory template, and converts a
 * template's lengths between units. Loading finds the Stock row and its Shape rows by name and
 * copies them into the template; storing writes them inside one transaction on the selected
 * database. Both directions share one numbering: shape 1 is the outline, and region slot i is
 * shape i + 2. Storing switches the shared database holder to the target and leaves it on the
 * caller's choice.
 */
#include "stock/stock_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/units.h"
#include "platform/core/user_messages.h"
#include "stock/stock_commands.h"

namespace zt {

namespace {

// FirstChar and CharText mirror each other: an unset letter, held as a zero character, is stored
// as an empty text and reads back as zero. A longer text such as "Landscape" loads as 'L'.
char FirstChar(const std::string& text) { return text.empty() ? '\0' : text[0]; }
std::string CharText(char c) { return c ? std::string(1, c) : std::string(); }

// The comments are a separate argument because the caller may replace the template's own. StockID
// stays unset; WriteStock reads it back from the database.
CStockRecord StockRowOf(const std::string& name, const CLabelStockTemplate& t, const std::string& comments) {
  CStockRecord r;
  r.SetStockName(name);
  r.SetPaperOrientation(CharText(t.PaperOrientation));
  r.SetPaperType(CharText(t.PaperType));
  r.SetPaperAlignment(CharText(t.PaperAlignment));
  r.SetPaperWidth(t.PaperWidth);
  r.SetPaperHeight(t.PaperHeight);
  r.SetLeftMarginSpacing(t.LeftMarginSpacing);
  r.SetTopMarginSpacing(t.TopMarginSpacing);
  r.SetRowSpacing(t.RowSpacing);
  r.SetColumnSpacing(t.ColumnSpacing);
  r.SetNumberOfColumns(t.NumberOfColumns);
  r.SetNumberOfRows(t.NumberOfRows);
  r.SetBackgroundColor(static_cast<int32_t>(t.BackgroundColor));
  r.SetBackgroundImage(t.GetBackgroundImageText());
  r.SetHasBackground(t.HasBackground);
  r.SetComments(comments);
  return r;
}

bool InsertShape(int32_t stockId, int32_t index, char type, float shiftX, float shiftY, float width, float height,
                 float cornerWidth, float cornerHeight, char operation) {
  CShapeRecord s;
  s.SetStockID(stockId);
  s.SetShapeIndex(index);
  s.SetShapeType(CharText(type));
  s.SetShiftX(shiftX);
  s.SetShiftY(shiftY);
  s.SetShapeWidth(width);
  s.SetShapeHeight(height);
  s.SetCornerWidth(cornerWidth);
  s.SetCornerHeight(cornerHeight);
  s.SetOperation(CharText(operation));
  CInsertShapeQuery insert(&s);
  insert.Run();
  return insert.GetExecuteResult() != 0;
}

// Returns false as soon as a step fails, possibly with the Stock row already changed, so it must
// run inside a transaction that the caller rolls back.
bool WriteStock(const std::string& name, const CLabelStockTemplate& t, const std::string& comments) {
  CStockRecord row = StockRowOf(name, t, comments);
  // a name already used is replaced, never given a second row
  CStockListQuery existing(3, &row);
  existing.Run();
  // The lookup cannot be left out: an update that matches no row also reports success, so its
  // result does not tell whether the stock exists.
  const bool exists = !existing.GetStocks().IsEmpty();
  if (exists) {
    CUpdateStockQuery update(&row);
    update.Run();
    if (!update.GetExecuteResult()) return false;
    // The new template may have fewer regions than the old one. Going from three regions to one,
    // shapes 3 and 4 would otherwise stay behind with the stock.
    CDeleteShapesQuery removeShapes(&row);
    removeShapes.Run();
    if (!removeShapes.GetExecuteResult()) {
      ShowUserMessage("Error Updating Templates.", "Note", MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
  } else {
    CInsertStockQuery insert(&row);
    insert.Run();
    if (!insert.GetExecuteResult()) return false;
  }
  // Read again in both branches, because the shapes need the StockID, which a new row has only
  // once it is inserted.
  CStockListQuery written(3, &row);
  written.Run();
  if (written.GetStocks().IsEmpty()) return false;
  const int32_t stockId = written.GetStocks()[0].GetStockID();
  // The outline goes in as shape 1 whatever ShapeIndex the template carries.
  if (!InsertShape(stockId, 1, t.ShapeType, t.ShiftX, t.ShiftY, t.ShapeWidth, t.ShapeHeight, t.CornerWidth,
                   t.CornerHeight, t.Operation))
    return false;
  // Keeps a count outside the range from reading past the region arrays; a negative count stores
  // no regions.
  const int count = std::clamp(t.regionCount, 0, CLabelStockTemplate::kMaxRegions);
  for (int i = 0; i < count; ++i) {
    // Numbered by slot, not by the template's RegionShapeIndex, so regions numbered 2, 5, 9 become
    // shapes 2, 3, 4 and a later load finds no gap.
    if (!InsertShape(stockId, i + 2, t.RegionShapeType[i], t.RegionShiftX[i], t.RegionShiftY[i], t.RegionShapeWidth[i],
                     t.RegionShapeHeight[i], t.RegionCornerWidth[i], t.RegionCornerHeight[i], t.RegionOperation[i]))
      return false;
  }
  return true;
}

}  // namespace

void ApplyStockRowsToTemplate(const CStockRecordArray& stocks, const CShapeRecordArray& shapes,
                              CLabelStockTemplate& t) {
  if (stocks.GetSize() == 1) {
    const CStockRecord& r = stocks[0];
    // Clears what the Stock row does not supply. With no row or several, this block is skipped and
    // the old fields stay.
    t.Reset();
    t.PaperOrientation = FirstChar(r.GetPaperOrientation());
    t.PaperType = FirstChar(r.GetPaperType());
    t.PaperWidth = static_cast<float>(r.GetPaperWidth());
    t.PaperHeight = static_cast<float>(r.GetPaperHeight());
    t.NumberOfColumns = r.GetNumberOfColumns();
    t.NumberOfRows = r.GetNumberOfRows();
    t.LeftMarginSpacing = static_cast<float>(r.GetLeftMarginSpacing());
    t.TopMarginSpacing = static_cast<float>(r.GetTopMarginSpacing());
    t.ColumnSpacing = static_cast<float>(r.GetColumnSpacing());
    t.RowSpacing = static_cast<float>(r.GetRowSpacing());
    t.PaperAlignment = FirstChar(r.GetPaperAlignment());
    t.HasBackground = r.GetHasBackground();
    t.BackgroundColor = static_cast<uint32_t>(r.GetBackgroundColor());
    t.SetBackgroundImageText(r.GetBackgroundImage());
    t.SetCommentsText(r.GetComments());
  }
  if (shapes.IsEmpty()) return;
  // slots of an earlier stock are not this stock's regions
  t.RegionFromStock.fill(0);
  for (int32_t row = 0; row < shapes.GetSize(); ++row) {
    const CShapeRecord& s = shapes[row];
    // Position decides here, not the index: for the indexes 0, 1, 2 the row with 0 is the outline,
    // 1 is skipped below, and 2 fills slot 0.
    if (row == 0) {
      t.ShapeIndex = s.GetShapeIndex();
      t.ShapeType = FirstChar(s.GetShapeType());
      t.ShiftX = static_cast<float>(s.GetShiftX());
      t.ShiftY = static_cast<float>(s.GetShiftY());
      t.ShapeWidth = static_cast<float>(s.GetShapeWidth());
      t.ShapeHeight = static_cast<float>(s.GetShapeHeight());
      t.CornerWidth = static_cast<float>(s.GetCornerWidth());
      t.CornerHeight = static_cast<float>(s.GetCornerHeight());
      t.Operation = FirstChar(s.GetOperation());
      continue;
    }
    const int32_t n = s.GetShapeIndex();
    // The slots are reached through the index, so this check also guards the array bounds: 2 maps
    // to slot 0 and 16 to the last one, slot 14. Should an index occur twice, the later row wins.
    if (n < 2 || n > CLabelStockTemplate::kMaxRegions + 1) continue;
    const int slot = n - 2;
    t.RegionShapeIndex[slot] = n;
    t.RegionShapeType[slot] = FirstChar(s.GetShapeType());
    t.RegionShiftX[slot] = static_cast<float>(s.GetShiftX());
    t.RegionShiftY[slot] = static_cast<float>(s.GetShiftY());
    t.RegionShapeWidth[slot] = static_cast<float>(s.GetShapeWidth());
    t.RegionShapeHeight[slot] = static_cast<float>(s.GetShapeHeight());
    t.RegionCornerWidth[slot] = static_cast<float>(s.GetCornerWidth());
    t.RegionCornerHeight[slot] = static_cast<float>(s.GetCornerHeight());
    t.RegionOperation[slot] = FirstChar(s.GetOperation());
    t.RegionFromStock[slot] = 1;
  }
  // skipped rows count too; the count never passes the slots there are, nor a slot left empty
  int count = std::min(shapes.GetSize() - 1, CLabelStockTemplate::kMaxRegions);
  for (int slot = 0; slot < count; ++slot) {
    if (!t.RegionFromStock[slot]) {
      count = slot;
      break;
    }
  }
  t.regionCount = count;
}

// An unknown name gives two empty arrays, which leaves the template as it was; callers get no
// other sign of it.
void LoadStockIntoTemplate(const std::string& name, CLabelStockTemplate& stock) {
  CStockRecord key;
  key.SetStockName(name);
  CStockListQuery stocks(3, &key);
  stocks.Run();
  CShapeQuery shapes(&key);
  shapes.Run();
  ApplyStockRowsToTemplate(stocks.GetStocks(), shapes.GetShapes(), stock);
}

StoreStockResult StoreTemplateAsStock(const std::string& name, const CLabelStockTemplate& stock,
                                      const StoreStockOptions& options) {
  CStockDatabase* holder = GetCurrentStockDatabase();
  if (!holder) return StoreStockResult::failed;
  // The destructor runs on each return and on a throw, after the rollback, so the selection
  // changes only when the work on the target database is over.
  struct SelectAfterwards {
    CStockDatabase* holder;
    int32_t selector;
    ~SelectAfterwards() { holder->SetActiveDatabase(selector); }
  } restore{holder, options.selectAfterwards};
  if (name.empty() && options.refuseEmptyName) return StoreStockResult::emptyName;
  holder->SetActiveDatabase(options.database);
  // Taken after the switch, so that the transaction is opened on the database the commands in
  // WriteStock use.
  CAdoDatabase* connection = holder->GetConnection();
  // IMMEDIATE takes SQLite's write lock at the start, so no other connection can add the same name
  // between the lookup and the insert.
  if (!connection || !connection->Execute("BEGIN IMMEDIATE")) return StoreStockResult::failed;
  const std::string comments = options.commentsFromTemplate ? stock.GetCommentsText() : options.comments;
  bool stored = false;
  try {
    stored = WriteStock(name, stock, comments);
  } catch (...) {
    connection->Execute("ROLLBACK");
    throw;
  }
  // A COMMIT that fails falls through to the rollback too, so the connection is not left inside an
  // open transaction.
  if (stored && connection->Execute("COMMIT")) return StoreStockResult::stored;
  connection->Execute("ROLLBACK");
  return StoreStockResult::failed;
}

double RoundToThousandths(double x) {
  double t = std::trunc(x * 1000.0);
  // 0.0125 gives 12.5, cut to 12 with 0.5 left over, so it becomes 0.013. For a negative value the
  // remainder is zero or below, so it is only cut: -0.0125 gives -0.012.
  if (x * 1000.0 - t >= 0.5) t += 1.0;
  return t / 1000.0;
}

// The outline's ShiftX and ShiftY keep their numbers, while the shifts of the regions in use are
// converted. Region slots past the count are copied unchanged.
CLabelStockTemplate ConvertStockTemplateUnits(const CLabelStockTemplate& source, int32_t from, int32_t to) {
  CLabelStockTemplate t = source;
  auto convert = [&](float& v) { v = static_cast<float>(ConvertUnitValue(from, to, static_cast<double>(v))); };
  for (float* v : {&t.PaperWidth, &t.PaperHeight, &t.ShapeWidth, &t.ShapeHeight, &t.LeftMarginSpacing,
                   &t.TopMarginSpacing, &t.CornerWidth, &t.CornerHeight, &t.ColumnSpacing, &t.RowSpacing})
    convert(*v);
  const int count = std::clamp(t.regionCount, 0, CLabelStockTemplate::kMaxRegions);
  for (int i = 0; i < count; ++i) {
    convert(t.RegionShapeWidth[i]);
    convert(t.RegionShapeHeight[i]);
    convert(t.RegionShiftX[i]);
    convert(t.RegionShiftY[i]);
    convert(t.RegionCornerWidth[i]);
    convert(t.RegionCornerHeight[i]);
  }
  return t;
}

}  // namespace zt
