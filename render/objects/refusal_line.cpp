#include "render/objects/refusal_line.h"

#include <algorithm>

#include "platform/core/field_tokens.h"
#include "model/label_object.h"
#include "platform/core/text.h"
#include "render/variables/database_source.h"

namespace zt {

std::vector<std::string> SourceFields(const CLabelObject& object) {
  const CConnectionRecord& c = object.connection;
  const bool text = object.kind == kindText;
  if (!text && c.fieldTextInUse != 1) return c.fieldName.empty() ? std::vector<std::string>{} : std::vector{c.fieldName};
  const std::string& tokens = text ? object.text : c.fieldText;
  std::vector<std::string> fields;
  for (FieldToken& token : FieldTokens(tokens, text && IsRichTextSource(tokens)))
    if (!token.name.empty() && std::find(fields.begin(), fields.end(), token.name) == fields.end())
      fields.push_back(std::move(token.name));
  return fields;
}

std::string RefusalSource(const CLabelObject& object, int32_t copyGroup, int32_t labelIndex,
                          const std::vector<std::string>& fields) {
  if (object.dataSource == sourceDatabase) {
    std::string where = RecordOrLabelLine(object, copyGroup, labelIndex);
    for (size_t i = 0; i < fields.size(); ++i)
      where += (i == 0 ? (fields.size() == 1 ? ", field \"" : ", fields \"") : ", \"") + fields[i] + "\"";
    return where;
  }
  std::string where = Format("Label %d", static_cast<int>(labelIndex));
  if (object.dataSource == sourcePrompt && !object.promptName.empty()) where += ", prompt \"" + object.promptName + "\"";
  return where;
}

std::string RefusalLine(const std::string& source, std::string why) {
  if (!why.empty() && why.back() == '.') why.pop_back();
  return source + ": " + why + "; the label is not printed.";
}

}  // namespace zt
