/*
 * Turns a mark's letter into a list position and back, keeping the description in step with the
 * position.
 */
#include "view/fim_dialog.h"

namespace zt {

namespace {

const char* const kDescriptions[] = {
    "FIM A : For Courtesy Reply Mail and Meter Reply Mail with barcode.",
    "FIM B : For Business Reply Mail without ZIP+4 barcode. ",
    "FIM C : For Business Reply Mail with ZIP+4 barcode.",
    "FIM D : For IBI Mail.",
};

}  // namespace

const char* const FIMDialog::kExplanation =
    "The FIM (facing identification mark) is used in Business and Courtesy Reply Mails. It tells mail processing "
    "equipments the orientation of the mail and identifies mails with barcode. This allows for faster processing "
    "with a high-speed sorter.";

const std::vector<std::string>& FIMDialog::Items() {
  static const std::vector<std::string> items = {"FIM A ", "FIM B", "FIM C", "FIM D  "};
  return items;
}

void FIMDialog::OnInitDialog() {
  // The position is the distance from 'A', so 'C' gives 2, while 'Z' or 0 gives 0.
  m_selection = m_letter >= 'A' && m_letter <= 'D' ? m_letter - 'A' : 0;
  OnSelChange();
}

void FIMDialog::OnSelChange() {
  // The range check comes before the array access, so -1 yields an empty text.
  m_description = m_selection >= 0 && m_selection <= 3 ? kDescriptions[m_selection] : "";
}

void FIMDialog::OnOK() {
  // Position 2 stores 'C'; without a choice the letter stays unchanged.
  if (m_selection >= 0 && m_selection <= 3) m_letter = 'A' + m_selection;
}

}  // namespace zt
