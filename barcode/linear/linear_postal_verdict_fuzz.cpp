// libFuzzer target: data of the other linear and the postal symbologies from a data source, carried exactly or
// refused. Input: one byte choosing the symbol (0 Codabar, 1 Code 39, 2 Code 39 full ASCII, 3 Code 93,
// 4 Interleaved 2 of 5, 5 Standard 2 of 5, 6 MSI, 7 POSTNET, 8 Royal Mail, 9 Intelligent Mail, 10 Australia
// Post; bit 4 the check-digit flag, bits 5-6 the Australia Post format), then the data. A refusal gives a
// reason that quotes the data; what a symbol carries holds the data whole and adds at most start, stop and
// check characters, after the blanks that the symbol's entry form drops between groups.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "barcode/entry_forms.h"
#include "barcode/gs1/auspost.h"
#include "barcode/gs1/postnet.h"
#include "barcode/gs1/royal_mail.h"
#include "barcode/gs1/usps_onecode.h"
#include "barcode/linear/codabar.h"
#include "barcode/linear/code39.h"
#include "barcode/linear/code93.h"
#include "barcode/linear/msi.h"
#include "barcode/linear/two_of_five.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int which = (data[0] & 15) % 11;
  const bool check = (data[0] >> 4) & 1;
  const int format = (data[0] >> 5) % 3;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  zt::DataVerdict verdict;
  switch (which) {
    case 0: verdict = zt::codabar::Verdict(text); break;
    case 1: verdict = zt::code39::Verdict(text, check); break;
    case 2: verdict = zt::code39::FullAsciiVerdict(text, check); break;
    case 3: verdict = zt::code93::Verdict(text); break;
    case 4: verdict = zt::two_of_five::InterleavedVerdict(text, check); break;
    case 5: verdict = zt::two_of_five::StandardVerdict(text, check); break;
    case 6: verdict = zt::msi::Verdict(text); break;
    case 7: verdict = zt::postnet::Verdict(text); break;
    case 8: verdict = zt::rm4scc::Verdict(text); break;
    case 9: verdict = zt::imb::Verdict(text); break;
    default: verdict = zt::auspost::Verdict(text, format); break;
  }
  if (verdict.ok != verdict.why.empty()) abort();
  if (!verdict.ok) {
    if (verdict.why.front() != '"' || !verdict.carried.empty()) abort();
    return 0;
  }
  // Nothing dropped, cut, re-cased or padded: the data stands whole in what is carried, beside at most a start,
  // a stop and a check character.
  // The standard Australia Post barcode is read through its entry form, which drops what stands between groups.
  std::string given(text);
  if (which == 10 && format == 0)
    std::erase_if(given, [](char c) { return zt::EntryDrops(zt::auspost::kEntryRow, c); });
  if (verdict.carried.find(given) == std::string::npos || verdict.carried.size() > given.size() + 2) abort();
  return 0;
}
