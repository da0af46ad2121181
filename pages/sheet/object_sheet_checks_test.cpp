/*
 * Checks which questions OK asks the pages, in which order, and where it stops. Recording pages
 * answer with preset results and add each call to a shared log, which is compared with the
 * expected calls for every row of a table. A second test presses OK on a real sheet to show that a
 * refusal keeps it open and that a corrected value then lets it close.
 */
#include "pages/sheet/object_sheet_checks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/user_messages.h"

namespace zt {
namespace {

// The texts are spelled out again here, so a changed wording in the checks fails the test.
constexpr const char* kUsed = "The Field Name is already used by another object. Please enter another name.";
constexpr const char* kNotAlphanumeric = "The Field Name must contain only the alphanumeric characters (a-z,A-Z,0-9).";

// A source page that answers from its settings and notes each call.
class RecordingSourcePage : public CPropertyPage, public ISourceCheckPage {
 public:
  RecordingSourcePage(std::vector<std::string>* log) : CPropertyPage("D&ata"), m_log(log) {}
  // Not logged, so the log holds only the checks themselves. CheckDatabaseFields is not overridden
  // either; its default of 0 lets database rows go on to the field name.
  int32_t GetSourceKind() override { return kind; }
  int32_t SaveAndCheckRange() override { return Note("range", range); }
  int32_t ValidateVariableName() override { return Note("prompt", prompt); }
  void SaveToObject() override {
    Note("save", 0);
    dataWritten = true;
  }
  int32_t CheckData() override { return Note("check", data); }
  int32_t ValidateFieldName() override { return Note("field", fieldName); }

  // Kind 0 is User Input and a result of 0 accepts, so an untouched page passes every check.
  int32_t kind = 0, range = 0, prompt = 0, data = 0, fieldName = 0;
  bool dataWritten = false;

 private:
  // Logs the call and hands the result through, which lets each override stay a single expression.
  int32_t Note(const char* what, int32_t result) {
    m_log->push_back(what);
    return result;
  }
  std::vector<std::string>* m_log;
};

// Lets the log show that the symbol options are committed between saving the data and checking it.
class RecordingDimensionPage : public CPropertyPage, public ISymbolOptionsPage {
 public:
  RecordingDimensionPage(std::vector<std::string>* log) : CPropertyPage("&Dimension"), m_log(log) {}
  void CommitSymbolOptions() override { m_log->push_back("symbol options"); }

 private:
  std::vector<std::string>* m_log;
};

TEST(ObjectSheetChecksTest, OkChecksRunInTheirOrderAndStopAtTheFirstRefusal) {
  struct Case {
    const char* name;
    int32_t mode;
    int32_t kind, range, prompt, data, fieldName;
    bool passes;
    std::vector<std::string> calls;
    const char* message;
  };
  // The numbers are mode, kind, range, prompt, data and field name. In the first row, mode 1 with
  // kind 2 asks for the range, gets 7 and stops, so "range" is the only call; 6 in the second row
  // goes on to "field". The last two rows set every result to refuse, which proves that modes 0
  // and -1 ask nothing.
  const Case cases[] = {
      {"barcode counter refused", 1, 2, 7, 0, 0, 0, false, {"range"}, nullptr},
      {"barcode counter in range", 1, 2, 6, 0, 0, 0, true, {"range", "field"}, nullptr},
      {"barcode prompt without name", 1, 3, 0, 1, 0, 0, false, {"prompt"}, nullptr},
      {"barcode user input refused", 1, 0, 0, 0, 1, 0, false, {"save", "symbol options", "check"}, nullptr},
      {"barcode user input", 1, 0, 0, 0, 0, 0, true, {"save", "symbol options", "check", "field"}, nullptr},
      {"barcode database, name used", 1, 1, 0, 0, 0, 1, false, {"field"}, kUsed},
      {"barcode database, name not alphanumeric", 1, 1, 0, 0, 0, 2, false, {"field"}, kNotAlphanumeric},
      // The Data page answers 0 for a linked field whatever its name holds.
      {"barcode linked field", 1, 4, 0, 0, 1, 0, true, {"field"}, nullptr},
      {"text counter refused", 3, 2, 7, 0, 0, 0, false, {"range"}, nullptr},
      {"text prompt without name", 3, 3, 0, 1, 0, 0, false, {"prompt"}, nullptr},
      {"text user input has no data check", 3, 0, 0, 0, 1, 0, true, {"field"}, nullptr},
      {"text name used", 3, 0, 0, 0, 0, 1, false, {"field"}, kUsed},
      {"text name not alphanumeric", 3, 1, 0, 0, 0, 2, false, {"field"}, kNotAlphanumeric},
      {"plain sheet", 0, 2, 7, 1, 1, 1, true, {}, nullptr},
      {"MICR and CMC7 text", -1, 2, 7, 1, 1, 1, true, {}, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    CPropertyPageSet pages;
    auto source = std::make_unique<RecordingSourcePage>(&log);
    // Taken before the pointer is moved into the set; the page itself stays at the same address.
    RecordingSourcePage& page = *source;
    page.kind = c.kind, page.range = c.range, page.prompt = c.prompt, page.data = c.data, page.fieldName = c.fieldName;
    pages.Add(std::move(source));
    pages.Add(std::make_unique<RecordingDimensionPage>(&log));
    CRecordingMessages messages;
    // Messages go to the recorder for this row only, so no box opens and the counts start at zero.
    ScopedUserMessages scoped(messages);
    CObjectSheetChecks checks(pages);
    EXPECT_EQ(checks.Passes(c.mode), c.passes) << c.name;
    EXPECT_EQ(log, c.calls) << c.name;
    // Only the field name check shows a message of its own. For other refusals the page is
    // expected to have spoken, so nothing may be recorded here.
    if (c.message) {
      ASSERT_EQ(messages.shown.size(), 1u) << c.name;
      EXPECT_EQ(messages.shown[0].text, c.message);
      EXPECT_EQ(messages.shown[0].title, "Note");
      EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
    } else {
      EXPECT_TRUE(messages.shown.empty()) << c.name;
    }
  }
}

TEST(ObjectSheetChecksTest, RefusedUserInputKeepsTheSheetOpenWithItsDataWritten) {
  std::vector<std::string> log;
  CBarcodePropertySheet sheet("Barcode Properties");
  // Can be made before any page is added, because it keeps a reference to the page set and
  // searches it at each OK.
  CObjectSheetChecks checks(sheet.Pages());
  sheet.m_checks = &checks;
  sheet.m_mode = CBarcodePropertySheet::barcodeSheet;
  sheet.AddPage(std::make_unique<RecordingSourcePage>(&log));
  auto& page = static_cast<RecordingSourcePage&>(sheet.Pages().Page(0));
  // Any non-zero result refuses, not just 1. The kind is still 0, so OK takes the User Input path,
  // and with no Dimension page the symbol options step is skipped.
  page.data = 3;
  sheet.Open();
  sheet.PressButton(kSheetOk);
  EXPECT_FALSE(sheet.IsEnded());
  EXPECT_TRUE(page.dataWritten);
  // The same sheet is used again: a refusal must leave it able to accept a later OK.
  page.data = 0;
  sheet.PressButton(kSheetOk);
  EXPECT_TRUE(sheet.IsEnded());
  EXPECT_EQ(sheet.ModalResult(), kSheetOk);
}

}  // namespace
}  // namespace zt
