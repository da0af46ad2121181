// Errors of the database layer: the COM-style error that travels between its classes, the program-wide quiet
// flag and the reports each class gives when one of its operations fails.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zt {

inline constexpr int32_t kHrFail = static_cast<int32_t>(0x80004005);           // E_FAIL
inline constexpr int32_t kHrStatementError = static_cast<int32_t>(0x80040E14);  // error in the command text
inline constexpr int32_t kHrNoSuchTable = static_cast<int32_t>(0x80040E37);
inline constexpr int32_t kHrNoCurrentRecord = static_cast<int32_t>(0x800A0BCD);
inline constexpr int32_t kHrNoSuchField = static_cast<int32_t>(0x800A0CC1);
inline constexpr int32_t kHrAborted = static_cast<int32_t>(0x80004004);  // E_ABORT

// Thrown only by the operations that let a failure reach their caller; the others catch it and report.
class CComError : public std::runtime_error {
 public:
  CComError(int32_t code, std::string description)
      : std::runtime_error(description), m_code(code), m_description(std::move(description)) {}
  int32_t Error() const { return m_code; }
  const std::string& Description() const { return m_description; }

 private:
  int32_t m_code;
  std::string m_description;
};

// Throws kHrAborted when the job that reads was told to stop (stop_signals.h): every reader's loop calls it.
void ThrowWhenStopAsked();

// Program-wide state, user-interface thread only.
extern int32_t g_quietDatabaseErrors;
extern int32_t g_lastDatabaseErrorCode;
// The description of the last error the quiet flag kept from showing.
extern std::string g_lastDatabaseErrorText;
extern int32_t g_filterSqlError;

extern const char kFilterSqlErrorMessage[];

// Keeps the code and description of an error that the quiet flag holds back.
void NoteQuietDatabaseError(const CComError& error);
// Whether an error is kept from showing (the quiet flag, or a job told to stop); it is noted when it is.
bool KeptQuietDatabaseError(const CComError& error);
// The reports; each honours the quiet flag and a stop (the parameter one shows nothing in any case).
void ReportRecordsetError(const CComError& error);
void ReportCommandError(const CComError& error);
void ReportParameterError(const CComError& error);

// Saves and restores the quiet flag around a probe, clearing the last code first.
class QuietDatabaseErrors {
 public:
  QuietDatabaseErrors() : m_saved(g_quietDatabaseErrors) {
    g_quietDatabaseErrors = 1;
    g_lastDatabaseErrorCode = 0;
    g_lastDatabaseErrorText.clear();
  }
  ~QuietDatabaseErrors() { g_quietDatabaseErrors = m_saved; }
  QuietDatabaseErrors(const QuietDatabaseErrors&) = delete;
  QuietDatabaseErrors& operator=(const QuietDatabaseErrors&) = delete;

 private:
  int32_t m_saved;
};

}  // namespace zt
