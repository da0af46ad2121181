// Every window test: a failed toolkit check fails the test that made it. By default the toolkit shows it in a
// message box of its own, whose loop nobody answers and no watchdog of ours can end, so the test would hang.
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

namespace zt {
namespace {

class ToolkitChecksFailTheTest : public ::testing::Environment {
 public:
  void SetUp() override {
    wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                          const wxString& message) {
      ADD_FAILURE() << "toolkit check failed at " << file.utf8_string() << ":" << line << " in "
                    << function.utf8_string() << ": " << condition.utf8_string() << " " << message.utf8_string();
    });
  }
};

::testing::Environment* const toolkitChecks = ::testing::AddGlobalTestEnvironment(new ToolkitChecksFailTheTest);

}  // namespace
}  // namespace zt
