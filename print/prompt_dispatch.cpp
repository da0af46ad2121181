// The view's side of print-time prompts: which way a job gets its prompt values, and the per-label prompt.
#include <algorithm>
#include <filesystem>

#include "model/label_object.h"
#include "model/label_types.h"
#include "platform/core/program_folder.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/document.h"
#include "platform/framework/view.h"
#include "platform/printing/print_info.h"
#include "print/print_job_request.h"
#include "print/print_job_view.h"
#include "print/prompt_answers.h"
#include "print/prompt_data_reader.h"
#include "print/prompt_time_dialog.h"
#include "resources/strings.h"

namespace zt {

namespace {

// The folders arrive by value and are moved into the options, so each caller hands over its own
// list. Options not set here, such as quiet, keep their defaults until a caller changes them.
PromptDataOptions DataOptionsOf(const PrintJobOptions& job, std::vector<std::string> imageFolders) {
  PromptDataOptions options;
  options.separator = job.promptSeparator;
  options.enclose = job.promptEnclose;
  options.dropFileEnclose = job.dropFileEnclose;
  options.newLabelKeyword = job.newLabelKeyword;
  options.quantityKeyword = job.quantityKeyword;
  options.quantityLineKeyword = job.quantityLineKeyword;
  options.imageFolders = std::move(imageFolders);
  options.dropFileDataInAnsiCodePage = job.promptDataInAnsiCodePage;
  return options;
}

// "the prompt \"Lot\"", "the prompts \"Lot\" and \"Code\"": each name once, in the order of the objects.
std::string PromptNamesOf(const LabelState& label) {
  std::vector<std::string> names;
  // Pointers in the list can be null and are skipped. Children of a group are not visited, so a
  // prompt inside a group is not named.
  for (const auto& object : label.objects)
    if (object && object->dataSource == sourcePrompt &&
        std::find(names.begin(), names.end(), object->promptName) == names.end())
      names.push_back(object->promptName);
  std::string said = names.size() == 1 ? "the prompt " : "the prompts ";
  // For the names A, B and C, the first gets no separator, the second a comma and the last " and
  // ", giving: the prompts "A", "B" and "C".
  for (size_t i = 0; i < names.size(); ++i)
    said += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + ("\"" + names[i] + "\"");
  return said;
}

bool HasImagePrompt(const LabelState& label) {
  for (const auto& object : label.objects)
    if (object && object->kind == kindImage && object->dataSource == sourcePrompt) return true;
  return false;
}

}  // namespace

// The Images folder under the program folder comes first, then the folder of the open document.
// The cast finds out whether this job view is also a CView; without one, or with a document that
// has no path yet, only the Images folder is returned.
std::vector<std::string> PrintJobView::PromptImageFolders() const {
  std::vector<std::string> folders{ProgramFolderPath("\\Images")};
  const auto* view = dynamic_cast<const CView*>(this);
  if (view && view->GetDocument() && !view->GetDocument()->GetPathName().empty())
    folders.push_back(std::filesystem::path(view->GetDocument()->GetPathName()).parent_path().string());
  return folders;
}

// The pointer acts as a flag here: null means the answers come from a prompt file, and the list
// stays empty. The text it points to is not read.
std::vector<std::string> PrintJobView::ImageFoldersFor(const std::string* dropFileData) const {
  // Only outside data is checked; looking the program folder up would create it.
  return dropFileData && HasImagePrompt(JobLabel()) ? PromptImageFolders() : std::vector<std::string>{};
}

// A trial read that counts the answer sets of the job's prompt data. It fills a local store, so
// the job's answers and m_repeatCount stay as they are. A job without prompt data, a label without
// top-level prompts and a read that returns 0 or less all count as 0.
int64_t PrintJobView::PromptDataAnswerSets() {
  const PrintJobOptions& job = m_job.request;
  if (!job.answersFromData || CountTopLevelPrompts(JobLabel()) == 0) return 0;
  const std::string* data = job.promptData ? &*job.promptData : nullptr;
  PromptDataOptions options = DataOptionsOf(job, ImageFoldersFor(data));
  options.quiet = true;
  PromptDataReader reader(JobLabel().objects, options);
  PromptAnswerStore store;
  return reader.LoadPromptAnswers(job.promptFile, data, &store) > 0 ? store.size() : 0;
}

// With two stored sets, index 5 of a job that takes its answers from data yields the set at index
// 1. The pointer then leads into the job's own store, so it must not be kept across
// ClearPromptValues or another load.
const PromptAnswers* PrintJobView::PromptAnswersAt(int64_t index) const {
  const PromptAnswerStore& store = m_job.promptAnswers;
  // Labels that a job asks for beyond the answers of its prompt data print its last answers, not "0".
  if (m_job.request.answersFromData && !store.empty() && index >= store.size()) return &store[store.size() - 1];
  return store.Find(index);
}

int32_t PrintJobView::ClearPromptValues() {
  m_job.promptAnswers.clear();
  m_job.promptAnswersInAnsiCodePage = false;
  return 0;
}

int32_t PrintJobView::ApplyPromptDataLine(const std::string& line, PromptAnswerSet* set,
                                          const std::string* dropFileData) {
  // The reader lives for this one line, so whatever has to last from line to line must be in the
  // caller's set. The text parsed is line; dropFileData only tells where it came from.
  PromptDataReader reader(JobLabel().objects, DataOptionsOf(m_job.request, ImageFoldersFor(dropFileData)));
  const int32_t result = reader.ApplyPromptDataLine(line, set, dropFileData != nullptr);
  // Only result 2 brings a new repeat count. After any other result the count from an earlier line
  // still holds.
  if (result == 2) m_repeatCount = reader.RepeatCount();
  return result;
}

int32_t PrintJobView::LoadPromptAnswers(const std::string& path, const std::string* dropFileData,
                                        std::string* readError) {
  PromptDataReader reader(JobLabel().objects, DataOptionsOf(m_job.request, ImageFoldersFor(dropFileData)));
  const int32_t result = reader.LoadPromptAnswers(path, dropFileData, &m_job.promptAnswers);
  // Unlike ApplyPromptDataLine, this takes over the repeat count and the code page flag whatever
  // the result is, so a caller has to check the result and readError before relying on them.
  m_repeatCount = reader.RepeatCount();
  m_job.promptAnswersInAnsiCodePage = reader.AnswersInAnsiCodePage();
  if (readError) *readError = reader.ReadError();
  return result;
}

// Settles where the prompt values come from before printing: 0 lets the job go on, 1 stops it. The
// per-label state is reset first, so that an early return leaves nothing behind from the job
// before.
int32_t PrintJobView::PreparePromptValues(CPrintInfo& info) {
  LabelState& label = JobLabel();
  const int32_t prompts = CountTopLevelPrompts(label);
  m_job.perLabelPrompt = 0;
  m_job.promptMinPage = m_job.promptMaxPage = 1;
  const PrintJobOptions& job = m_job.request;
  if (job.answersFromData) {
    // Returning before the clear keeps the answers already held and leaves the prompt file
    // unopened, so a missing file does not stop a label that has no prompts.
    if (prompts == 0) return 0;
    ClearPromptValues();
    std::string readError;
    const int32_t read =
        LoadPromptAnswers(job.promptFile, job.promptData ? &*job.promptData : nullptr, &readError);
    // A job asked to fill its prompts from a file prints nothing when the file, or a line of it, cannot be read.
    if (!readError.empty()) {
      ClearPromptValues();
      m_jobError = (job.promptData ? std::string("The drop file's data") : "The prompt file \"" + job.promptFile + "\"") +
                   " cannot be read: " + readError + ".";
      return 1;
    }
    // Tested after readError, so a read failure is reported as such and not as too large a
    // quantity.
    if (read < 0) {
      ClearPromptValues();
      m_jobError = (job.promptData ? std::string("The quantities of the drop file's data")
                                   : "The quantities of the prompt file \"" + job.promptFile + "\"") +
                   " add up to more than " + std::to_string(kMaxPromptAnswerSets) + " labels, more than a job prints.";
      return 1;
    }
    // The answers are complete at this point, so the preference for asking label by label is
    // switched off and no dialog opens.
    label.printPreference = 0;
    m_job.perLabelPrompt = 0;
    return 0;
  }
  if (prompts == 0) return 0;
  // Nobody can answer a job without a display: labels of values nobody gave would print, as if they were asked.
  if (!DialogRegistry().Has<PromptTimeDlg>()) {
    m_jobError = "The label asks for " + PromptNamesOf(label) +
                 " at print time, and no one is here to answer: give the answers in a prompt file, "
                 "-PROMPTFILE=FILE.";
    return 1;
  }
  // Asking label by label needs a page of one cell. A sheet of 3 columns and 10 rows has 30, so
  // its preference falls back to 0 and all labels are asked for up front.
  const int32_t cells = label.stock.NumberOfColumns * label.stock.NumberOfRows;
  if (cells != 1 && label.printPreference == 1) {
    ShowMessage(LoadProgramString(163), LoadProgramString(130), MB_ICONEXCLAMATION);
    label.printPreference = 0;
    MarkLabelModified();
  }
  ClearPromptValues();
  if (label.printPreference == 0) {
    // One dialog run collects the answers of the whole job before printing starts. A dialog that
    // ends without acceptance stops the job.
    PromptTimeDlg dlg;
    dlg.Attach(this, &info);
    dlg.m_reverseOrder = m_job.reverseOrder;
    return RunDialog(dlg) ? 0 : 1;
  }
  // Nothing is asked yet. The page range is saved because PromptOneLabel runs later, without this
  // info, and builds its own from these two values.
  m_job.perLabelPrompt = 1;
  m_job.promptMinPage = info.minPage;
  m_job.promptMaxPage = info.maxPage;
  return 0;
}

// Returns true when the label needs no question or its dialog was accepted, and false when the
// dialog was not.
bool PrintJobView::PromptOneLabel(int32_t sequence) {
  // The lower bound of 1 keeps the remainder below from dividing by zero.
  const int32_t copies = std::max(1, JobLabel().printOptions.repeatCount);
  // Widened to 64 bits so that the subtraction cannot overflow. With 2 copies and a first number
  // of 1, labels 1 and 3 have offsets 0 and 2 and are asked for; labels 2 and 4 have offsets 1 and
  // 3 and are not.
  const int64_t offset = int64_t(sequence) - m_job.firstSequenceNumber;
  // Identical copies share one answer set: the first copy of a label asks for all of them.
  if (offset < 0 || offset % copies != 0) return true;
  CPrintInfo info;
  info.minPage = m_job.promptMinPage;
  info.maxPage = m_job.promptMaxPage;
  PromptTimeDlg dlg;
  dlg.Attach(this, &info);
  dlg.m_perLabel = 1;
  dlg.m_sequence = sequence;
  dlg.m_reverseOrder = m_job.reverseOrder;
  return RunDialog(dlg);
}

}  // namespace zt
