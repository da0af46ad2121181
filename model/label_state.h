// The label as its file stores it: objects, page and sheet geometry, the print options, record selection,
// database links and the users of a protected label, with the defaults of a new label. The document owns it;
// the design view edits it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/connection_record.h"
#include "model/database_link.h"
#include "model/label_image.h"
#include "model/label_object.h"
#include "model/label_stock_template.h"

namespace zt {

struct LabelPoint {
  int32_t x = 0, y = 0;
  bool operator==(const LabelPoint&) const = default;
};

struct LabelRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const LabelRect&) const = default;
};

// The print options record of File/Print.
struct LabelPrintOptions {
  int32_t numberOfLabels = 1;
  int32_t recordGrouping = 1;  // grouping by record ranges is on when 1
  int32_t startPosition = 1;
  int32_t recordCount1 = 0, recordCount2 = 0;
  int32_t printingOrder = 0;  // 0 horizontal, 1 vertical
  int32_t repeatCount = 0;
  double shiftX = 0.0, shiftY = 0.0;  // inches
  int32_t cropMarks = 0;              // 0 none, 1 dotted, 2 cross, 3 edge
  int32_t advanced1 = 0;  // kept with the label, read by nothing
  int32_t advanced2 = 1;  // 1: print preview shows the label's outline
  int32_t recordCountResult = 0, databaseTables = 0;
  std::string quantitySource;  // "<Determine From Database>" in a new view
  int32_t recordSelectionInForce = 0;
  std::string recordRange;  // "All" in a new view
  bool operator==(const LabelPrintOptions&) const = default;
};

// The filter and sort of the records that print, in the order the file stores them.
struct FilterSortSettings {
  int32_t useCustom = 0;  // 1: the statement was typed, not generated
  int32_t filterOn = 0, sortOn = 0;
  std::string statement;
  // Three texts per entry: field, "ASCENDING"/"DESCENDING", "AND" ("END" for the last).
  std::vector<std::string> sortList;
  // Six texts per row: Begin, Field Name, Criteria, Value, End, Combine.
  std::vector<std::string> filterCells;
  int32_t restriction = 0;  // 0 none, 1 distinct records, 2 the first rowCount records
  int32_t rowCount = 3;
  bool operator==(const FilterSortSettings&) const = default;
};

// Users, rights and passwords of a protected label; parallel lists. A password slot holds a hash made by
// the password code, or the clear password of an older file until the next save.
struct LabelPasswords {
  std::vector<std::string> users;
  std::vector<int32_t> rights;
  std::vector<std::string> passwords;
  bool operator==(const LabelPasswords&) const = default;
};

// What the label file stores, in the order it stores it.
struct LabelState {
  LabelState();
  LabelState(LabelState&&) = default;
  LabelState& operator=(LabelState&&) = default;

  std::vector<std::unique_ptr<CLabelObject>> objects;
  // Page layout in twips.
  LabelPoint pageSize, pageSize2, printableSize, printableSize2, printableOffset, defaultPrintableOffset;
  LabelRect clientLogical, clientDevice;
  LabelPoint logicalPer1000Pixels;
  LabelRect margins, lastLayoutClient;
  int32_t layoutSwitch1 = 0, layoutSwitch2 = 0;
  int32_t zoomPercent = 100;
  int32_t zoomMode = 1;  // 0 fit height, 1 fit width, 2 fixed percentage
  int32_t mappingMode = 6;
  double pageScale = 1.0;
  // Editing state.
  int32_t scrollSwitch = 1, displayGrid = 1, editReserved1 = 0, snapToGrid = 1, editReserved2 = -1;
  int32_t objectUnderMouse = -1, currentObject = -1, currentTool = 0, insertKind = -1;
  CLabelStockTemplate stock;
  uint32_t reservedWord = 0;
  int32_t editBoxLeft = 0, editBoxTop = 0, editBoxWidth = 0, editBoxHeight = 0, editObjectIndex = -100;
  LabelPoint lastClick{-1000000, -1000000};
  std::vector<int32_t> selection;
  double nudgeStep = 0.125;
  int32_t lockObjects = 0;
  double gridStep = 180.0;
  int32_t gridSizeChoice = 0;
  uint32_t gridColor = 0xE6E6E6;
  int32_t gridSwitch[4] = {1, 1, 1, 1};
  int32_t stockPicker[3] = {0, 0, 0};
  int32_t measureUnit = 0;
  int32_t cropMarks = 0;
  LabelPrintOptions printOptions;
  std::string lastCountTable;
  int32_t defaultSourceSwitch = 0;
  CConnectionRecord defaultSource;
  FilterSortSettings filterSort;
  int32_t zoomMenuChoice = 2;
  std::string printerName;
  int32_t printingSwitch = 1;
  int32_t designPreference = 2;
  int32_t printReserved = 0;
  int32_t printPreference = 0;
  int32_t viewMode = 0;
  std::vector<std::unique_ptr<CDatabaseLink>> links;
  int32_t afterLinksValue = 1;
  LabelPasswords passwords;
  int32_t backgroundReload = 0;
  std::unique_ptr<CLabelImage> background;
  // The path the background picture was read from, once it was tried.
  std::string backgroundPath;
  int32_t backgroundLoaded = 0;
  int32_t printOption = 0;
  int32_t exportResolutionX = 200, exportResolutionY = 200, exportFormat = 0;
};

// Whether index names an object of the label's list (a slot may hold none).
inline bool HasObjectAt(const LabelState& label, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(label.objects.size()) && label.objects[index];
}

}  // namespace zt
