/*
 * Supplies the two- and five-digit add-ons with their digit parities and their verdicts on data.
 */
#include "barcode/linear/ean_upc_addon.h"

#include "barcode/linear/ean_upc_composite_rules.h"
#include "barcode/linear/ean_upc_tables.h"
#include "barcode/linear/ean_upc_verdict.h"

using namespace zt::eanupc;

int CUPCExt2Encoder::GetParity(int row, int position) {
  // Rows 0 to 3 and positions 0 to 1 exist; other indexes give set A rather than reading outside
  // the table.
  if (row < 0 || row > 3 || position < 0 || position > 1) return kSetA;
  return kAddOn2Parity[row][position];
}

zt::DataVerdict CUPCExt2Encoder::ReadData(std::string_view data) const { return ReadAddOn(kAddOnTwo, data); }

int CUPCExt5Encoder::GetParity(int row, int position) {
  if (row < 0 || row > 9 || position < 0 || position > 4) return kSetA;
  return kAddOn5Parity[row][position];
}

int32_t CUPCExt5Encoder::CalcCheckDigit() { return AddOn5CheckValue(m_strData); }

zt::DataVerdict CUPCExt5Encoder::ReadData(std::string_view data) const { return ReadAddOn(kAddOnFive, data); }
