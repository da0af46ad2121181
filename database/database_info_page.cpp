/*
 * Fills the texts of a read-only summary page from a connection record, taking the type name and
 * value label from a table indexed by the record's kind.
 */
#include "database/database_info_page.h"

namespace zt {

void DatabaseInfoPS::OnInitDialog() {
  if (!m_source) return;
  const CConnectionRecord& c = *m_source;
  struct Row {
    const char* type;
    const char* label;
  };
  // The position of a row is the kind it describes, so rows must stay in kind order and match the
  // range test of 0 to 11 below. Kind 2, for example, gives Excel with a file path.
  static const Row kRows[] = {
      {"Sample Database", "Description"},
      {"Access", "File Path"},
      {"Excel", "File Path"},
      {"Text File", "File Path"},
      {"dBase File", "File Path"},
      {"Visual FoxPro", "File Path"},
      {"DSN File (*.dsn)", "File Path"},
      {"Data Source Name", "Description"},
      {"OLE DB DataLink File (*.udl)", "File Path"},
      {"Connection String", "Description"},
      {"Oracle Service Name", "Service Name"},
      // an Excel workbook read through its own route is still a file
      {"Excel", "File Path"},
  };
  if (c.kind >= 0 && c.kind <= 11) {
    m_typeText = kRows[c.kind].type;
    m_valueLabel = kRows[c.kind].label;
    switch (c.kind) {
      case 0:
        m_valueText = "Sample.mdb";
        break;
      case 7:
        // A data source without a name shows its connection text instead.
        m_valueText = c.dataSourceName.empty() ? c.connectionText : c.dataSourceName;
        break;
      case 9:
        m_valueText = c.connectionText;
        break;
      default:
        m_valueText = c.filePath;
        break;
    }
  } else {
    // A kind outside the table must not index it; the page then shows no value, but still the
    // table name.
    m_typeText = "Unknown";
    m_valueLabel = "Description";
    m_valueText.clear();
  }
  m_tableText = m_table;
}

}  // namespace zt
