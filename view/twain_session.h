// The scanning conversation of the Acquire Image dialog, over SANE: load the library, pick a device, open it,
// scan on a worker thread and hand each picture to the main loop, close everything again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/scan/sane_scanner.h"

namespace zt {

// The devices offered by Select Source and the one chosen (-1 none); run through the dialog registry.
struct CSelectSourceDlg {
  std::vector<std::string> names;
  int32_t selection = -1;
  bool DoModal();
};

struct ScanImageInfo {
  int32_t width = 0;
  int32_t height = 0;
};

class CTwainSession {
 public:
  CTwainSession() = default;
  virtual ~CTwainSession();
  CTwainSession(const CTwainSession&) = delete;
  CTwainSession& operator=(const CTwainSession&) = delete;

  // 1 when the library is loaded (also on a second call), 0 when it cannot be.
  int32_t Init();
  void Unload();

  bool IsLoaded() const { return m_library != nullptr; }
  // SANE has no manager apart from the library.
  bool IsSourceManagerOpen() const { return IsLoaded(); }
  bool IsSourceOpen() const { return m_device != nullptr; }
  bool IsSourceEnabled() const { return m_enabled; }
  bool IsSourceSelected() const { return !m_source.name.empty(); }
  // Vendor and model of the selected device, as the dialog shows it.
  std::string SourceProductName() const;
  const std::string& SourceDeviceName() const { return m_source.name; }
  // Why the last operation failed.
  const std::string& LastError() const { return m_lastError; }

  // The device last chosen while it is listed, else the first one.
  int32_t GetDefaultSource();
  virtual int32_t SelectSource();
  // Opens the named device, or the selected (else default) one.
  virtual int32_t OpenSource(const std::string* deviceName = nullptr);
  // Opens the source when needed and starts scanning with its current options. count -1: until the device has
  // no more pictures.
  int32_t Acquire(int32_t count);
  int32_t EnableSource();
  // Stops scanning; the source stays open.
  virtual int32_t DisableSource();
  void CloseSource();
  void CloseSourceManager() { CloseSource(); }

  // 0 take the picture, 1 skip it, 2 stop scanning.
  virtual int32_t ShouldTransferImage(const ScanImageInfo&) { return 0; }
  // A scan that ended by itself (no more paper, cancelled at the device) closes the source when this agrees.
  virtual bool CanCloseOnRequest() { return true; }
  // The receiver copies what it keeps.
  virtual void OnImageReceived(const Bitmap& picture, const ScanImageInfo& info) = 0;

  // The open device, for its options.
  SaneDevice* Device() const { return m_device.get(); }
  // The library's soname (tests name one that does not exist).
  void SetLibraryName(std::string soname) { m_soname = std::move(soname); }

  // Profile section and value of the device last chosen.
  static constexpr const char* kProfileSection = "Scanner";
  static constexpr const char* kProfileEntry = "DefaultSource";

 private:
  struct Delivery;
  void StartWorker();
  void JoinWorker();
  void OnScanEnded(uint64_t generation, ScanResult result);

  std::string m_soname = std::string(SaneLibrary::kSoname);
  std::unique_ptr<SaneLibrary> m_library;
  std::unique_ptr<SaneDevice> m_device;
  ScanDevice m_source;
  bool m_enabled = false;
  int32_t m_imageCount = -1;
  int32_t m_transferred = 0;
  std::string m_lastError;
  std::thread m_worker;
  // Pictures posted for an older scan, or after the session went, are dropped.
  uint64_t m_generation = 0;
  std::shared_ptr<CTwainSession*> m_self = std::make_shared<CTwainSession*>(this);
};

}  // namespace zt
