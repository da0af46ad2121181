#include "barcode/linear/ean_upc_addon.h"

#include "barcode/linear/ean_upc_composite_rules.h"
#include "barcode/linear/ean_upc_tables.h"
#include "barcode/linear/ean_upc_verdict.h"

using namespace zt::eanupc;

CUPCExt2Encoder::CUPCExt2Encoder() { m_strDefaultData = "00"; }

int CUPCExt2Encoder::GetParity(int row, int position) {
  if (row < 0 || row > 3 || position < 0 || position > 1) return kSetA;
  return kAddOn2Parity[row][position];
}

std::string CUPCExt2Encoder::ValidateData(std::string& data, int32_t strict) {
  return ValidateDigits(data, strict, 2);
}

zt::DataVerdict CUPCExt2Encoder::ReadData(std::string_view data) const { return ReadAddOn(kAddOnTwo, data); }

CUPCExt5Encoder::CUPCExt5Encoder() { m_strDefaultData = "00000"; }

int CUPCExt5Encoder::GetParity(int row, int position) {
  if (row < 0 || row > 9 || position < 0 || position > 4) return kSetA;
  return kAddOn5Parity[row][position];
}

std::string CUPCExt5Encoder::ValidateData(std::string& data, int32_t strict) {
  return ValidateDigits(data, strict, 5);
}

int32_t CUPCExt5Encoder::CalcCheckDigit() { return AddOn5CheckValue(m_strData); }

zt::DataVerdict CUPCExt5Encoder::ReadData(std::string_view data) const { return ReadAddOn(kAddOnFive, data); }
