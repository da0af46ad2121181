// Labels another program stored, one object of each kind with the values such programs store and this one never
// writes itself: positions off any grid, boxes stored from either corner, faces this machine lacks, weight 0,
// counters whose maximum is wider than their digits, empty prompt names, a data source per object, turned objects.
// Tests open them and check that a gesture that changes nothing stores nothing.
#pragma once

#include <string>
#include <vector>

#include "testsupport/foreign_label.h"

namespace zt::testing {

struct ForeignCorpusRow {
  std::string name;
  ForeignObject object;
};

// The objects, each to stand alone on a label; those bound to data read products.csv in dataFolder, which
// WriteForeignCorpusData writes.
std::vector<ForeignCorpusRow> ForeignCorpus(const std::string& dataFolder);
void WriteForeignCorpusData(const std::string& dataFolder);

// A label of 6 by 3 inches holding the object.
ForeignLabel ForeignLabelOf(const ForeignObject& object);

}  // namespace zt::testing
