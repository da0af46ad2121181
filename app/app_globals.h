// The program-wide state that every subsystem shares and nobody else owns, and the shared folder and text
// helpers. One instance at most, created on first use; only the main thread touches it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zt {

class CSplashThread;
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
};

// The program folder (native path, no trailing separator); the install folder is the same folder.
std::string GetProgramFolder();
std::string GetInstallFolder();
// The text before the path's last separator ("\" or "/"); empty when there is none.
std::string ExtractFolderPath(std::string_view path);

// The code page of a text object's character-set index; 0 (the system's code page) for unknown indexes.
int CodePageFromCharsetIndex(int index);

// The text in a code page as wide characters with the terminating zero, in a buffer that the caller owns.
// Returns 0 with the buffer and the count of wide characters (zero included); for a null text a null
// buffer and 0; when the conversion fails a null buffer, the count unchanged and the error as an HRESULT.
int32_t AnsiToWideCoTaskMem(const char* text, std::unique_ptr<char16_t[]>& wide, int codePage, int& count);

}  // namespace zt
