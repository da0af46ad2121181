// The authentication page: the login of a label object's source, and the login completed into Oracle and
// file data source connection strings when the page is left. No wizard shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/text_schema_pages.h"

namespace zt {

class CLabelObject;

enum DatabaseAuthControl : int32_t {
  kIdcAuthUserId = 1213,
  kIdcAuthPassword = 1100,
  kIdcAuthReadOnly = 1212,
  kIdcAuthViewData = 1089,
};

class CDatabseAuthPS : public SchemaControls {
 public:
  // fontNames (may be null) goes on to the data viewer.
  int SetObject(CLabelObject* object, const std::vector<std::string>* fontNames);
  int SaveFields();

  void OnInitDialog();
  void OnSetActive();
  void OnOK() { SaveFields(); }
  // The page never keeps the user on it.
  bool OnKillActive();
  void OnViewData();

 private:
  CLabelObject* m_object = nullptr;
  const std::vector<std::string>* m_fontNames = nullptr;
};

}  // namespace zt
