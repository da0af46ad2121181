// A command with its parameters: a statement, a table or a stored procedure of a database wrapper's
// connection, its parameter values always bound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/database/ado_recordset.h"
#include "platform/database/ado_variant.h"

namespace zt {

class CAdoDatabase;

// ADO command types and parameter directions as callers pass them.
inline constexpr int32_t adCmdText = 1;
inline constexpr int32_t adCmdTable = 2;
inline constexpr int32_t adCmdStoredProc = 4;
inline constexpr int32_t adParamInput = 1;

class CAdoParameter {
 public:
  CAdoParameter(int32_t dataType, long size, int32_t direction, const std::string& name);
  virtual ~CAdoParameter();

  // A size of 0 is first set from the value (4 for int and long, 8 for double and dates, the text's length,
  // 16 for a variant). An empty text is a null value.
  bool SetValue(int value);
  bool SetValue(long value);
  bool SetValue(double value);
  bool SetValue(const std::string& value);
  bool SetValue(const DateValue& value);
  bool SetValue(const AdoVariant& value);
  // The value by the field getters' rules.
  bool GetValue(int& out) const;
  bool GetValue(long& out) const;
  bool GetValue(double& out) const;
  bool GetValue(std::string& out) const;
  bool GetValue(DateValue& out) const;
  bool GetValue(AdoVariant& out) const;

  const std::string& GetName() const { return m_name; }
  int32_t GetType() const { return m_type; }
  int32_t GetDirection() const { return m_direction; }
  long GetSize() const { return m_size; }
  const AdoVariant& Value() const { return m_value; }

 private:
  bool Set(AdoVariant value, long sizeForType);

  std::string m_name;
  int32_t m_type;
  int32_t m_direction;
  long m_size;
  AdoVariant m_value;
};

class CAdoCommand {
 public:
  CAdoCommand(CAdoDatabase* database, const std::string& text = {}, int32_t type = adCmdStoredProc);
  virtual ~CAdoCommand();
  CAdoCommand(const CAdoCommand&) = delete;
  CAdoCommand& operator=(const CAdoCommand&) = delete;

  void SetText(const std::string& text) { m_text = text; }
  void SetType(int32_t type) { m_type = type; }
  const std::string& GetText() const { return m_text; }
  int32_t GetType() const { return m_type; }

  // The command keeps a copy of the parameter as it is now.
  bool AddParameter(const CAdoParameter* parameter);
  bool AddParameter(const std::string& name, int32_t dataType, int32_t direction, long size, int value);
  bool AddParameter(const std::string& name, int32_t dataType, int32_t direction, long size, long value);
  bool AddParameter(const std::string& name, int32_t dataType, int32_t direction, long size, double value,
                    uint8_t precision = 0, uint8_t scale = 0);
  bool AddParameter(const std::string& name, int32_t dataType, int32_t direction, long size, const std::string& value);
  bool AddParameter(const std::string& name, int32_t dataType, int32_t direction, long size, const DateValue& value);
  const std::vector<CAdoParameter>& Parameters() const { return m_parameters; }

  // Runs the command as a stored procedure with its parameters; its records are not kept. Failures are
  // reported by the command report.
  bool Execute();
  // The statement the command runs as, its "?" markers taking ParameterTexts() in order.
  std::string StatementText() const;
  std::vector<std::string> ParameterTexts() const;
  const std::shared_ptr<CAdoConnection>& GetConnection() const { return m_connection; }

 private:
  bool Add(const std::string& name, int32_t dataType, int32_t direction, long size, AdoVariant value);

  std::shared_ptr<CAdoConnection> m_connection;
  int32_t m_type;
  std::string m_text;
  std::vector<CAdoParameter> m_parameters;
};

}  // namespace zt
