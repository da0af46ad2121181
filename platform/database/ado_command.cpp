/*
 * Keeps parameter values as typed variants, copies them into a command's list and runs the command
 * as a stored procedure call. Execute builds the call text and the value texts from the same list
 * in the same order, so values meet their markers by position; names, types, directions and sizes
 * are not passed on. The connection is fetched once, at construction, and shared from then on.
 */
#include "platform/database/ado_command.h"

#include "platform/core/text.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_errors.h"

namespace zt {

CAdoParameter::CAdoParameter(int32_t dataType, long size, int32_t direction, const std::string& name)
    : m_name(name), m_type(dataType), m_direction(direction), m_size(size) {}

CAdoParameter::~CAdoParameter() { m_name.clear(); }

bool CAdoParameter::Set(AdoVariant value, long sizeForType) {
  // The first value to find a size of 0 fixes it: "abc" makes it 3, and a longer text later leaves
  // it at 3.
  if (m_size == 0) m_size = sizeForType;
  m_value = std::move(value);
  return true;
}

bool CAdoParameter::SetValue(int value) { return Set(AdoVariant::Int(VT_I2, static_cast<int16_t>(value)), 4); }
bool CAdoParameter::SetValue(long value) { return Set(AdoVariant::Int(VT_I4, static_cast<int32_t>(value)), 4); }
bool CAdoParameter::SetValue(double value) { return Set(AdoVariant::Real(VT_R8, value), 8); }
bool CAdoParameter::SetValue(const std::string& value) {
  return Set(value.empty() ? AdoVariant::Null() : AdoVariant::Text(value), static_cast<long>(value.size()));
}
bool CAdoParameter::SetValue(const DateValue& value) { return Set(AdoVariant::Real(VT_DATE, value.date), 8); }
bool CAdoParameter::SetValue(const AdoVariant& value) { return Set(value, 16); }

bool CAdoParameter::GetValue(int& out) const { return VariantToInt(m_value, out); }
bool CAdoParameter::GetValue(long& out) const {
  // Null and empty read as 0; otherwise the low 32 bits are taken as a signed number, so
  // 0xFFFFFFFF reads as -1.
  out = (m_value.vt == VT_EMPTY || m_value.vt == VT_NULL)
            ? 0
            : static_cast<long>(static_cast<int32_t>(m_value.RawBits() & 0xFFFFFFFFu));
  return true;
}
bool CAdoParameter::GetValue(double& out) const {
  // A value that does not convert reads as 0.0 and still returns true, so the result does not tell
  // the caller that a number was there.
  if (!VariantToDouble(m_value, out)) out = 0.0;
  return true;
}
bool CAdoParameter::GetValue(std::string& out) const {
  // These two types are refused before any conversion, leaving the output untouched.
  if (m_value.vt == VT_BOOL || m_value.vt == VT_UI4) return false;
  return VariantToText(m_value, out, {});
}
bool CAdoParameter::GetValue(DateValue& out) const {
  if (m_value.vt == VT_EMPTY || m_value.vt == VT_NULL) {
    // Only the status changes for a null; the date keeps its earlier content, so callers must
    // check the status first.
    out.status = ValueStatus::null;
    return true;
  }
  if (m_value.vt != VT_DATE) return false;
  out.date = m_value.real;
  out.status = ValueStatus::valid;
  return true;
}
bool CAdoParameter::GetValue(AdoVariant& out) const {
  out = m_value;
  return true;
}

CAdoCommand::CAdoCommand(CAdoDatabase* database, const std::string& text, int32_t type)
    : m_connection(database ? database->GetConnection() : nullptr), m_type(type), m_text(text) {}

CAdoCommand::~CAdoCommand() = default;

bool CAdoCommand::AddParameter(const CAdoParameter* parameter) {
  // This throws to the caller, since only Execute turns such errors into a report.
  if (!parameter) throw CComError(kHrFail, "No parameter was given.");
  m_parameters.push_back(*parameter);
  return true;
}

bool CAdoCommand::Add(const std::string& name, int32_t dataType, int32_t direction, long size, AdoVariant value) {
  CAdoParameter parameter(dataType, size, direction, name);
  // The value arrives as a variant, so a size of 0 becomes 16 here whatever type it holds.
  parameter.SetValue(value);
  m_parameters.push_back(std::move(parameter));
  return true;
}

bool CAdoCommand::AddParameter(const std::string& name, int32_t dataType, int32_t direction, long size, int value) {
  return Add(name, dataType, direction, size, AdoVariant::Int(VT_I2, static_cast<int16_t>(value)));
}
bool CAdoCommand::AddParameter(const std::string& name, int32_t dataType, int32_t direction, long size, long value) {
  return Add(name, dataType, direction, size, AdoVariant::Int(VT_I4, static_cast<int32_t>(value)));
}
bool CAdoCommand::AddParameter(const std::string& name, int32_t dataType, int32_t direction, long size, double value,
                               uint8_t, uint8_t) {
  // precision and scale shape how a server stores the value; the bound double carries it whole
  return Add(name, dataType, direction, size, AdoVariant::Real(VT_R8, value));
}
bool CAdoCommand::AddParameter(const std::string& name, int32_t dataType, int32_t direction, long size,
                               const std::string& value) {
  // An empty text stays a text value on this path, where the parameter's own string setter would
  // store null.
  return Add(name, dataType, direction, size, AdoVariant::Text(value));
}
bool CAdoCommand::AddParameter(const std::string& name, int32_t dataType, int32_t direction, long size,
                               const DateValue& value) {
  return Add(name, dataType, direction, size, AdoVariant::Real(VT_DATE, value.date));
}

std::vector<std::string> CAdoCommand::ParameterTexts() const {
  std::vector<std::string> texts;
  for (const CAdoParameter& p : m_parameters) {
    std::string text;
    // A value without a text form still adds an empty entry; leaving it out would shift every
    // later value to the wrong marker.
    if (!VariantToText(p.Value(), text, {})) text.clear();
    texts.push_back(text);
  }
  return texts;
}

std::string CAdoCommand::StatementText() const {
  std::string markers;
  // Two parameters on "AddItem" give "{call AddItem(?, ?)}", and none give "{call AddItem}". The
  // command type plays no part.
  for (size_t i = 0; i < m_parameters.size(); ++i) markers += i ? ", ?" : "?";
  return "{call " + m_text + (m_parameters.empty() ? "" : "(" + markers + ")") + "}";
}

bool CAdoCommand::Execute() {
  try {
    // A command built on a null database has no connection, and that is first noticed here, so the
    // pointer is tested before it is used.
    if (!m_connection || !m_connection->IsOpen()) throw CComError(kHrFail, "The command has no open connection.");
    if (m_connection->IsNative())
      throw CComError(kHrFail, "Database files have no stored procedures: '" + m_text + "' cannot run.");
    // The connection commits after a successful call and rolls back before passing on an error.
    m_connection->Execute(StatementText(), ParameterTexts());
    return true;
  } catch (const CComError& e) {
    // Failed checks above and errors from the connection both end here as a report and false;
    // exceptions of other types go on to the caller.
    ReportCommandError(e);
    return false;
  }
}

}  // namespace zt
