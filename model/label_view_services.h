// What label objects ask of the design view that holds or prints them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zt {

class CLabelObject;
class RichTextBuffer;
struct FilterSortSettings;
struct LogFont;

// The answers given for one label: (prompt name, answer) pairs in the order they were asked.
using PromptAnswers = std::vector<std::pair<std::string, std::string>>;

class LabelViewServices {
 public:
  virtual ~LabelViewServices() = default;

  // Record grouping of the print options (on when 1) and the ascending record-number boundaries of a job.
  virtual int32_t RecordGrouping() const = 0;
  virtual const std::vector<int32_t>& RecordGroupBoundaries() const = 0;

  // Printer capability flags of the label's printer driver, the two values after them, and whether the
  // printer is of the program's own driver family.
  virtual int32_t PrinterFlags() const = 0;
  virtual int32_t PrinterValue2() const = 0;
  virtual int32_t PrinterValue3() const = 0;
  virtual int32_t OwnDriverFamily() const = 0;

  // 0 when the name is empty or acceptable, 1 when an object other than `except` already uses it,
  // 2 when it holds a character that is not a letter or digit.
  virtual int CheckFieldName(const CLabelObject* except, const std::string& name) const = 0;

  // The print-time variables of the label being printed. Names are case-sensitive; setting a name again
  // replaces its value; a name never set reads as the empty text.
  virtual void SetVariable(const std::string& name, const std::string& value) = 0;
  virtual std::string GetVariable(const std::string& name) const = 0;

  // Identical copies of each label as the job was given them (callers treat values below 1 as 1).
  virtual int32_t IdenticalCopies() const = 0;

  // Prompt answers of the job: set i belongs to the labels from PromptAnswersFirstLabel() + i * copies on; null
  // past the last set.
  virtual const PromptAnswers* PromptAnswersAt(int64_t index) const = 0;
  virtual int32_t PromptAnswersFirstLabel() const = 0;
  // The answers were read from text in the ANSI code page (a prompt file or drop file that is neither marked nor
  // UTF-8), rather than as Unicode.
  virtual bool PromptAnswersInAnsiCodePage() const = 0;

  // Records chosen in the record selection: a flag, and the record numbers with a placeholder at element 0.
  virtual int32_t SelectedRecordsFlag() const = 0;
  virtual const std::vector<int32_t>& SelectedRecords() const = 0;

  // The custom record query of the record selection; the reset puts the whole selection (query, selected
  // records) back to its defaults.
  virtual int32_t CustomQueryFlag() const = 0;
  virtual std::string CustomQuerySql() const = 0;
  // The label's filter and sort behind the custom record query, opened as quoted names and bound values; null
  // when only the text is known.
  virtual const FilterSortSettings* CustomRecordQuery() const = 0;
  virtual void ResetRecordSelection() = 0;

  // The query given for this job alone (print dialog, command line, drop file or mail); clearing turns it
  // off and empties its text.
  virtual int32_t JobQueryFlag() const = 0;
  virtual std::string JobQuerySql() const = 0;
  virtual void ClearJobQuery() = 0;
  // A data source of the job cannot be read (why: one line naming the source and the reason); the job prints
  // nothing of it.
  virtual void DataSourceFailed(const std::string& why) = 0;

  // Whether the user is resizing this object with one of its selection handles right now.
  virtual bool IsResizingWithHandle(const CLabelObject* object) const = 0;
  // The view's hidden rich-edit control, which text composition borrows as a work area; null without one.
  virtual RichTextBuffer* HiddenRichTextControl() const = 0;
  // How many leading characters of text fit widthTwips in the resident font of a printer family (1 to 3) that
  // matches the font at pointSize; -1 when the text is empty or no resident font matches.
  virtual int32_t ResidentFontFit(int32_t family, const std::string& text, int32_t widthTwips, const LogFont& font,
                                  int32_t pointSize) const = 0;
};

}  // namespace zt
