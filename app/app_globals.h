// The program-wide state that every subsystem shares and nobody else owns, and the shared folder and text
// helpers. One instance at most, created on first use; only the main thread touches it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/object_clipboard.h"
#include "platform/core/code_pages.h"

namespace zt {

class CSplashThread;
class CStockDatabase;
class CToolboxView;

class CAppGlobals {
 public:
  static CAppGlobals* GetInstance();
  static void DestroyInstance();
  // The instance if there is one, without creating it.
  static CAppGlobals* PeekInstance();

  CAppGlobals(const CAppGlobals&) = delete;
  CAppGlobals& operator=(const CAppGlobals&) = delete;

  // The splash screen and the toolbox view belong to the window shell; the singleton only points at them.
  void SetSplashThread(CSplashThread* thread) { m_pSplashThread = thread; }
  CSplashThread* GetSplashThread() const { return m_pSplashThread; }
  void SetToolboxView(CToolboxView* view) { m_pToolboxView = view; }
  CToolboxView* GetToolboxView() const { return m_pToolboxView; }

  void SetStarted(int started) { m_bStarted = started; }
  int IsStarted() const { return m_bStarted; }

  int SetNewDocumentDefaults(int a, int b, int c);
  int GetNewDocumentDefaults(int& a, int& b, int& c) const;

  // MeasureUnit: 0 inch, 1 millimetre, 2 centimetre.
  void SetUnits(int unit) { m_nUnits = unit; }
  int GetUnits() const { return m_nUnits; }

  // The clipboard changes hands whole: setting it frees the previous copies; null empties it.
  void SetClipboard(std::unique_ptr<LabelObjectArray> objects) { m_clipboard.Set(std::move(objects)); }
  LabelObjectArray* GetClipboard() const { return m_clipboard.Get(); }
  void ClearClipboard() { m_clipboard.Clear(); }
  ObjectClipboard& Clipboard() { return m_clipboard; }

  // The label-stock database holder, made on the first request and installed for the stock commands;
  // closed and deleted with the singleton.
  CStockDatabase* GetStockDatabase();

  void SetDocumentPoolReady(int ready) { m_bPoolReady = ready; }
  int IsDocumentPoolReady() const { return m_bPoolReady; }
  void SetDocumentPoolFilling(int filling) { m_bPoolFilling = filling; }
  int IsDocumentPoolFilling() const { return m_bPoolFilling; }

 private:
  CAppGlobals();
  ~CAppGlobals();

  CSplashThread* m_pSplashThread = nullptr;
  int m_bStarted = 0;
  // Not set until the first new document chose a stock; zero until then rather than undefined.
  int m_newDocumentDefaults[3] = {0, 0, 0};
  int m_nUnits = 0;
  int m_bPoolReady = 0;
  int m_bPoolFilling = 0;
  CToolboxView* m_pToolboxView = nullptr;
  ObjectClipboard m_clipboard;
  std::unique_ptr<CStockDatabase> m_stockDatabase;
};

// The program folder (native path, no trailing separator); the install folder is the same folder.
std::string GetProgramFolder();
std::string GetInstallFolder();
// The text before the path's last separator ("\" or "/"); empty when there is none.
std::string ExtractFolderPath(std::string_view path);

}  // namespace zt
