/*
 * Turns one application identifier and the text typed for it into a GS1-128 element, written
 * straight into the caller's label object. SetObject has to come before OnInitDialog, which loads
 * the boxes from that object. After opening, picking a listed row or changing the data refreshes
 * the calculated digits and ends in SaveData, and OnOK saves once more before judging the lengths.
 * The records are reached through virtual methods, so a derived builder can bring its own list.
 */
#include "pages/gs1/ucc_ean_dialog.h"

#include <cctype>
#include <cstring>

#include "barcode/gs1/gs1_check_digits.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "platform/core/user_messages.h"

using zt::kSymGS1_128;
using zt::sourceUserInput;

namespace {

int IsLetterOrDigit(int c) { return std::isalnum(c) && c < 128; }
int IsDigit(int c) { return c >= '0' && c <= '9'; }
// The test for 0 is needed because strchr would find the string's own terminator and accept it.
int IsLetterDigitOrPunctuation(int c) { return IsLetterOrDigit(c) || (c != 0 && std::strchr(".;,-/:", c)); }

// AIs whose data takes letters, digits and the punctuation of the "+" symbol.
bool TakesPunctuation(const std::string& code) {
  static const char* const kCodes[] = {"10",  "21",  "22",  "240",  "241",  "250",  "251",  "400", "401",
                                       "403", "420", "421", "8002", "8003", "8004", "8007", "8020"};
  for (const char* c : kCodes)
    if (code == c) return true;
  return code.size() == 2 && code[0] == '9' && IsDigit(code[1]);
}

std::string CharacterSetText(int alphanumeric) {
  return alphanumeric ? "Application Data [ Character Set : Numbers 0 to 9, Alphabets A to Z, a to z ]"
                      : "Application Data [ Character Set : Numbers 0 to 9 ]";
}

int Abs(int n) { return n < 0 ? -n : n; }

}  // namespace

CUCCEANDlg::CUCCEANDlg()
    : m_dataMask(&m_dataEdit, ""), m_secondMask(&m_secondEdit, ""), m_digitNumber(&m_digitEdit, 9, 0) {}

int CUCCEANDlg::SetObject(CLabelObject* object) {
  m_object = object;
  return 0;
}

int CUCCEANDlg::FindRecord(const std::string& code) { return FindAI(Records(), code, m_cache); }

int CUCCEANDlg::CheckDigitOf(const std::string& digits) const { return gs1::CalcMod10CheckDigit(digits); }

void CUCCEANDlg::OnInitDialog() {
  // Held until the end, so that loading the boxes neither rewrites the object's element nor
  // replaces its stored check digit.
  m_initialising = 1;
  FillAIList();
  m_digitNumber.SetWholeDigits(1);
  m_dataMask.GetSymbols() = {{'?', IsLetterOrDigit}, {'#', IsDigit}, {'+', IsLetterDigitOrPunctuation}};
  m_secondMask.GetSymbols() = {{'?', IsLetterOrDigit}, {'#', IsDigit}};

  m_dataEdit.SetText(m_object->data);
  m_controls.aiBox = m_object->aiCode;
  m_secondEdit.SetText(m_object->aiData2);
  m_digitEdit.SetText(InitialDigit(m_object->aiSuffix));
  m_controls.checkCaption = m_object->aiData1;
  m_object->dataSource = sourceUserInput;
  // Run here as well as on selection, so that a code the list lacks still gets its masks, taken
  // from record 0.
  LayoutControls();

  int record = FindRecord(m_controls.aiBox);
  // A code the list lacks has no row: nothing is selected.
  if (record >= 0) OnItemChangedAIList(RowOfRecord(record));
  OnOpened();
  m_initialising = 0;
}

void CUCCEANDlg::LayoutControls() {
  m_object->symbology = kSymGS1_128;
  // The element typed here is the data: the Data page must not replace it by the sample.
  zt::SetSymbologyDefaultFlags(*m_object, 1, 1, 1, 0);
  m_dataMask.m_insertMode = true;
  m_secondMask.m_insertMode = true;

  const AIInfo& info = RecordOrFirst(FindRecord(m_controls.aiBox));
  m_controls.description = "Application Identifier : " + info.name;
  m_controls.digitShown = info.digitKind != 0;
  m_controls.digitEnabled = info.digitKind == 1;
  m_controls.digitCaption = info.digitKind == 2 ? "L" : info.digitKind == 1 ? DecimalDigitLetter() : "";
  m_controls.digitLegend = info.digitKind == 2   ? "Automatically Calculated Length Indicator"
                           : info.digitKind == 1 ? "Decimal Point Position(" + DecimalDigitLetter() + ") (1 Digit)"
                                                 : "";
  m_controls.firstLegend = CharacterSetText(info.alphanumeric);
  m_controls.secondShown = info.hasSecondPart != 0;
  m_controls.secondLegend = info.hasSecondPart ? CharacterSetText(info.secondAlphanumeric) : "";
  m_controls.checkShown = info.hasCheckDigit != 0;
  if (info.digitKind == 2) UpdateLengthIndicator();

  // The sign only tells fixed from variable length, so the masks use the size alone. A numeric
  // mask leaves out the check digit, which is calculated: AI 00 has length 18 and 17 places to
  // type.
  const int n = Abs(info.length);
  if (TakesPunctuation(info.code))
    m_dataMask.SetMask(std::string(n, '+'));
  else if (info.alphanumeric == 0)
    m_dataMask.SetMask(std::string(n - info.hasCheckDigit, '#'));
  else
    m_dataMask.SetMask(std::string(n, '?'));
  m_secondMask.SetMask(std::string(Abs(info.secondLength), info.secondAlphanumeric == 0 ? '#' : '?'));
  PlaceControls();

  if (!m_initialising) SaveData();
}

void CUCCEANDlg::PlaceControls() {
  if (!m_hasTemplate) return;
  // The template itself is widened and keeps the gain, so an override that returned its extra
  // width at each layout would widen the box again and again.
  m_template.aiBox.width += AIBoxWidening();
  m_placement = PlaceBuilderControls(m_template, {m_controls.digitShown, m_controls.secondShown, m_controls.checkShown},
                                     RecordedDataEditSize());
}

int CUCCEANDlg::OnItemChangedAIList(int row) {
  ApplySelectedAI(row);
  return 0;
}

void CUCCEANDlg::ApplySelectedAI(int row) {
  m_controls.selectedRow = row;
  // With no row selected, the AI in use, its boxes and the object stay as they are.
  if (row < 0 || row >= ListRowCount()) return;
  const AIInfo& info = ListRecord(row);
  m_controls.aiBox = info.code;
  const std::string& text = m_dataEdit.GetText();
  // Codes 00 and 01 take 17 and 13 digits without the check digit; a longer text left from another
  // AI is cut, 15 digits under 01 becoming 13.
  size_t cut = info.code == "00" ? 17 : info.code == "01" ? 13 : text.size();
  if (text.size() > cut) SetDataText(text.substr(0, cut));
  // SetDataText has done this only if there was something to cut; a text that already fits gets
  // its check digit here.
  if (info.code == "00" || info.code == "01") UpdateAICheckDigit();
  LayoutControls();
}

void CUCCEANDlg::SetDataText(const std::string& text) {
  m_dataEdit.SetText(text);
  OnChangeData();
}

void CUCCEANDlg::OnChangeData() {
  const std::string& code = RecordOrFirst(FindRecord(m_controls.aiBox)).code;
  if (code == "23x") UpdateLengthIndicator();
  if (code == "00" || code == "01") UpdateAICheckDigit();
  if (!m_initialising) SaveData();
}

// Pads a copy to an odd length, as SaveData pads the object: 12345678 becomes nine digits, whose
// middle index is 4.
void CUCCEANDlg::UpdateLengthIndicator() {
  if (m_initialising) return;
  std::string text = m_dataEdit.GetText();
  if (text.size() % 2 == 0) text = "0" + text;
  m_digitEdit.SetText(std::to_string(gs1::GetMiddleIndex(text)));
}

void CUCCEANDlg::UpdateAICheckDigit() {
  if (m_initialising) return;
  std::string text = m_dataEdit.GetText();
  size_t cut = m_controls.aiBox == "00" ? 17 : 13;
  if (text.size() > cut) text.resize(cut);
  m_controls.checkCaption = std::to_string(CheckDigitOf(text));
}

// Fills up the object's data and leaves the boxes as typed. The check digit was calculated from
// the unfilled text, which gives the same result, since the weights count from the last digit and
// leading zeros add nothing.
std::string CUCCEANDlg::SaveData() {
  CLabelObject& object = *m_object;
  object.data = m_dataEdit.GetText();
  object.dataPart1.clear();  // GS1-128 has no data prefix
  object.dataPart2.clear();
  object.dataPart3.clear();
  object.aiCode = m_controls.aiBox;
  const int record = FindRecord(m_controls.aiBox);
  // For an unknown code the object's suffix and second part are left alone, as there is no record
  // to judge them by.
  if (record >= 0) {
    const AIInfo& info = Records()[record];
    object.aiSuffix = info.digitKind != 0 ? m_digitEdit.GetText() : "";
    object.aiData2 = info.hasSecondPart ? m_secondEdit.GetText() : "";
  }
  const bool checked = object.aiCode == "00" || object.aiCode == "01";
  object.aiData1 = checked ? m_controls.checkCaption : "";
  if (record >= 0) {
    const AIInfo& info = Records()[record];
    if (info.code == "23x") {
      if (object.data.size() % 2 == 0) object.data = "0" + object.data;
    } else if (info.length > 0 && static_cast<int>(object.data.size()) < info.length) {
      // AI 00 with 123 typed gets 18 - 1 - 3 = 14 zeros; the check digit's place is not filled, as
      // that digit goes into aiData1.
      int zeros = info.length - info.hasCheckDigit - static_cast<int>(object.data.size());
      if (zeros > 0) object.data = std::string(zeros, '0') + object.data;
    }
    if (info.hasSecondPart && info.secondLength > 0 && static_cast<int>(object.aiData2.size()) < info.secondLength)
      object.aiData2 = std::string(info.secondLength - object.aiData2.size(), '0') + object.aiData2;
  }
  object.dataSource = sourceUserInput;
  object.fieldName.clear();
  return m_dataEdit.GetText();
}

// The object is written before the lengths are judged, so a refusal leaves it changed. The second
// part is looked at only when the first passes, so at most one message is shown.
bool CUCCEANDlg::OnOK() {
  SaveData();
  m_object->fieldName.clear();
  const int record = FindRecord(m_controls.aiBox);
  if (record < 0) return true;
  const AIInfo& info = Records()[record];
  std::string why = EntryLengthFault(info, false, m_dataEdit.GetText());
  if (why.empty() && info.hasSecondPart) why = EntryLengthFault(info, true, m_secondEdit.GetText());
  if (why.empty()) return true;
  zt::ShowUserMessage(why, "Note", zt::MB_OK | zt::MB_ICONEXCLAMATION);
  return false;
}
