// The commands that read and write the label-stock databases: built with their parameters, run once on the
// database selected when they run, then read. Every value reaches SQL bound. Commands never throw: a
// database error has been shown by the database layer and leaves an empty array or a zero result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/database/ado_recordset.h"
#include "stock/stock_records.h"

namespace zt {

class CStockCommand {
 public:
  virtual ~CStockCommand() = default;
  virtual void Run() = 0;
};

class CStockQuery : public CStockCommand {
 public:
  explicit CStockQuery(int32_t mode = 0) : m_mode(mode) {}
  // Builds and runs the statement, then lets the recordset go.
  void Run() override;
  ~CStockQuery() override;

  // Non-zero when a writing statement ran without error; says nothing of how many rows it touched.
  int32_t GetExecuteResult() const { return m_executeResult; }
  const std::string& GetStatementText() const { return m_statement; }

 protected:
  virtual void Execute() = 0;

  static CAdoDatabase* GetConnection();
  // Opens the statement; false (nothing to read) when there is no connection, it failed or found no row.
  bool OpenRows(const std::vector<std::string>& values);
  CAdoRecordset* GetRecordset();
  void CloseRecordset();
  // Runs a writing statement and keeps its result.
  void ExecuteStatement(const std::vector<std::string>& values);

  std::string m_statement;
  int32_t m_mode;
  int32_t m_executeResult = 0;
  std::unique_ptr<CAdoRecordset> m_recordset;
};

class CStockListQuery : public CStockQuery {
 public:
  // Mode 0: the stocks of a manufacturer in a family.
  CStockListQuery(int32_t mode, const std::string& templateName, const std::string& manufacturerName);
  // Mode 1: the stocks of the record's family.
  CStockListQuery(int32_t mode, const CTemplateRecord* family);
  // Mode 2: every stock; mode 3: the stock(s) of the record's StockName.
  explicit CStockListQuery(int32_t mode, const CStockRecord* stock = nullptr);
  const CStockRecordArray& GetStocks() const { return m_stocks; }

 protected:
  void Execute() override;

 private:
  std::string m_templateName, m_manufacturerName;
  const CTemplateRecord* m_family = nullptr;
  const CStockRecord* m_stock = nullptr;
  CStockRecordArray m_stocks;
};

class CShapeQuery : public CStockQuery {
 public:
  explicit CShapeQuery(const CStockRecord* stock) : m_stock(stock) {}
  const CShapeRecordArray& GetShapes() const { return m_shapes; }

 protected:
  void Execute() override;

 private:
  const CStockRecord* m_stock;
  CShapeRecordArray m_shapes;
};

class CManufacturerQuery : public CStockQuery {
 public:
  CManufacturerQuery(int32_t mode, const std::string& templateName) : CStockQuery(mode), m_templateName(templateName) {}
  const CManufacturerRecordArray& GetManufacturers() const { return m_manufacturers; }

 protected:
  void Execute() override;

 private:
  std::string m_templateName;
  CManufacturerRecordArray m_manufacturers;
};

class CTemplateQuery : public CStockQuery {
 public:
  // Mode 0: every family; mode 1: the families of the matching manufacturer rows (LIKE patterns).
  explicit CTemplateQuery(int32_t mode, const std::string& stockPattern = {}, const std::string& makerPattern = {})
      : CStockQuery(mode), m_stockPattern(stockPattern), m_manufacturerPattern(makerPattern) {}
  const CTemplateRecordArray& GetTemplates() const { return m_templates; }

 protected:
  void Execute() override;

 private:
  std::string m_stockPattern, m_manufacturerPattern;
  CTemplateRecordArray m_templates;
};

class CStockSearchQuery : public CStockQuery {
 public:
  explicit CStockSearchQuery(const CStockSearchRecord* criteria) : m_criteria(criteria) {}
  const CStockSearchRecordArray& GetResults() const { return m_results; }

 protected:
  void Execute() override;

 private:
  const CStockSearchRecord* m_criteria;
  CStockSearchRecordArray m_results;
};

class CInsertStockQuery : public CStockQuery {
 public:
  explicit CInsertStockQuery(const CStockRecord* stock) : m_stock(stock) {}

 protected:
  void Execute() override;

 private:
  const CStockRecord* m_stock;
};

// Rewrites the row(s) found by the record's own StockName.
class CUpdateStockQuery : public CStockQuery {
 public:
  explicit CUpdateStockQuery(const CStockRecord* stock) : m_stock(stock) {}

 protected:
  void Execute() override;

 private:
  const CStockRecord* m_stock;
};

class CInsertShapeQuery : public CStockQuery {
 public:
  explicit CInsertShapeQuery(const CShapeRecord* shape) : m_shape(shape) {}

 protected:
  void Execute() override;

 private:
  const CShapeRecord* m_shape;
};

class CDeleteShapesQuery : public CStockQuery {
 public:
  explicit CDeleteShapesQuery(const CStockRecord* stock) : m_stock(stock) {}

 protected:
  void Execute() override;

 private:
  const CStockRecord* m_stock;
};

class CDeleteStockQuery : public CStockQuery {
 public:
  explicit CDeleteStockQuery(const CStockRecord* stock) : m_stock(stock) {}

 protected:
  void Execute() override;

 private:
  const CStockRecord* m_stock;
};

}  // namespace zt
