#include "barcode/linear/ean_upc_composite_rules.h"

#include "barcode/linear/ean_upc_book_rules.h"
#include "barcode/linear/ean_upc_rules.h"

namespace zt::eanupc {

namespace {
std::string Zeros(size_t n) { return std::string(n, '0'); }
}  // namespace

size_t CompositeMainLength(int mainType, int upceInputFormat) {
  switch (mainType) {
    case kMainUPCA: return 11;
    case kMainUPCE: return upceInputFormat == 0 ? 11 : 6;
    case kMainEAN8: return 7;
    default: return 12;
  }
}

size_t CompositeLength(int mainType, int addOnKind, int upceInputFormat) {
  return CompositeMainLength(mainType, upceInputFormat) + (addOnKind == kAddOnFive ? 5 : 2);
}

std::string CompositeDefaultData(int mainType, int addOnKind, int upceInputFormat) {
  const size_t n = CompositeLength(mainType, addOnKind, upceInputFormat);
  switch (mainType) {
    case kMainISBN: return "978" + Zeros(n - 3);
    case kMainISSN: return "977" + Zeros(n - 3);
    case kMainEAN8: return Zeros(n + 1);
    default: return Zeros(n);
  }
}

std::string LenientCompositeData(std::string_view data, const CompositeOptions& o) {
  if (o.mainType < kMainEAN13 || o.mainType > kMainEAN8) return {};
  const size_t n = CompositeLength(o.mainType, o.addOnKind, o.upceInputFormat);
  const std::string def = CompositeDefaultData(o.mainType, o.addOnKind, o.upceInputFormat);
  if (data.empty()) return def;
  switch (o.mainType) {
    case kMainISBN:
      return LenientBookData(data, IsbnPrefix(o.isbnType), o.isbnInputFormat, false, n, def);
    case kMainISSN:
      return LenientBookData(data, "977", o.issnInputFormat, false, n, def);
    case kMainUPCE:
      if (o.upceInputFormat == 0) {
        std::string d = LenientDigits(data, n, def);
        return HasUpcEForm(d.substr(0, 11)) ? d : def;
      } else {
        std::string d = KeepDigits(data);
        if (d.size() < n) d.insert(0, n - d.size(), '0');
        if (d.size() > n) {
          d.erase(0, 1);
          d.resize(n);
        }
        return d;
      }
    default:
      return LenientDigits(data, n, def);
  }
}

int StrictCompositeError(std::string_view data, const CompositeOptions& o) {
  const size_t n = CompositeLength(o.mainType, o.addOnKind, o.upceInputFormat);
  if (o.mainType == kMainISBN || o.mainType == kMainISSN) return StrictBookError(data, n, o.mainType == kMainISBN);
  int e = StrictDigitsError(data, n);
  if (e) return e;
  if (o.mainType == kMainUPCE && o.upceInputFormat == 0 && !HasUpcEForm(data.substr(0, 11))) return 4;
  return 0;
}

int MainSymbolModules(int mainType) {
  switch (mainType) {
    case kMainUPCE: return 51;
    case kMainEAN8: return 67;
    default: return 95;
  }
}

int AddOnModules(int addOnKind) { return addOnKind == kAddOnFive ? 47 : 20; }

double MainWidthShare(int mainType, int addOnKind) {
  const int main = MainSymbolModules(mainType);
  return static_cast<double>(main) / (main + kAddOnGapModules + AddOnModules(addOnKind));
}

AddOnVertical PlaceAddOnVertically(int textMode, int callerPlacement, int lower, int upper, int h) {
  constexpr int kBottom = 0;
  constexpr int kTop = 1;
  switch (textMode) {
    case 0: return {kBottom, lower, upper};
    case 1: return {kTop, lower, upper};
    case 2: return {kTop, lower, upper - h};
    case 3: return {kTop, lower + h, upper};
    case 4: return {kTop, lower - h / 2, upper};
    case 5: return {kBottom, lower, upper - h};
    default: return {callerPlacement, lower, upper};
  }
}

}  // namespace zt::eanupc
