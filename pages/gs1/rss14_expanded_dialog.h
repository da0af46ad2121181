// Logic of the GS1 DataBar Expanded builder: the GS1-128 builder over its own list of the AIs that the
// symbology's compressed encodations take (shaped by GS1's dictionary), with their value limits checked on OK.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "pages/gs1/ucc_ean_dialog.h"

// GS1 modulo-10: weights 3, 1, 3, ... from the last digit; other characters are skipped.
int Mod10CheckDigit(std::string_view digits);

class CRSS14ExpandedDlg : public CUCCEANDlg {
 public:
  static constexpr int kListedAIs = 14;

  int ListRowCount() const override { return m_count; }
  int RecordOfRow(int row) const override { return row < m_count ? row : -1; }
  int RowOfRecord(int record) const override { return record < m_count ? record : -1; }
  bool OnOK() override;

 protected:
  void FillAIList() override;
  std::span<const AIInfo> Records() const override {
    return std::span<const AIInfo>(m_list).first(static_cast<size_t>(m_count));
  }
  std::string DecimalDigitLetter() const override { return "x"; }
  std::string InitialDigit(const std::string& stored) const override { return stored.empty() ? "2" : stored; }
  void OnOpened() override;
  // The AI box is 5 pixels wider than the template's from the first layout on.
  int AIBoxWidening() override { return std::exchange(m_firstLayout, 0) ? 5 : 0; }

 private:
  int m_firstLayout = 1;
  std::array<AIInfo, kListedAIs> m_list;
  int m_count = 0;
};
