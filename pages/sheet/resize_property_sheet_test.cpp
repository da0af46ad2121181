/*
 * Builds text object sheets through BuildObjectSheet and checks the result: its type and font
 * height, which answers of the text page let OK close it, and page switching by an Alt letter.
 * TextSheet ties a page registry, an object and a sheet description together, and its registered
 * factory hands the fake page pointers into that same fixture. A test can therefore alter the
 * answers after the sheet is built, and the fixture has to outlive the sheet. The page's OnOK
 * writes a marker into the object, which shows whether OK got as far as the pages.
 */
#include "pages/sheet/resize_property_sheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/label_object.h"
#include "model/label_types.h"
#include "pages/sheet/object_sheet_builder.h"
#include "pages/sheet/object_sheet_checks.h"
#include "platform/core/user_messages.h"
#include "view/object_page_setup.h"

namespace zt {
namespace {

constexpr int32_t kCheckTextPage = CBarcodePropertySheet::textSheet;
// MICR and CMC7 text: no check at OK.
constexpr int32_t kNoCheck = -1;

// What the text page answers at OK, as its source and field name stand; it writes the text on OK.
struct TextPageAnswers {
  // The defaults describe a page that passes every check, so assigning {} puts a refused sheet
  // right.
  int32_t kind = sourceUserInput;
  int32_t range = 0;
  int32_t prompt = 0;
  int32_t fieldName = 0;
};

// Reads the shared answers at call time instead of copying them, so a later change reaches a page
// that is already built.
class AnsweringTextPage : public CPropertyPage, public ISourceCheckPage {
 public:
  AnsweringTextPage(CLabelObject* object, const TextPageAnswers* answers)
      : CPropertyPage("Text"), m_object(object), m_answers(answers) {}
  int32_t GetSourceKind() override { return m_answers->kind; }
  int32_t SaveAndCheckRange() override { return m_answers->range; }
  int32_t ValidateVariableName() override { return m_answers->prompt; }
  int32_t ValidateFieldName() override { return m_answers->fieldName; }
  void OnOK() override { m_object->text = "written"; }

 private:
  // Neither pointer is owned; both lead into the TextSheet that registered the page.
  CLabelObject* m_object;
  const TextPageAnswers* m_answers;
};

struct TextSheet {
  explicit TextSheet(int32_t validationKind) {
    object.kind = kindText;
    object.text.clear();
    // The lambda captures this, so a TextSheet has to stay where it was constructed: a copy's
    // factory would still point at the first one's answers.
    registry.Register("CTextTextPS", [this](const ObjectSheetPage& page) -> std::unique_ptr<CPropertyPage> {
      // The cast throws std::bad_any_cast unless the page was added with exactly an
      // ObjectPageSetUp.
      const auto& setUp = std::any_cast<const ObjectPageSetUp&>(page.setUp);
      return std::make_unique<AnsweringTextPage>(setUp.object, &answers);
    });
    description.SetValidationKind(validationKind);
    description.AddPage("CTextTextPS", ObjectPageSetUp{.object = &object});
    description.Context() = ObjectSheetContext{nullptr, &object};
  }
  CPropertyPageRegistry registry;
  CLabelObject object;
  TextPageAnswers answers;
  CObjectSheet description{"CResizePropertySheet", "Text Properties"};
};

TEST(ResizePropertySheetTest, IsTheCommonSheetThatAppliesTheDialogFontItself) {
  TextSheet f(kCheckTextPage);
  std::unique_ptr<CPropertySheet> sheet = BuildObjectSheet(f.description, f.registry);
  // The description names the class only as a string, so this cast proves which class the builder
  // chose.
  auto* resize = dynamic_cast<CResizePropertySheet*>(sheet.get());
  ASSERT_NE(resize, nullptr);
  EXPECT_EQ(resize->Caption(), "Text Properties");
  EXPECT_EQ(resize->OwnDialogFontHeight(), 13);
  EXPECT_EQ(resize->m_mode, CBarcodePropertySheet::textSheet);
  EXPECT_NE(resize->Object(), nullptr);
  EXPECT_TRUE(resize->HasApplyButton());
  // Other sheets leave the font as the window gave it.
  CBarcodePropertySheet common("Barcode Properties");
  EXPECT_EQ(common.OwnDialogFontHeight(), 0);
}

TEST(ResizePropertySheetTest, OkRunsTheTextPagesChecksExceptOnMicrAndCmc7Sheets) {
  constexpr const char* kUsed = "The Field Name is already used by another object. Please enter another name.";
  constexpr const char* kNotAlphanumeric =
      "The Field Name must contain only the alphanumeric characters (a-z,A-Z,0-9).";
  struct Case {
    const char* name;
    int32_t validation;
    TextPageAnswers answers;
    // Whether the first OK ends the sheet, and with it whether the object's text is expected to be
    // written.
    bool closes;
    // Null where no message is expected. A refusal can be silent too: range 7 on a counter keeps
    // the sheet open and records nothing.
    const char* message;
  };
  const Case cases[] = {
      {"fine", kCheckTextPage, {}, true, nullptr},
      {"name used by another object", kCheckTextPage, {.fieldName = 1}, false, kUsed},
      {"name not alphanumeric", kCheckTextPage, {.kind = sourceDatabase, .fieldName = 2}, false, kNotAlphanumeric},
      {"counter range refused", kCheckTextPage, {.kind = sourceCounter, .range = 7}, false, nullptr},
      {"prompt without a name", kCheckTextPage, {.kind = sourcePrompt, .prompt = 1}, false, nullptr},
      {"MICR or CMC7, name used", kNoCheck, {.fieldName = 1}, true, nullptr},
      {"MICR or CMC7, counter refused", kNoCheck, {.kind = sourceCounter, .range = 7}, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextSheet f(c.validation);
    f.answers = c.answers;
    CRecordingMessages messages;
    ScopedUserMessages scoped(messages);
    std::unique_ptr<CPropertySheet> sheet = BuildObjectSheet(f.description, f.registry);
    ASSERT_NE(sheet, nullptr);
    sheet->Open();
    sheet->PressButton(kSheetOk);
    EXPECT_EQ(sheet->IsEnded(), c.closes);
    // A refused OK writes nothing.
    EXPECT_EQ(f.object.text, c.closes ? "written" : "");
    if (c.message) {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text, c.message);
    } else {
      EXPECT_TRUE(messages.shown.empty());
    }
    if (!c.closes) {
      // Put right, the same sheet closes.
      f.answers = {};
      sheet->PressButton(kSheetOk);
      EXPECT_TRUE(sheet->IsEnded());
      EXPECT_EQ(sheet->ModalResult(), kSheetOk);
    }
  }
}

TEST(ResizePropertySheetTest, AltLetterSwitchesPages) {
  TextSheet f(kCheckTextPage);
  f.registry.Register("CDimensionPS", [](const ObjectSheetPage&) -> std::unique_ptr<CPropertyPage> {
    return std::make_unique<CPropertyPage>("&Dimension");
  });
  // Added after the text page, so it gets index 1; the ampersand in its caption makes D its
  // letter.
  f.description.AddPage("CDimensionPS", ObjectPageSetUp{.object = &f.object});
  std::unique_ptr<CPropertySheet> sheet = BuildObjectSheet(f.description, f.registry);
  sheet->Open();
  EXPECT_TRUE(sheet->PreTranslateSysKey('D'));
  EXPECT_EQ(sheet->Pages().ActiveIndex(), 1);
}

}  // namespace
}  // namespace zt
