// The program's file-dialog filters in the toolkit's form.
#include <gtest/gtest.h>

#include "ui/core/file_dialog_wildcard.h"

namespace zt {
namespace {

TEST(FileDialogWildcard, PairsOfDescriptionAndPatternWithoutTheClosingBars) {
  const struct {
    const char* filter;
    const char* wildcard;
  } cases[] = {
      {"Server Info Files (*.lbi)|*.lbi|", "Server Info Files (*.lbi)|*.lbi"},
      {"Zentagra Document(*.lbx)|*.lbx", "Zentagra Document(*.lbx)|*.lbx"},
      {"PDF (*.pdf)|*.pdf|All Files (*.*)|*.*||", "PDF (*.pdf)|*.pdf|All Files (*.*)|*.*"},
      // A description without its pattern would make the toolkit refuse the whole list.
      {"PDF (*.pdf)|*.pdf|Dangling", "PDF (*.pdf)|*.pdf"},
      {"Dangling", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileDialogWildcard(c.filter), wxString(c.wildcard)) << c.filter;
}

}  // namespace
}  // namespace zt
