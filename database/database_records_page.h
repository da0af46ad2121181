// The record source page of the database set-up wizard: one table of the source, a query (with label variables
// filled per label), or in multi-table mode the tables of a database link.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/text_schema_pages.h"
#include "model/database_link.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"

namespace zt {

class CLabelObject;

enum DatabaseRecordsControl : int32_t {
  kIdcDrGroup = 1355,
  kIdcDrFromTable = 1181,
  kIdcDrFromQuery = 1182,
  kIdcDrTableList = 1214,
  kIdcDrSqlText = 1215,
  kIdcDrInsertVariable = 1089,
  kIdcDrReadOnly = 1212,
  kIdcDrViewData = 1090,
  kIdcDrSelectRow = 1332,
  kIdcDrAdd = 1235,
  kIdcDrAddAll = 1352,
  kIdcDrRemove = 1351,
  kIdcDrRemoveAll = 1238,
  kIdcDrAvailable = 1353,
  kIdcDrToUse = 1354,
};

// Answers the name of the label variable the user picked; false when cancelled.
using VariableChooser = std::function<bool(std::string& name)>;

// Texts and states of the plain controls are in Ctl(id) (the SQL text in Ctl(kIdcDrSqlText).text), the table
// list's selection in Sel(kIdcDrTableList).
class CDatabaseRecordsPS : public SchemaControls {
 public:
  // One entry of "Tables Available" or "Tables To Use".
  struct ListEntry {
    std::string text;
    bool selected = false;
  };

  CDatabaseRecordsPS() = default;
  CDatabaseRecordsPS(const CDatabaseRecordsPS&) = delete;
  CDatabaseRecordsPS& operator=(const CDatabaseRecordsPS&) = delete;

  // chooseVariable stands for the view: it runs the variables dialog over the view's other objects. Without one
  // Insert Field Variable stays disabled.
  int SetObject(CLabelObject* object, const std::string& otherText, const std::string& presetTable,
                VariableChooser chooseVariable);

  void OnInitDialog();
  // False when the source did not open (the layer has told the user): the sheet goes back to the first page.
  bool OnSetActive();
  void SaveToObject();
  bool OnKillActive() {
    SaveToObject();
    return true;
  }
  void OnOK() { SaveToObject(); }
  // Finish runs CheckTablesPresent and ValidateRecordSource first; false keeps the wizard open.
  bool OnWizardFinish();
  bool CheckTablesPresent();
  bool ValidateRecordSource();
  void OnClose();

  void OnFromTable();
  void OnFromQuery();
  void OnSelectRow();
  void OnInsertVariable();
  void OnViewData();
  void OnAdd();
  void OnAddAll();
  void OnRemove();
  void OnRemoveAll();

  const std::vector<std::string>& Tables() const { return m_tables; }
  std::vector<ListEntry>& Available() { return m_available; }
  std::vector<ListEntry>& ToUse() { return m_toUse; }
  // The SQL edit's selection, as character offsets; the window keeps it current.
  size_t m_sqlSelStart = 0;
  size_t m_sqlSelEnd = 0;
  // The window gives the SQL edit the focus when this turns true.
  bool m_focusSql = false;

  const CDatabaseLink& Link() const { return m_link; }
  bool IsConnectionOpen() const { return m_connection.IsOpen(); }

  int32_t m_multiTable = 0;
  int32_t m_noView = 0;
  // The installed faces, handed on to the data viewer (may be null).
  const std::vector<std::string>* m_fontNames = nullptr;

 private:
  void ReadFieldNames(const std::string& text, int mode, std::vector<std::string>& names,
                      std::vector<std::string>* tables = nullptr);
  static void MoveSelected(std::vector<ListEntry>& from, std::vector<ListEntry>& to);
  static void MoveAll(std::vector<ListEntry>& from, std::vector<ListEntry>& to);

  CAdoRecordset m_recordset;
  CAdoDatabase m_connection;
  CLabelObject* m_object = nullptr;
  std::string m_presetTable;
  std::string m_otherText;
  VariableChooser m_chooseVariable;
  CDatabaseLink m_link;
  bool m_initialising = false;
  std::vector<std::string> m_tables;  // sorted, as the drop-down list keeps them
  std::vector<ListEntry> m_available;
  std::vector<ListEntry> m_toUse;
};

}  // namespace zt
