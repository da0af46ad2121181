/*
 * Creates, hands out and destroys the one CAppGlobals, which in turn makes the stock database
 * holder on demand and registers it as the current one. Nothing here locks.
 */
#include "app/app_globals.h"

#include <algorithm>

#include "model/label_object.h"
#include "platform/core/program_folder.h"
#include "stock/stock_database.h"

namespace zt {
namespace {
CAppGlobals* g_instance = nullptr;
}

CAppGlobals::CAppGlobals() = default;
CAppGlobals::~CAppGlobals() {
  ClearClipboard();
  if (m_stockDatabase) {
    // The current holder is unset before its deletion, so the stock commands are not left with a
    // dangling pointer; a different holder installed since then stays.
    if (GetCurrentStockDatabase() == m_stockDatabase.get()) SetCurrentStockDatabase(nullptr);
    m_stockDatabase.reset();
  }
}

CStockDatabase* CAppGlobals::GetStockDatabase() {
  if (!m_stockDatabase) {
    m_stockDatabase = std::make_unique<CStockDatabase>();
    SetCurrentStockDatabase(m_stockDatabase.get());
  }
  return m_stockDatabase.get();
}

CAppGlobals* CAppGlobals::GetInstance() {
  if (!g_instance) g_instance = new CAppGlobals();
  return g_instance;
}

CAppGlobals* CAppGlobals::PeekInstance() { return g_instance; }

// Harmless without an instance, and a later GetInstance starts again from the defaults.
void CAppGlobals::DestroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

int CAppGlobals::SetNewDocumentDefaults(int a, int b, int c) {
  m_newDocumentDefaults[0] = a;
  m_newDocumentDefaults[1] = b;
  m_newDocumentDefaults[2] = c;
  return 0;
}

int CAppGlobals::GetNewDocumentDefaults(int& a, int& b, int& c) const {
  a = m_newDocumentDefaults[0];
  b = m_newDocumentDefaults[1];
  c = m_newDocumentDefaults[2];
  return 0;
}

std::string GetProgramFolder() { return ProgramFolder(); }

std::string GetInstallFolder() { return ProgramFolder(); }

std::string ExtractFolderPath(std::string_view path) {
  // A separator at the very start also gives an empty result: "/a.lbx" yields "", just as "a.lbx"
  // does.
  size_t last = path.find_last_of("\\/");
  if (last == std::string_view::npos) return {};
  return std::string(path.substr(0, last));
}

}  // namespace zt
