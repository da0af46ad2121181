// The one mapping between a stock's rows (a Stock row and its Shape rows) and the sheet record, the one way a
// sheet record is stored as a stock, and the helpers that work on sheet geometry.
#pragma once

#include <cstdint>
#include <string>

#include "model/label_stock_template.h"
#include "stock/stock_database.h"
#include "stock/stock_records.h"

namespace zt {

// Fills the template from rows already read: the Stock fields (after a reset) only when exactly one Stock
// row is given; the outline and regions only when there are Shape rows (ShapeIndex order; the first row is
// the outline, rows 2 to 16 fill region slots, others are skipped but counted).
void ApplyStockRowsToTemplate(const CStockRecordArray& stocks, const CShapeRecordArray& shapes,
                              CLabelStockTemplate& stock);

// Reads the stock of that name from the selected database into the template, as above.
void LoadStockIntoTemplate(const std::string& name, CLabelStockTemplate& stock);

struct StoreStockOptions {
  // The database that receives the stock, and the one selected afterwards on every way out.
  int32_t database = CStockDatabase::kUser;
  int32_t selectAfterwards = CStockDatabase::kCatalogue;
  // An empty name stores nothing; a caller that has already refused it may turn this off to get the
  // database's own refusal.
  bool refuseEmptyName = true;
  // Comments come from the template unless the caller gives its own text (the Customize dialog's).
  bool commentsFromTemplate = true;
  std::string comments;
};

enum class StoreStockResult { stored, emptyName, failed };

// Stores the template as a stock of that name in one transaction: the Stock row (replaced when the name is
// already used, keeping its StockID), its old Shape rows removed, the outline as row 1 and the regions in use
// as rows 2 upwards. Any failure rolls everything back; the database layer has shown its error.
StoreStockResult StoreTemplateAsStock(const std::string& name, const CLabelStockTemplate& stock,
                                      const StoreStockOptions& options = {});

// Cut toward zero at the third decimal, then up by one thousandth when the cut part is at least a half.
double RoundToThousandths(double x);

// A copy with the page, label, margin, gap, corner and in-use region lengths converted between units.
CLabelStockTemplate ConvertStockTemplateUnits(const CLabelStockTemplate& source, int32_t from, int32_t to);

}  // namespace zt
