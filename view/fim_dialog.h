// The logic of the facing identification mark dialog: the mark's letter, 'A' to 'D', chosen from a list that
// describes each mark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class FIMDialog {
 public:
  // The list's texts as the window shows them, trailing blanks included.
  static const std::vector<std::string>& Items();
  static const char* const kExplanation;

  // Selects the letter's entry (the first for any other letter) and shows its description.
  void OnInitDialog();
  void OnSelChange();
  // Takes the chosen letter; the dialog then ends with OK.
  void OnOK();

  // Set by the caller before the dialog runs; read after OK.
  int32_t m_letter = 'A';
  // -1: nothing chosen.
  int m_selection = -1;
  std::string m_description;
};

}  // namespace zt
