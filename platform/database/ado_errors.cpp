/*
 * Decides whether a database error reaches the user or is only noted in program-wide variables.
 * Each report first asks KeptQuietDatabaseError, which holds the error back while the quiet flag
 * is set or a stop was asked for.
 */
#include "platform/database/ado_errors.h"

#include "platform/core/stop_signals.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"

namespace zt {

int32_t g_quietDatabaseErrors = 0;
int32_t g_lastDatabaseErrorCode = 0;
std::string g_lastDatabaseErrorText;
int32_t g_filterSqlError = 0;

const char kFilterSqlErrorMessage[] =
    "There is an error in the Filter and Sort SQL statement. The Filter and Sort function will be turned off. "
    "Zentagra will print all records in the table.\n\nTo change the Filter and Sort SQL statement, click the "
    "'Filter and Sort' button.";

namespace {
constexpr char kTitle[] = "Zentagra";
}

void ThrowWhenStopAsked() {
  if (StopAsked()) throw CComError(kHrAborted, "The reading was stopped.");
}

void NoteQuietDatabaseError(const CComError& error) {
  g_lastDatabaseErrorCode = error.Error();
  g_lastDatabaseErrorText = error.Description();
}

bool KeptQuietDatabaseError(const CComError& error) {
  // A reader told to stop fails, and its job says it was stopped: nobody is told of that failure as well.
  if (!g_quietDatabaseErrors && !StopAsked()) return false;
  NoteQuietDatabaseError(error);
  return true;
}

void ReportRecordsetError(const CComError& error) {
  if (KeptQuietDatabaseError(error)) return;
  // Tested before the statement error below, because a faulty filter would otherwise fail with
  // that code and end in silence.
  if (g_filterSqlError == 1) {
    ShowUserMessage(kFilterSqlErrorMessage, kTitle, MB_OK | MB_ICONERROR);
    return;
  }
  // A statement error is dropped here without a box, and the last-error variables keep their
  // earlier values.
  if (error.Error() == kHrStatementError) return;
  ShowUserMessage(Format("DataBase Error\n\nCode =%ld\n%s\n", static_cast<long>(error.Error()),
                         error.Description().c_str()),
                  kTitle, MB_OK | MB_ICONERROR);
}

void ReportCommandError(const CComError& error) {
  if (KeptQuietDatabaseError(error)) return;
  // The cast through uint32_t stops sign extension where long has 64 bits, so kHrFail prints as
  // 80004005. ReportRecordsetError prints the same code as -2147467259.
  ShowUserMessage(Format("DataBase Error\n\nCode =%08lx\n%s\n",
                         static_cast<unsigned long>(static_cast<uint32_t>(error.Error())),
                         error.Description().c_str()),
                  kTitle, MB_OK | MB_ICONERROR);
}

// The result is ignored, so an error that is not held back is neither shown nor noted.
void ReportParameterError(const CComError& error) { KeptQuietDatabaseError(error); }

}  // namespace zt
