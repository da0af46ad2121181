// The row records of the label-stock databases and their arrays: plain values with one getter and one setter
// per field, copied field by field.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zt {

// Each use ends in a private section and the next one reopens the public part, so a member written
// by hand after a field needs its own access label. Getters return a copy, which stays valid when
// the record changes later. A type containing a comma cannot be passed, since the preprocessor
// would split it into two arguments.
#define ZT_STOCK_FIELD(Type, Name, Initial)               \
 public:                                                  \
  Type Get##Name() const { return m_##Name; }             \
  void Set##Name(const Type& value) { m_##Name = value; } \
                                                          \
 private:                                                 \
  Type m_##Name = Initial;

class CStockDbRecord {
 public:
  // Declaring the copy constructor suppresses the implicit default one, so it is spelled out here;
  // the lists and queries need records that start empty and can be copied.
  CStockDbRecord() = default;
  CStockDbRecord(const CStockDbRecord&) = default;
  // Not virtual, and the base has no fields: assigning through a base reference copies nothing of
  // the derived record.
  CStockDbRecord& operator=(const CStockDbRecord&) = default;
  virtual ~CStockDbRecord() = default;
};

// Codes such as the orientation are held as text and sizes as double, whereas the stock template
// uses single characters and floats, so moving values between the two needs conversion.
class CStockRecord : public CStockDbRecord {
  ZT_STOCK_FIELD(int32_t, StockID, 0)
  ZT_STOCK_FIELD(std::string, StockName, {})
  ZT_STOCK_FIELD(std::string, PaperOrientation, {})
  ZT_STOCK_FIELD(std::string, PaperType, {})
  ZT_STOCK_FIELD(double, PaperWidth, 0)
  ZT_STOCK_FIELD(double, PaperHeight, 0)
  ZT_STOCK_FIELD(int32_t, NumberOfColumns, 0)
  ZT_STOCK_FIELD(int32_t, NumberOfRows, 0)
  ZT_STOCK_FIELD(double, LeftMarginSpacing, 0)
  ZT_STOCK_FIELD(double, TopMarginSpacing, 0)
  ZT_STOCK_FIELD(double, RowSpacing, 0)
  ZT_STOCK_FIELD(double, ColumnSpacing, 0)
  ZT_STOCK_FIELD(std::string, PaperAlignment, {})
  ZT_STOCK_FIELD(int32_t, BackgroundColor, 0)
  ZT_STOCK_FIELD(int32_t, HasBackground, 0)
  ZT_STOCK_FIELD(std::string, BackgroundImage, {})
  ZT_STOCK_FIELD(std::string, Comments, {})
};

// One row per shape of a stock, tied to it by StockID. ShapeIndex 1 is the label itself and its
// regions follow from 2, so a stock with three regions has rows 1 to 4.
class CShapeRecord : public CStockDbRecord {
  ZT_STOCK_FIELD(int32_t, StockID, 0)
  ZT_STOCK_FIELD(int32_t, ShapeIndex, 0)
  ZT_STOCK_FIELD(std::string, ShapeType, {})
  ZT_STOCK_FIELD(double, ShiftX, 0)
  ZT_STOCK_FIELD(double, ShiftY, 0)
  ZT_STOCK_FIELD(double, ShapeWidth, 0)
  ZT_STOCK_FIELD(double, ShapeHeight, 0)
  ZT_STOCK_FIELD(double, CornerWidth, 0)
  ZT_STOCK_FIELD(double, CornerHeight, 0)
  ZT_STOCK_FIELD(std::string, Operation, {})
};

class CManufacturerRecord : public CStockDbRecord {
  ZT_STOCK_FIELD(std::string, ManufacturerName, {})
};

class CTemplateRecord : public CStockDbRecord {
  ZT_STOCK_FIELD(int32_t, TemplateID, 0)
  ZT_STOCK_FIELD(std::string, TemplateName, {})
};

// Both the criteria of a search (patterns, the texts of the sizes, order and family) and one row it found.
class CStockSearchRecord : public CStockDbRecord {
  // Sizes and counts exist both as number and as text because criteria must also hold entries such
  // as '%' or 'Any', which a number cannot express.
  ZT_STOCK_FIELD(std::string, TemplateName, {})
  ZT_STOCK_FIELD(std::string, ManufacturerName, {})
  ZT_STOCK_FIELD(std::string, StockName, {})
  ZT_STOCK_FIELD(double, ShapeWidth, 0)
  ZT_STOCK_FIELD(std::string, WidthText, {})
  ZT_STOCK_FIELD(double, ShapeHeight, 0)
  ZT_STOCK_FIELD(std::string, HeightText, {})
  ZT_STOCK_FIELD(int32_t, NumberOfRows, 0)
  ZT_STOCK_FIELD(std::string, RowsText, {})
  ZT_STOCK_FIELD(int32_t, NumberOfColumns, 0)
  ZT_STOCK_FIELD(std::string, ColumnsText, {})
  ZT_STOCK_FIELD(int32_t, ShapeIndex, 0)
  ZT_STOCK_FIELD(std::string, AnyText, {})
  ZT_STOCK_FIELD(std::string, SortOrder, {})
  ZT_STOCK_FIELD(std::string, TemplateFilter, {})
};

#undef ZT_STOCK_FIELD

// A growable array of records held by value; an index outside the array throws std::invalid_argument.
template <typename Record>
class CStockRecordList {
 public:
  int32_t GetSize() const { return static_cast<int32_t>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  // Stores a copy. Adding may move the whole array, so references and iterators taken earlier must
  // not be used afterwards.
  void Add(const Record& record) { m_items.push_back(record); }
  void RemoveAll() { m_items.clear(); }
  const Record& GetAt(int32_t index) const { return m_items[Checked(index)]; }
  Record& GetAt(int32_t index) { return m_items[Checked(index)]; }
  const Record& operator[](int32_t index) const { return GetAt(index); }
  Record& operator[](int32_t index) { return GetAt(index); }
  // Iteration is read-only; to change a record in place, go through the non-const GetAt or the
  // index operator.
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

 private:
  size_t Checked(int32_t index) const {
    // The sign is tested before the index is cast to an unsigned type. With three records 2 passes
    // and 3 throws; an empty list rejects 0 as well.
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
      throw std::invalid_argument("record index out of range");
    return static_cast<size_t>(index);
  }
  std::vector<Record> m_items;
};

using CStockRecordArray = CStockRecordList<CStockRecord>;
using CShapeRecordArray = CStockRecordList<CShapeRecord>;
using CManufacturerRecordArray = CStockRecordList<CManufacturerRecord>;
using CTemplateRecordArray = CStockRecordList<CTemplateRecord>;
using CStockSearchRecordArray = CStockRecordList<CStockSearchRecord>;

}  // namespace zt
