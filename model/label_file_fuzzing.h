// One reader of untrusted label files shared by the fuzz target and the damaged-file replay test.
#pragma once

#include <cstdlib>
#include <span>
#include <vector>

#include "model/label_file.h"
#include "model/record_fuzzing.h"

namespace zt::testing {

// A file that reads must write, read and write again to the same bytes; any failure but the archive
// error aborts.
inline ReadOutcome ReadLabelFileInput(std::span<const uint8_t> input) {
  try {
    LabelState state;
    CArchive ar(CArchive::load, input);
    double version = ReadLabelFile(ar, state);
    if (version > kNewestReadableVersion) return ReadOutcome::refused;
    UpgradeLoadedLabel(state, version);
    std::vector<uint8_t> first, second;
    CArchive out1(CArchive::store, first);
    WriteLabelFile(out1, state);
    LabelState again;
    CArchive in2(CArchive::load, std::span<const uint8_t>(first));
    ReadLabelFile(in2, again);
    CArchive out2(CArchive::store, second);
    WriteLabelFile(out2, again);
    if (first != second || in2.Remaining() != 0) std::abort();
  } catch (const CArchiveException&) {
    return ReadOutcome::refused;
  }
  return ReadOutcome::read;
}

}  // namespace zt::testing
