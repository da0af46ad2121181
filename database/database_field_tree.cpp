/*
 * Turns a database link into tree items and reads the link's field lists again from its source.
 * Both functions rest on two parallel lists: position k of the record's field names belongs to the
 * table at position k of the link's field tables. RefreshLinkFields rebuilds that pairing, and
 * AddLinkItems reads it to place fields under their tables.
 */
#include "database/database_field_tree.h"

#include "database/connection_description.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_errors.h"
#include "platform/database/ado_recordset.h"

namespace zt {

IFieldTreeBuilder::Item AddLinkItems(IFieldTreeBuilder& tree, IFieldTreeBuilder::Item parent, const CDatabaseLink& link,
                                     int32_t linkIndex, int32_t connectionData) {
  const CConnectionRecord& record = link.record;
  IFieldTreeBuilder::Item connection = tree.AddChild(parent, DescribeConnection(DescribedPathOf(record), record.kind),
                                                     kFieldTreeGroupImage, connectionData);
  // Fields carry their table only while the two lists are kept together.
  const bool tablesKnown = link.fieldTableList.size() >= link.tableList.size();
  for (const std::string& table : link.tableList) {
    IFieldTreeBuilder::Item tableItem = tree.AddChild(connection, table, kFieldTreeGroupImage, 0);
    for (size_t k = 0; k < record.fieldNames.size(); ++k) {
      // Field k can lie beyond the end of the table list even when tablesKnown holds. Such a field
      // has no table and is left out: three names with the tables A and B place two fields.
      const std::string fieldTable = tablesKnown && k < link.fieldTableList.size() ? link.fieldTableList[k] : "";
      if (fieldTable == table)
        tree.AddChild(tableItem, record.fieldNames[k], kFieldTreeFieldImage,
                      FieldItemData(linkIndex, static_cast<int32_t>(k)));
    }
  }
  return connection;
}

void RefreshLinkFields(CDatabaseLink& link) {
  CConnectionRecord& record = link.record;
  record.fieldNames.clear();
  link.fieldTableList.clear();
  QuietDatabaseErrors quiet;
  std::string password = record.userPassword;
  // A password kept in the record wins; FindPassword is asked when the record holds none.
  if (password.empty()) password = record.FindPassword().value_or("");
  CAdoDatabase database;
  if (!database.Open(record.connectionString, record.userId, password)) return;
  for (const std::string& table : link.tableList) {
    CAdoRecordset recordset(&database);
    recordset.SetFieldsOnly();
    if (!recordset.Open(table, 2)) continue;
    const long count = recordset.GetFieldCount();
    for (long i = 0; i < count; ++i) {
      CAdoFieldInfo info;
      // A field that can't be read is skipped before either push, so the two lists keep the same
      // length.
      if (!recordset.GetFieldInfoByIndex(static_cast<int>(i), &info)) continue;
      record.fieldNames.push_back(info.name);
      link.fieldTableList.push_back(table);
    }
    recordset.Close();
  }
  database.Close();
}

}  // namespace zt
