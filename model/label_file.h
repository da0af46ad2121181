// The label file: a version, then the design view's state item by item. Items newer than a file's
// version are skipped when reading, so labels of every earlier release open.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "model/label_state.h"
#include "platform/core/archive.h"

namespace zt {

class CLabelStockTemplate;

// The version the writer stamps, and the newest and oldest ones a reader accepts. A version below the
// oldest (zero, negative, not finite included) is no label file: eight zero bytes or a PNG file would
// otherwise open as an empty label.
inline constexpr double kLabelFileVersion = 5.5;
inline constexpr double kNewestReadableVersion = 5.51;
inline constexpr double kOldestReadableVersion = 0.99;
// Past this a version is no version but the start of some other file.
inline constexpr double kNewestPossibleVersion = 100;
// String ids of the label file's texts.
inline constexpr uint32_t IDS_NEWER_DOCUMENT = 153;
inline constexpr uint32_t IDS_RECORD_RANGE_ALL = 269;
inline constexpr uint32_t IDS_DETERMINE_FROM_DATABASE = 340;

void WriteLabelFile(CArchive& ar, const LabelState& state);

// What the label file would store, for telling whether a label changed since it was saved: its pictures by
// their identity (nothing is encoded), and without what only looking at the label changes (zoom, scroll, the
// window's layout, the selection, the current object and tool, the grid and the unit shown) or what is counted
// afresh from the data sources at each use.
std::array<uint8_t, 32> LabelContentDigest(const LabelState& state);

// Reads into a state freshly made with the defaults. Returns the file's version; for a version above
// kNewestReadableVersion nothing after it is read. Damage raises CArchiveException, and so do a version
// below the oldest, one that no version can be (above kNewestPossibleVersion, or not in thousandths) and a label beyond the budget of LabelReadContext (its objects through every group,
// the pixels of all its images). programFolder, when given, is asked for the program folder (program
// text) once an object uses the sample database.
double ReadLabelFile(CArchive& ar, LabelState& state, std::function<std::string()> programFolder = {});

// The after-load steps that do not ask anything: the line-cap upgrade of files up to 3.101, the region
// operations and the quantity source text.
void UpgradeLoadedLabel(LabelState& state, double version);

// Old region operation letters among the regions in use: 'A', 'C', 'N' become 'O', 'X' becomes 'D'.
int UpgradeRegionOperations(CLabelStockTemplate& stock);
// 1 when any region in use has one of the old letters 'A', 'C', 'X' or 'N'.
int HasOldCutoutShapes(const CLabelStockTemplate& stock);

}  // namespace zt
