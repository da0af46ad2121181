// Which records of a label's data source are printed: the record selection text ("1-3,5,7-9"), its reading,
// the selected-record list and the road without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/connection_record.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"

namespace zt {

class CSelectRecordsDlg {
 public:
  CSelectRecordsDlg() = default;
  CSelectRecordsDlg(const CSelectRecordsDlg&) = delete;
  CSelectRecordsDlg& operator=(const CSelectRecordsDlg&) = delete;

  // source: the owner's connection record (its login opens the connection); filterStatement: the view's
  // filter-and-sort statement, null without a view.
  int SetSource(const CConnectionRecord* source, const std::string& connectionString, const std::string& table,
                const std::string& selection, const std::string* filterStatement, int useFilterStatement);
  int OpenAndSelectRecords();
  int BuildSelectedRecordList();
  int CloseDatabase();

  // The road without a window, as printing takes it: false, with one line saying why, when the source does not
  // open or the text holds other than digits, commas, hyphens and blanks; then the job must not print.
  bool SelectWithoutWindow(std::string& error);

  void ParseSelection(const std::string& text);
  static std::string FormatRecordRanges(const std::vector<int32_t>& list);

  int32_t m_sourceKind = 0;
  int32_t m_recordCount = 1;
  int32_t m_partialSelection = 0;
  std::vector<int32_t> m_selectedRecords;
  std::string m_selectionText;
  int32_t m_useFilterStatement = 0;
  std::vector<int32_t> m_rangeStarts;
  std::vector<int32_t> m_rangeEnds;

 private:
  void ParseRangeList(const std::string& text);
  void ParseRangeItem(const std::string& item);
  int32_t ParseRecordNumber(const std::string& part, bool isEnd) const;
  void AddRange(int32_t start, int32_t end);

  const CConnectionRecord* m_source = nullptr;
  std::string m_connectionString;
  std::string m_table;
  const std::string* m_filterStatement = nullptr;
  CAdoDatabase m_database;
  CAdoRecordset m_recordset;
  int32_t m_recordOne = 0;
  std::string m_openError;  // the line of a source whose password is missing
};

}  // namespace zt
