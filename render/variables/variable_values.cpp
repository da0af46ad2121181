// The values that evaluation takes for one label: counters, prompt answers, pick-list entries, and how a
// value goes into a rich-text template.
#include <algorithm>
#include <string>

#include "model/label_object.h"
#include "model/label_view_services.h"
#include "platform/core/text.h"
#include "render/variables/label_evaluation.h"

namespace zt {

namespace {

constexpr std::string_view kPlaceholder = "<TextObject>";

int64_t CopiesOf(const LabelViewServices& view) { return std::max<int32_t>(view.IdenticalCopies(), 1); }

}  // namespace

std::string CLabelObject::FillRtfTemplate(const std::string& text, const std::string& rtfTemplate) {
  const std::string_view head = RtfTemplateHead(rtfTemplate);
  if (head.size() == rtfTemplate.size()) return rtfTemplate;
  return std::string(head) + text + rtfTemplate.substr(head.size() + kPlaceholder.size());
}

std::string_view CLabelObject::RtfTemplateHead(std::string_view rtfTemplate) {
  return rtfTemplate.substr(0, std::min(rtfTemplate.find(kPlaceholder), rtfTemplate.size()));
}

std::string CLabelObject::GetCounterText(int32_t copyGroup) { return PadCounterText(GetCounterValueText(copyGroup)); }

std::string CLabelObject::GetPromptValue(int32_t /*copyGroup*/, int32_t labelNumber) const {
  if (!printView) return "0";
  // Identical copies share the answers of their label.
  const int64_t index =
      (static_cast<int64_t>(labelNumber) - printView->PromptAnswersFirstLabel()) / CopiesOf(*printView);
  const PromptAnswers* answers = index < 0 ? nullptr : printView->PromptAnswersAt(index);
  if (!answers) return "0";
  for (const auto& [name, answer] : *answers)
    if (name == promptName) return answer;
  return "0";
}

// fieldList holds the entries, tokenOption2 the selected entry (-1 none).
std::string CLabelObject::GetRotatingPickListItem(int32_t /*copyGroup*/, int32_t labelNumber) const {
  if (!printView || fieldList.empty()) return {};
  const auto entries = static_cast<int64_t>(fieldList.size());
  const int64_t start = tokenOption2 >= 0 && tokenOption2 < entries ? tokenOption2 : 0;
  const int64_t k = (static_cast<int64_t>(labelNumber) - 1) / CopiesOf(*printView) + start;
  if (k < 0) return {};
  return fieldList[static_cast<size_t>(k % entries)];
}

void CLabelObject::EscapeRtfText(std::string& text) const {
  if (kind != kindText || GetTextForm(*this) != TextForm::rich || unicodeValues != 0 || text.empty()) return;
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // RTF reads a line end in its text as nothing, which would join the lines' words: each becomes the rich
    // text's line break (CR LF as one).
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += GetTextFormLineBreak(TextForm::rich);
      continue;
    }
    // Letters beyond ASCII stand as themselves: the rich text is the program's text.
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  text = std::move(out);
}

void CLabelObject::SetEvaluatedText(const std::string& text) {
  // RFID objects keep theirs too: their drawing prints it.
  if (kind == kindText || kind == kindBarcode || kind == kindImage || kind == kindRfid) evalText = text;
}

void CLabelObject::SetEvaluatedTextW(const std::u16string& text) {
  if (kind == kindText) evalWideText = text;
}

}  // namespace zt
