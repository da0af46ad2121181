// One reader of untrusted record bytes shared by the fuzz target and the damaged-file replay test.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "model/label_object.h"
#include "model/label_stock_template.h"
#include "platform/core/archive.h"

namespace zt::testing {

enum class ReadOutcome { read, refused };

// The first byte picks the record: even for a label object record, odd for a sheet template record of
// version 1, 2 or 3 by (byte / 2) % 3. An object that reads must write, read and write again to the same
// bytes, and its clone must write them too; any other failure aborts.
inline ReadOutcome ReadRecordInput(std::span<const uint8_t> input) {
  if (input.empty()) return ReadOutcome::refused;
  const uint8_t selector = input[0];
  const auto body = input.subspan(1);
  try {
    if (selector % 2 == 0) {
      CLabelObject object;
      CArchive ar(CArchive::load, body);
      object.ReadRecord(ar);
      std::vector<uint8_t> first, second, cloned;
      CArchive out1(CArchive::store, first);
      object.WriteRecord(out1);
      CLabelObject again;
      CArchive in2(CArchive::load, std::span<const uint8_t>(first));
      again.ReadRecord(in2);
      CArchive out2(CArchive::store, second);
      again.WriteRecord(out2);
      CArchive out3(CArchive::store, cloned);
      object.Clone()->WriteRecord(out3);
      if (first != second || first != cloned || in2.Remaining() != 0) std::abort();
    } else {
      std::vector<uint8_t> copy(body.begin(), body.end());
      copy.push_back(0);  // fmemopen wants a buffer even for empty input
      FILE* f = fmemopen(copy.data(), body.size() == 0 ? 1 : body.size(), "rb");
      if (!f) std::abort();
      CLabelStockTemplate t;
      try {
        t.ReadFromFile(f, 1.0 + (selector / 2) % 3);
      } catch (...) {
        std::fclose(f);
        throw;
      }
      std::fclose(f);
      if (t.regionCount < 0 || t.regionCount > CLabelStockTemplate::kMaxRegions) std::abort();
    }
  } catch (const CArchiveException&) {
    return ReadOutcome::refused;
  }
  return ReadOutcome::read;
}

}  // namespace zt::testing
