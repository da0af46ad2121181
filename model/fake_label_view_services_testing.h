// A printing view for tests: every answer is a public field that the test sets.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/label_view_services.h"

namespace zt {

// Getters return the fields below, and the few methods that change state write to the same fields,
// so a test can set an answer beforehand and check the effect afterwards.
struct FakeLabelViewServices : LabelViewServices {
  int32_t RecordGrouping() const override { return recordGrouping; }
  const std::vector<int32_t>& RecordGroupBoundaries() const override { return recordGroupBoundaries; }
  int32_t PrinterFlags() const override { return printerFlags; }
  int32_t PrinterValue2() const override { return printerValue2; }
  int32_t PrinterValue3() const override { return printerValue3; }
  int32_t OwnDriverFamily() const override { return ownDriverFamily; }
  // Answers 0 for any object and name; no field changes this, so a test that needs another answer
  // must override it.
  int CheckFieldName(const CLabelObject*, const std::string&) const override { return 0; }

  void SetVariable(const std::string& name, const std::string& value) override { variables[name] = value; }
  std::string GetVariable(const std::string& name) const override {
    // Looks up with find, so asking for an unset variable gives an empty string and does not add
    // an entry to the map.
    auto it = variables.find(name);
    return it == variables.end() ? std::string() : it->second;
  }
  int32_t IdenticalCopies() const override { return copies; }
  const PromptAnswers* PromptAnswersAt(int64_t index) const override {
    // An index outside the list gives null, and so does 0 when the list is empty. The sign is
    // tested before the cast to size_t, which would turn -1 into a huge index. The pointer goes
    // into promptAnswers and is invalid once that vector reallocates.
    return index >= 0 && index < int64_t(promptAnswers.size()) ? &promptAnswers[size_t(index)] : nullptr;
  }
  int32_t PromptAnswersFirstLabel() const override { return promptFirstLabel; }
  bool PromptAnswersInAnsiCodePage() const override { return promptAnswersInAnsiCodePage; }
  int32_t SelectedRecordsFlag() const override { return selectedRecordsFlag; }
  const std::vector<int32_t>& SelectedRecords() const override { return selectedRecords; }
  int32_t CustomQueryFlag() const override { return customQueryFlag; }
  std::string CustomQuerySql() const override { return customQuerySql; }
  // Only the text of the custom query is known.
  const FilterSortSettings* CustomRecordQuery() const override { return nullptr; }
  void ResetRecordSelection() override {
    customQueryFlag = 0;
    customQuerySql.clear();
    selectedRecordsFlag = 0;
    // Back to the single entry 0 that the field starts with, not to an empty list. The job query
    // is left alone; ClearJobQuery resets that.
    selectedRecords = {0};
    // Lets a test tell a reset from fields that held their defaults anyway.
    ++selectionResets;
  }
  int32_t JobQueryFlag() const override { return jobQueryFlag; }
  std::string JobQuerySql() const override { return jobQuerySql; }
  void ClearJobQuery() override {
    jobQueryFlag = 0;
    jobQuerySql.clear();
  }
  void DataSourceFailed(const std::string& why) override { dataSourceFailures.push_back(why); }

  bool IsResizingWithHandle(const CLabelObject* object) const override {
    // The null test keeps a null object from matching while nothing is being resized.
    return resizingObject != nullptr && object == resizingObject;
  }
  RichTextBuffer* HiddenRichTextControl() const override { return hiddenRichText; }
  int32_t ResidentFontFit(int32_t family, const std::string& text, int32_t widthTwips, const LogFont& font,
                          int32_t pointSize) const override {
    // Without a function set by the test the answer is -1.
    return residentFontFit ? residentFontFit(family, text, widthTwips, font, pointSize) : -1;
  }

  int32_t recordGrouping = 0;
  std::vector<int32_t> recordGroupBoundaries;
  int32_t printerFlags = 0;
  int32_t printerValue2 = 0;
  int32_t printerValue3 = 0;
  int32_t ownDriverFamily = 0;
  std::map<std::string, std::string> variables;
  int32_t copies = 1;
  std::vector<PromptAnswers> promptAnswers;
  int32_t promptFirstLabel = 1;
  bool promptAnswersInAnsiCodePage = false;
  int32_t selectedRecordsFlag = 0;
  std::vector<int32_t> selectedRecords{0};
  int32_t customQueryFlag = 0;
  std::string customQuerySql;
  int32_t jobQueryFlag = 0;
  std::string jobQuerySql;
  int selectionResets = 0;
  std::vector<std::string> dataSourceFailures;
  // The object being resized with a handle, if any.
  const CLabelObject* resizingObject = nullptr;
  // Not owned: the test keeps the buffer alive while this fake is in use.
  RichTextBuffer* hiddenRichText = nullptr;
  std::function<int32_t(int32_t, const std::string&, int32_t, const LogFont&, int32_t)> residentFontFit;
};

}  // namespace zt
