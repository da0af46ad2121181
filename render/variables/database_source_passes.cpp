// The value of a Database object for one label: pass 0 reads the label's record, pass 2 asks a query that
// names other fields of the label again with their values.
#include <string>

#include "database/source_failure.h"
#include "model/label_object.h"
#include "model/label_view_services.h"
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/ado_recordset.h"
#include "render/variables/database_source.h"
#include "render/variables/label_evaluation.h"
#include "render/variables/text_functions.h"

namespace zt {

namespace {

bool IsFlaggedDatabaseField(const CLabelObject& object) {
  return object.dataSource == sourceDatabase && object.databaseOption != 0 && object.connection.recordSource == 1;
}

// A text object's text with field tokens: the plain text in a plain form, the rich-text body in the rich one.
const std::string& TextSource(const CLabelObject& object) {
  return GetTextForm(object) == TextForm::rich ? object.text : object.plainText;
}

}  // namespace

int32_t CLabelObject::EvaluateDatabaseField(int32_t copyGroup, int32_t labelNumber) {
  oversizedField.clear();
  binaryField.clear();
  sourceReadFailure.clear();
  const bool isText = kind == kindText;
  const bool international = isText && IsInternationalText(*this);
  const bool keepsWide = isText && (unicodeValues != 0 || international);
  std::string v = isText ? text : "0";
  std::u16string wide = u"0";
  if (isText) connection.fieldTextInUse = 1;

  // A flagged field has no value before the label's other fields are known: pass 2 gives it one.
  if (!IsFlaggedDatabaseField(*this)) {
    if (connection.fieldTextInUse == 0) {
      if (!connection.fieldName.empty() && MoveToLabelRecord(*this, copyGroup, labelNumber)) {
        v = ReadFieldValue(*this, connection.fieldName);
        PublishValue(*this, v);
      }
    } else if (isText || ((kind == kindBarcode || kind == kindImage) && !connection.fieldText.empty())) {
      const std::string& source = !isText ? connection.fieldText : international ? plainText : TextSource(*this);
      v = source;
      if (keepsWide) wide = Utf8ToUtf16(source);
      if (MoveToLabelRecord(*this, copyGroup, labelNumber)) {
        QuietDatabaseErrors quiet;
        if (international) {
          wide = ReplaceFieldTokensWide(plainText, 0);
        } else if (isText) {
          v = ReplaceFieldTokens(source, 0);
          // The plain text is read again only for a field that others read it from: not at every label.
          if (Publishes(*this)) PublishValue(*this, ReplaceFieldTokens(plainText, 0));
          if (unicodeValues != 0 && GetTextForm(*this) != TextForm::rich) wide = ReplaceFieldTokensWide(plainText, 0);
        } else {
          v = ReplaceFieldTokens(connection.fieldText, 0);
          PublishValue(*this, v);
        }
      }
    }
  }

  if (recordset && recordset->IsOpen() && !recordset->GetReadFailure().empty())
    sourceReadFailure = SourceReadFailure(connection.connectionString,
                                          connection.recordSource == 1 ? std::string() : connection.tableName,
                                          recordset->GetReadFailure());
  if (kind == kindBarcode) v = ApplyTextFunctionRules(v, dbOption1, dbOption2, dbOption3, dbText1);
  SetEvaluatedText(v);
  if (keepsWide) SetEvaluatedTextW(wide);
  return 0;
}

int32_t CLabelObject::EvaluateFlaggedDatabaseField() {
  if (!IsFlaggedDatabaseField(*this)) return 0;
  const bool isText = kind == kindText;
  std::string v = text;
  std::u16string wide = u"0";
  const ParameterizedQuery query = SubstituteFieldReferences(connection.sqlText, printView);

  if (database && database->IsOpen() && recordset) {
    recordset->Close();
    if (recordset->OpenOnConnection(database->GetConnection(), query.sql, 1, query.values)) {
      QuietDatabaseErrors quiet;
      const bool found = recordset->GetRecordCount() > 0;
      if (found) recordset->MoveFirst();
      // Without a row every token of a known field becomes a space.
      const int32_t blank = found ? 0 : 1;
      if (isText) connection.fieldTextInUse = 1;
      if (connection.fieldTextInUse == 0) {
        v = found ? ReadFieldValue(*this, connection.fieldName) : std::string();
      } else if (isText) {
        v = ReplaceFieldTokens(TextSource(*this), blank);
        PublishValue(*this, ReplaceFieldTokens(plainText, blank));
        if (unicodeValues != 0 && GetTextForm(*this) != TextForm::rich) wide = ReplaceFieldTokensWide(plainText, blank);
      } else {
        v = ReplaceFieldTokens(connection.fieldText, blank);
        PublishValue(*this, v);
      }
    }
  }

  SetEvaluatedText(v);
  if (isText && unicodeValues != 0) SetEvaluatedTextW(wide);
  return 0;
}

}  // namespace zt
