// The pages that edit one text file's section of schema.ini: format, fields, number, currency, date and time,
// and the preview of the file as the text source reads it.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "database/dialog_controls.h"
#include "database/field_list_editor.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "platform/database/text_schema.h"

namespace zt {

enum TextSchemaControl : int32_t {
  kIdcSchemaFormat = 1222,
  kIdcSchemaOtherDelimiter = 1224,
  kIdcSchemaQualifier = 1054,
  kIdcSchemaOtherQualifier = 1100,
  kIdcSchemaCharset = 1055,
  kIdcSchemaHeader = 1223,
  kIdcSchemaRowsTerminated = 1232,
  kIdcSchemaInsert = 1089,
  kIdcSchemaDelete = 1090,
  kIdcSchemaMoveUp = 1295,
  kIdcSchemaMoveDown = 1092,
  kIdcSchemaNumberSymbol = 1226,
  kIdcSchemaNumberOther = 1225,
  kIdcSchemaDigits = 1227,
  kIdcSchemaLeadingZeros = 1228,
  kIdcSchemaSample = 1519,
  kIdcSchemaCurrencySymbol = 1229,
  kIdcSchemaCurrencyDecimal = 1054,
  kIdcSchemaCurrencyDecimalOther = 1225,
  kIdcSchemaCurrencyThousand = 1230,
  kIdcSchemaCurrencyThousandOther = 1231,
  kIdcSchemaCurrencyPositive = 1055,
  kIdcSchemaCurrencyNegative = 1056,
  kIdcSchemaDateList = 1053,
  kIdcSchemaDatePattern = 1099,
  kIdcSchemaDateCustomize = 1212,
};

// The item lists, in the order whose index the pages keep.
const std::vector<std::string>& TextFormatItems();
const std::vector<std::string>& TextQualifierItems();
const std::vector<std::string>& TextCharsetItems();
const std::vector<std::string>& NumberSymbolItems();
const std::vector<std::string>& CurrencyDecimalItems();
const std::vector<std::string>& CurrencyThousandItems();
const std::vector<std::string>& CurrencyPositiveItems();
const std::vector<std::string>& CurrencyNegativeItems();
// The 25 date and time patterns; "nn" is minutes, as schema.ini writes them.
const std::vector<std::string>& DatePatterns();
// A pattern as the date picker takes it: every "n" becomes "m".
std::string PickerPattern(const std::string& pattern);

// digits: the text of the digits edit (a negative value counts as 0).
std::string NumberSample(const std::string& digits, const std::string& decimalSymbol, bool leadingZeros);
std::string CurrencySample(const std::string& digits, const std::string& symbol, const std::string& decimalSymbol,
                           const std::string& thousandSymbol, int positiveFormat, int negativeFormat);

// The controls of a page: texts and states, and for the lists the selected item (-1 none).
class SchemaControls {
 public:
  DlgControl& Ctl(int32_t id) { return m_controls[id]; }
  int& Sel(int32_t id) {
    auto it = m_selection.find(id);
    return it != m_selection.end() ? it->second : m_selection.emplace(id, -1).first->second;
  }

 private:
  std::map<int32_t, DlgControl> m_controls;
  std::map<int32_t, int> m_selection;
};

// The format controls shared by the format page and the settings page's first tab; headerId differs.
void ShowTextFormat(SchemaControls& c, const TextFormatSchema& schema, int32_t headerId);
TextFormatSchema TextFormatFromControls(SchemaControls& c, int32_t headerId);
// A selection change of the format or qualifier list: the other edit shows only for Other.
void UpdateTextFormatEdits(SchemaControls& c);

class CSchemaPage : public SchemaControls {
 public:
  void SetFile(std::string folder, std::string fileName) {
    m_folder = std::move(folder);
    m_fileName = std::move(fileName);
  }
  const std::string& Folder() const { return m_folder; }
  const std::string& FileName() const { return m_fileName; }

 protected:
  std::string m_folder;
  std::string m_fileName;
};

class CSchemaTextFormat : public CSchemaPage {
 public:
  void OnInitDialog();
  void OnFormatChanged();
  void OnQualifierChanged() { UpdateTextFormatEdits(*this); }
  void WriteTextFormat();
  void OnOK() { WriteTextFormat(); }
  bool OnKillActive() {
    WriteTextFormat();
    return true;
  }
};

class CSchemaFields : public CSchemaPage {
 public:
  explicit CSchemaFields(bool defineFields = false) : m_fields(defineFields) {}
  FieldListEditor& Fields() { return m_fields; }
  const std::string& Title() const { return m_title; }
  // Whether OK and Cancel show (define-fields mode only).
  bool ShowsDialogButtons() const { return m_fields.DefineFields(); }

  void OnInitDialog();
  void OnSetActive() { m_fields.SetLoadedCount(m_fields.RowCount()); }
  bool OnKillActive() {
    m_fields.WriteFieldList(m_folder, m_fileName);
    return true;
  }
  void OnOK() { m_fields.WriteFieldList(m_folder, m_fileName); }

 private:
  FieldListEditor m_fields;
  std::string m_title = "Fields";
};

class CSchemaNumber : public CSchemaPage {
 public:
  void OnInitDialog();
  void OnSymbolChanged();
  void UpdateSample();
  void WriteNumberFormat();
  void OnOK() { WriteNumberFormat(); }
  bool OnKillActive() {
    WriteNumberFormat();
    return true;
  }
};

class CSchemaCurrency : public CSchemaPage {
 public:
  void OnInitDialog();
  void OnDecimalChanged();
  void OnThousandChanged();
  void UpdateSample();
  void WriteCurrencyFormat();
  void OnOK() { WriteCurrencyFormat(); }
  bool OnKillActive() {
    WriteCurrencyFormat();
    return true;
  }

 private:
  bool m_busy = false;
};

class CSchemaDate : public CSchemaPage {
 public:
  // The list renders every pattern at this time (the current time unless a caller sets another).
  void SetSampleTime(std::chrono::local_seconds time) {
    m_time = time;
    m_timeSet = true;
  }
  void OnInitDialog();
  void OnFormatSelected(int index);
  void OnCustomize(bool checked);
  void OnPatternChanged(const std::string& pattern);
  void WriteDateFormat();
  void OnOK() { WriteDateFormat(); }
  bool OnKillActive() {
    WriteDateFormat();
    return true;
  }
  // The list items as the picker shows them, and the picker's format and text.
  const std::vector<std::string>& Items() const { return m_items; }
  const std::string& PickerFormat() const { return m_pickerFormat; }
  std::string PickerText() const;

 private:
  std::chrono::local_seconds m_time;
  bool m_timeSet = false;
  std::vector<std::string> m_items;
  std::string m_pickerFormat;
};

// The file's rows as the text source reads them; read-only.
class CSchemaPreview : public CSchemaPage {
 public:
  // False when the source or the table does not open (a message was shown); the recordset is then closed.
  bool OnSetActive();
  void OnKillActive();
  CAdoRecordset& Records() { return m_recordset; }
  const std::string& Caption() const { return m_caption; }

 private:
  CAdoDatabase m_database;
  CAdoRecordset m_recordset;
  std::string m_caption;
};

// Never shown; it only keeps the file it was given.
class CSchemaFormat : public CSchemaPage {};

}  // namespace zt
