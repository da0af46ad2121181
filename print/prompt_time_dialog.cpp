/*
 * Steps through the labels of a print job and stores one set of prompt answers per label, or per
 * group of identical copies. OnInitDialog builds the rows from the label's prompts and picks the
 * starting index; OnOK and OnPrevLabel then store the rows, move m_current and load the answers
 * held for the new index. m_current counts labels, or groups when GetCopies() is above 1, from the
 * first label of the page range, and the answer store is indexed by its distance from that label.
 * UpdatePrintStatus has to run after m_current changes, because the page, position and texts are
 * cached there.
 */
#include "print/prompt_time_dialog.h"

#include <algorithm>

#include "model/label_object.h"
#include "model/label_types.h"
#include "platform/core/user_messages.h"
#include "platform/printing/print_info.h"
#include "print/print_job_view.h"
#include "resources/strings.h"

namespace zt {

namespace {

// A program string with its %d fields filled in order.
std::string FormatNumbers(uint32_t id, std::initializer_list<int64_t> numbers) {
  std::string text = LoadProgramString(id);
  size_t from = 0;
  for (int64_t n : numbers) {
    const size_t at = text.find("%d", from);
    // Surplus numbers are dropped; a surplus %d stays in the text as it is.
    if (at == std::string::npos) break;
    const std::string digits = std::to_string(n);
    text.replace(at, 2, digits);
    from = at + digits.size();
  }
  return text;
}

// Looks at the label's direct objects without descending into them and skips null entries. The
// pointers are borrowed from the label, so they last no longer than its objects.
std::vector<const CLabelObject*> TopLevelPrompts(const LabelState& label) {
  std::vector<const CLabelObject*> prompts;
  for (const auto& object : label.objects)
    if (object && object->dataSource == sourcePrompt) prompts.push_back(object.get());
  return prompts;
}

}  // namespace

void PromptTimeDlg::Attach(PrintJobView* view, CPrintInfo* info) {
  m_view = view;
  m_info = info;
}

bool PromptTimeDlg::IsFirstPromptOfName(const std::vector<const CLabelObject*>& objects, size_t index) {
  for (size_t i = 0; i < index && i < objects.size(); ++i)
    if (objects[i]->promptName == objects[index]->promptName) return false;
  return true;
}

int32_t PromptTimeDlg::Cells() const {
  if (!m_view) return 0;
  const CLabelStockTemplate& stock = m_view->JobLabel().stock;
  return stock.NumberOfColumns * stock.NumberOfRows;
}

// A repeat count of 0 or less counts as 1, which also makes the result usable as a divisor.
int32_t PromptTimeDlg::GetCopies() const {
  return m_view ? std::max(1, m_view->JobLabel().printOptions.repeatCount) : 1;
}

// The first label on page minPage. Page 1 loses its first s - 1 cells: with 6 cells, s = 3 and
// minPage = 2 this gives 6 - 3 + 2 = 5, as labels 1 to 4 fill page 1.
int32_t PromptTimeDlg::StartOf() const {
  const int32_t minPage = m_info ? m_info->minPage : 1;
  const int32_t s = m_view ? m_view->JobLabel().printOptions.startPosition : 1;
  return minPage > 1 ? (minPage - 1) * Cells() - s + 2 : 1;
}

int32_t PromptTimeDlg::GetLabelRange(int32_t* first, int32_t* last) const {
  const int32_t cells = Cells();
  // Cells() is 0 without a view, so this return also protects the m_view uses below.
  if (cells < 1) return 1;
  const int64_t maxPage = m_info ? m_info->maxPage : 1;
  const int32_t s = m_view->JobLabel().printOptions.startPosition;
  *first = StartOf();
  // 64-bit, so that a very large maxPage does not overflow before the label count caps it. With 6
  // cells, s = 3 and maxPage = 2 the end is 12 - 2 = 10.
  const int64_t end = maxPage * cells - (s - 1);
  *last = static_cast<int32_t>(std::min<int64_t>(end, m_view->JobLabel().printOptions.numberOfLabels));
  return 0;
}

// The index of the last group. Labels 1 to 10 in copies of 3 give 9 / 3 + 1 = 4, the fourth group
// holding label 10 alone.
int32_t PromptTimeDlg::LastIndex(int32_t first, int32_t last) const { return (last - first) / GetCopies() + first; }

void PromptTimeDlg::OnInitDialog() {
  m_header = {LoadProgramString(312), LoadProgramString(372)};
  m_rows.clear();
  m_imagePrompts = false;
  if (m_view) {
    const std::vector<const CLabelObject*> prompts = TopLevelPrompts(m_view->JobLabel());
    for (const CLabelObject* o : prompts) m_imagePrompts = m_imagePrompts || o->kind == kindImage;
    if (m_imagePrompts) m_header.emplace_back();
    for (size_t i = 0; i < prompts.size(); ++i) {
      // Prompts that share a name share one row and one answer. The row is added before the image
      // check below, so an image prompt finds its row even when a text prompt of that name created
      // it.
      if (IsFirstPromptOfName(prompts, i)) m_rows.push_back({prompts[i]->promptName, "123", false});
      // The button belongs to the row of the image's own name.
      if (prompts[i]->kind == kindImage)
        for (Row& row : m_rows)
          if (row.name == prompts[i]->promptName) row.image = true;
    }
  }
  const int32_t cells = Cells();
  if (cells > 0) {
    // m_sequence is a label number and m_current a group index: label 5 with start 1 and 3 copies
    // gives 1 + 4 / 3 = 2, the group of labels 4 to 6.
    const int32_t start = StartOf();
    // A label asked for itself with identical copies stands for its whole group of copies.
    m_current = m_perLabel ? start + (m_sequence - start) / GetCopies() : start;
  }
  UpdatePrintStatus();
  if (m_perLabel) {
    m_hidden[kUseDataForAll] = true;
    m_hidden[kPrevLabel] = true;
    m_okCaption = LoadProgramString(373);
    m_title = LoadProgramString(374);
  } else {
    m_okCaption = LoadProgramString(375);
  }
  int32_t first = 1, last = 1;
  GetLabelRange(&first, &last);
  // Opening on the last index already needs the closing caption; for a single label the comparison
  // holds by construction.
  if (m_current == (m_perLabel ? m_current : LastIndex(first, last))) m_okCaption = LoadProgramString(373);
  m_focusGrid = true;
  m_repaint = true;
}

void PromptTimeDlg::UpdatePrintStatus() {
  const int32_t cells = Cells();
  if (!m_view || cells <= 0) return;
  const int32_t s = m_view->JobLabel().printOptions.startPosition;
  const int32_t copies = GetCopies();
  // Both numbers are 1-based and s - 1 cells are skipped, hence the - 2. Label 5 with s = 3 and 6
  // cells gives 6 / 6 + 1 = page 2, position 1.
  m_page = (m_current + s - 2) / cells + 1;
  m_position = (m_current + s - 2) % cells + 1;
  int32_t first = 1, last = 1;
  GetLabelRange(&first, &last);
  // Turns the group index back into label numbers: index 2 with first 1 and 3 copies covers 4 to
  // 6. The last group may be short, so its end is capped at last.
  const int32_t from = (m_current - first) * copies + first;
  const int32_t to = std::min(from + copies - 1, last);
  const int32_t fromPage = (from + s - 2) / cells + 1, fromPosition = (from + s - 2) % cells + 1;
  const int32_t minPage = m_info ? m_info->minPage : 1, maxPage = m_info ? m_info->maxPage : 1;
  m_texts[kPageInfo] = FormatNumbers(648, {minPage, maxPage});
  m_texts[kLabelInfo] = FormatNumbers(649, {first, last});
  // With copies, m_page and m_position come from the group index, not a label number, so the texts
  // use the group's first label instead.
  const int32_t page = copies == 1 ? m_page : fromPage;
  m_texts[kCurrentPageHidden] = m_texts[kCurrentPage] = FormatNumbers(651, {page});
  m_texts[kCurrentLabel] = copies == 1 ? FormatNumbers(650, {m_current}) : FormatNumbers(654, {from, to});
  m_texts[kPosition] = FormatNumbers(652, {copies == 1 ? m_position : fromPosition});
  m_texts[kHeading] = copies == 1 ? FormatNumbers(653, {m_current}) : FormatNumbers(655, {from, to});
}

std::string PromptTimeDlg::Text(int32_t control) const {
  auto it = m_texts.find(control);
  return it == m_texts.end() ? std::string() : it->second;
}

bool PromptTimeDlg::IsShown(int32_t control) const {
  // These three stay hidden whatever m_hidden says; a control without an entry there is shown.
  if (control == kCurrentPageHidden || control == kPicture || control == kStop) return false;
  auto it = m_hidden.find(control);
  return it == m_hidden.end() || !it->second;
}

int32_t PromptTimeDlg::PictureCell() const {
  const int32_t cells = Cells();
  if (!m_view || cells <= 0) return 1;
  const int32_t copies = GetCopies();
  // Relies on UpdatePrintStatus having run for the current index. With copies the cell is worked
  // out afresh from the group's first label.
  if (copies == 1) return m_position;
  int32_t first = 1, last = 1;
  GetLabelRange(&first, &last);
  const int32_t from = (m_current - first) * copies + first;
  const int32_t s = m_view->JobLabel().printOptions.startPosition;
  return (from + s - 2) % cells + 1;
}

CLabelStockTemplate PromptTimeDlg::SheetTemplate() const {
  return m_view ? m_view->GetSheetTemplate() : CLabelStockTemplate();
}

LabelPrintOptions PromptTimeDlg::PictureOptions() const {
  // Works on a copy, so the job's own options keep their label count and start position.
  LabelPrintOptions options = m_view ? m_view->JobLabel().printOptions : LabelPrintOptions();
  options.numberOfLabels = 1;
  options.startPosition = PictureCell();
  return options;
}

void PromptTimeDlg::StoreAnswers(int32_t position, int32_t first) {
  if (!m_view) return;
  PromptAnswerStore& store = m_view->Job().promptAnswers;
  const int64_t k = int64_t(position) - first;
  // An existing set is updated by name, and its answers without a matching row survive. An index
  // just past the end appends a new set; one further out stores nothing, so sets have to be added
  // in order.
  if (k >= 0 && k < store.size()) {
    PromptAnswerSet set = store[k];
    for (const Row& row : m_rows)
      for (auto& answer : set)
        if (answer.first == row.name) answer.second = row.value;
    store.Replace(k, std::move(set));
  } else if (k == store.size()) {
    PromptAnswerSet set;
    for (const Row& row : m_rows) set.emplace_back(row.name, row.value);
    store.push_back(std::move(set));
  }
}

void PromptTimeDlg::LoadAnswers(int32_t position, int32_t first) {
  if (!m_view) return;
  const PromptAnswerStore& store = m_view->Job().promptAnswers;
  const int64_t k = int64_t(position) - first;
  // Without a stored set the rows stay as they are, so the previous label's values become the
  // starting values for the next.
  if (k < 0 || k >= store.size()) return;
  const PromptAnswerSet& set = store[k];
  for (size_t i = 0; i < set.size() && i < m_rows.size(); ++i) {
    m_rows[i].name = set[i].first;
    m_rows[i].value = set[i].second;
  }
  m_repaint = true;
}

bool PromptTimeDlg::OnOK() {
  int32_t first = 1, last = 1;
  GetLabelRange(&first, &last);
  const int32_t lastIndex = LastIndex(first, last);
  if (m_useDataForAll) {
    // Ascending order matters: an append succeeds only at the end of the store, so each step makes
    // room for the next.
    for (int32_t p = m_current; p <= lastIndex; ++p) StoreAnswers(p, first);
    return true;
  }
  StoreAnswers(m_current, first);
  // Moves on even when the dialog ends, so Current() is then one past the index just answered.
  ++m_current;
  if (m_perLabel || m_current > lastIndex) return true;
  LoadAnswers(m_current, first);
  UpdatePrintStatus();
  m_repaint = true;
  if (m_current == lastIndex) m_okCaption = LoadProgramString(373);
  m_focusGrid = true;
  return false;
}

void PromptTimeDlg::OnPrevLabel() {
  if (m_perLabel) return;
  int32_t first = 1, last = 1;
  GetLabelRange(&first, &last);
  // Saves the edits before moving back. On the first index the move is clamped and the same
  // answers are loaded again.
  StoreAnswers(m_current, first);
  m_current = std::max(first, m_current - 1);
  LoadAnswers(m_current, first);
  UpdatePrintStatus();
  m_repaint = true;
  if (m_current < LastIndex(first, last)) m_okCaption = LoadProgramString(375);
  m_focusGrid = true;
}

void PromptTimeDlg::OnUseDataForAll(bool checked) {
  // Changes the flag and caption here; the answers are copied to the remaining labels when OnOK
  // runs.
  m_useDataForAll = checked;
  if (checked) {
    m_okCaption = LoadProgramString(373);
  } else if (m_view) {
    int32_t first = 1, last = 1;
    GetLabelRange(&first, &last);
    m_okCaption = LoadProgramString(m_current < LastIndex(first, last) ? 375 : 373);
  }
}

bool PromptTimeDlg::OnCancel() {
  const std::string text = LoadProgramString(181), title = LoadProgramString(180);
  const unsigned style = MB_YESNO | MB_ICONQUESTION;
  const int answer = m_view ? m_view->ShowMessage(text, title, style, 1) : ShowUserMessage(text, title, style);
  return answer == IDYES;
}

}  // namespace zt
