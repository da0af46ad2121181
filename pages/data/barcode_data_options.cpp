// The Data page's symbology option controls: each applies its rule to the page's controls.
#include "model/label_object.h"
#include "pages/data/barcode_data_check.h"
#include "pages/data/barcode_data_page.h"
#include "pages/data/data_option_commands.h"

namespace zt {

// The rewritten text goes through OnChangeData, which saves the page and refreshes the check digit
// and the ISSN list, as typing would.
void CBarcodeDataPS::OnSetNormalIssue() {
  if (!m_object) return;
  dataEdit.text = SetNormalIssue(dataEdit.text, m_object->addOn);
  OnChangeData();
}

// ApplyTriopticMode is handed the object itself and returns the marks for either side of the data
// box. UpdateCheckDigit then saves the page, so the tick reaches the object through Compose as
// well.
void CBarcodeDataPS::OnTriopticMode() {
  if (!m_object) return;
  const DataBoxMarks marks = ApplyTriopticMode(*m_object, trioptic.checked);
  panel[DataControl::markBefore].text = marks.before;
  panel[DataControl::markAfter].text = marks.after;
  UpdateCheckDigit();
}

void CBarcodeDataPS::OnInsertPrefix() {
  if (!m_object) return;
  // The code is empty when the list yields none to insert; the typed data then stays as it is.
  const std::string code = SelectedListCode(eanPrefixList, eanPrefixRow);
  if (code.empty()) return;
  dataEdit.text = InsertEanPrefix(*m_object, dataEdit.text, code);
  OnChangeData();
}

void CBarcodeDataPS::OnInsertNumberSystem() {
  const std::string code = SelectedListCode(upcSystemList, upcSystemRow);
  if (code.empty()) return;
  dataEdit.text = ReplaceLeadingCode(dataEdit.text, code);
  OnChangeData();
}

void CBarcodeDataPS::OnInsertCountryGroup() {
  const std::string code = SelectedListCode(isbnGroupList, isbnGroupRow);
  if (code.empty()) return;
  dataEdit.text = ReplaceLeadingCode(dataEdit.text, code);
  OnChangeData();
}

void CBarcodeDataPS::OnGeneratePriceData() {
  dataEdit.text = PriceAddOnData(price.Text(), pounds.checked);
  OnChangeData();
}

// The two boxes act as a pair, so each handler clears the other. Nothing is stored until
// OnGeneratePriceData reads the pounds box.
void CBarcodeDataPS::OnDollars() {
  dollars.checked = true;
  pounds.checked = false;
}

void CBarcodeDataPS::OnPounds() {
  pounds.checked = true;
  dollars.checked = false;
}

// The digit counts follow the order of the list rows, so choice 2 asks for 9 digits. While the
// page is filling, a selection must not rewrite the stored data, hence the m_initialising test.
void CBarcodeDataPS::OnPostnetLength(int choice) {
  static constexpr int32_t kDigits[] = {5, 6, 9, 11};
  if (m_initialising || choice < 0 || choice > 3) return;
  postnetLength.Select(choice);
  const LengthChoice result = ApplyPostnetLength(dataEdit.text, kDigits[choice]);
  dataEdit.mask = result.mask;
  dataEdit.text = result.data;
  OnChangeData();
}

void CBarcodeDataPS::OnRoutingLength(int choice) {
  static constexpr int32_t kDigits[] = {0, 5, 9, 11};
  if (m_initialising || choice < 0 || choice > 3) return;
  routingLength.Select(choice);
  const LengthChoice result = ApplyRoutingLength(dataEdit.text, kDigits[choice]);
  // The mask is set before the text, so the edit already has the new length when the adjusted data
  // arrives.
  dataEdit.mask = result.mask;
  dataEdit.text = result.data;
  OnChangeData();
}

void CBarcodeDataPS::OnConcat(int choice) {
  static constexpr CodabarConcatenation kChoices[] = {CodabarConcatenation::none, CodabarConcatenation::first,
                                                      CodabarConcatenation::subsequent};
  if (m_initialising || choice < 0 || choice > 2) return;
  concat.Select(choice);
  // The choice is not stored itself: it sets the start and stop lists, and UpdateCheckDigit saves
  // those letters with the data.
  const StartStopLetters letters = CodabarConcatenationLetters(kChoices[choice]);
  startList.Select(GetStartStopIndex(letters.start));
  stopList.Select(GetStartStopIndex(letters.stop));
  UpdateCheckDigit();
}

}  // namespace zt
