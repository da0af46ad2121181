/*
 * Carries a scan from loading the library to handing over pictures. Each scan runs on a worker
 * thread that uses the device and a weak handle to the session, while the session's own state
 * changes in the main-loop callback and the public calls. OnScanEnded receives the posted result
 * and stops, closes or starts the next scan. A generation number ties a result to its scan, so
 * that stopping can discard one already queued. Init must succeed before a source can be found or
 * opened.
 */
#include "view/twain_session.h"

#include <glib.h>

#include <functional>

#include "platform/core/c_callback.h"
#include "platform/core/settings.h"
#include "platform/framework/dialog_runner.h"

namespace zt {

bool CSelectSourceDlg::DoModal() { return RunDialog(*this); }

namespace {

// Runs a call on the main context; safe from any thread.
void PostToMainContext(std::function<void()> call) {
  auto* heap = new std::function<void()>(std::move(call));
  // The destroy notify owns the heap copy, so it is freed even if the source is removed before it
  // runs.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        return RunCallback(MainLoopFaults(), G_SOURCE_REMOVE, [&] {
          (*static_cast<std::function<void()>*>(data))();
          return G_SOURCE_REMOVE;
        });
      },
      heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// Falls back when parts are missing: "Noname" and "frontend-tester" give "Noname frontend-tester",
// one part alone stands by itself, and with neither the device name is used.
std::string DisplayName(const ScanDevice& device) {
  if (device.vendor.empty()) return device.model.empty() ? device.name : device.model;
  return device.model.empty() ? device.vendor : device.vendor + " " + device.model;
}

}  // namespace

// The shared pointer is cleared first, so a delivery still queued finds no session. Unload then
// runs the base DisableSource, as derived overrides are already gone.
CTwainSession::~CTwainSession() {
  *m_self = nullptr;
  Unload();
}

int32_t CTwainSession::Init() {
  if (m_library) return 1;
  m_library = SaneLibrary::Load(m_soname, &m_lastError);
  return m_library ? 1 : 0;
}

void CTwainSession::Unload() {
  if (!m_library) return;
  // The device came from this library and must be closed before the library is released.
  CloseSourceManager();
  m_library.reset();
}

std::string CTwainSession::SourceProductName() const { return IsSourceSelected() ? DisplayName(m_source) : ""; }

int32_t CTwainSession::GetDefaultSource() {
  if (!m_library) return 0;
  const std::vector<ScanDevice> devices = m_library->Devices();
  if (devices.empty()) return 0;
  const std::string remembered = GetProfileString(kProfileSection, kProfileEntry);
  // The first device is the fallback; the loop replaces it when the remembered name is still
  // listed.
  m_source = devices.front();
  for (const ScanDevice& d : devices)
    if (d.name == remembered) m_source = d;
  return 1;
}

int32_t CTwainSession::SelectSource() {
  if (!m_library) return IsSourceSelected();
  if (!IsSourceSelected()) GetDefaultSource();
  const std::vector<ScanDevice> devices = m_library->Devices();
  CSelectSourceDlg dialog;
  for (const ScanDevice& d : devices) {
    if (d.name == m_source.name) dialog.selection = static_cast<int32_t>(dialog.names.size());
    dialog.names.push_back(DisplayName(d) + " (" + d.name + ")");
  }
  // The names were added in device order, so the selection indexes devices directly. Cancelling
  // skips this block, yet the result is still 1 if a source was already selected.
  if (dialog.DoModal() && dialog.selection >= 0 && dialog.selection < static_cast<int32_t>(devices.size())) {
    const ScanDevice& chosen = devices[static_cast<size_t>(dialog.selection)];
    // Another device: the open one is no longer the source.
    if (chosen.name != m_source.name) CloseSource();
    m_source = chosen;
    WriteProfileString(kProfileSection, kProfileEntry, m_source.name);
  }
  return IsSourceSelected();
}

int32_t CTwainSession::OpenSource(const std::string* deviceName) {
  if (!m_library) return 0;
  if (deviceName && *deviceName != m_source.name) {
    CloseSource();
    // An unlisted name is kept as a bare device, so opening it is still tried.
    m_source = ScanDevice{*deviceName, "", "", ""};
    for (const ScanDevice& d : m_library->Devices())
      if (d.name == *deviceName) m_source = d;
  }
  if (m_device) return 1;
  if (!IsSourceSelected() && !GetDefaultSource()) {
    m_lastError = "no device";
    return 0;
  }
  m_device = m_library->Open(m_source.name, &m_lastError);
  return IsSourceOpen();
}

int32_t CTwainSession::Acquire(int32_t count) {
  if (!IsSourceOpen() && !OpenSource()) return 0;
  m_imageCount = count;
  m_transferred = 0;
  return EnableSource();
}

int32_t CTwainSession::EnableSource() {
  if (!m_device || m_enabled) return 0;
  m_enabled = true;
  StartWorker();
  return 1;
}

void CTwainSession::StartWorker() {
  // Assigning to a thread that is still joinable would end the program.
  JoinWorker();
  const uint64_t generation = ++m_generation;
  std::weak_ptr<CTwainSession*> self = m_self;
  SaneDevice* device = m_device.get();
  device->Rearm();
  // The raw device pointer stays valid because CloseSource joins the worker before releasing the
  // device.
  m_worker = std::thread([device, generation, self] {
    // Nothing thrown may leave the thread: it would end the program. A scan that throws fails with the fault's
    // text, told where every failed scan is.
    CallbackFault fault;
    // Shared because std::function needs a copyable callable.
    auto result = std::make_shared<ScanResult>();
    RunCallback(fault, 0, [&] {
      *result = device->ScanPicture();
      return 0;
    });
    if (fault.Failed()) {
      result->status = ScanStatus::failed;
      result->picture.reset();
      result->message = fault.What();
    }
    RunCallback(fault, 0, [&] {
      PostToMainContext([self, generation, result] {
        const auto alive = self.lock();
        if (alive && *alive) (*alive)->OnScanEnded(generation, std::move(*result));
      });
      return 0;
    });
  });
}

void CTwainSession::JoinWorker() {
  if (m_worker.joinable()) m_worker.join();
}

void CTwainSession::OnScanEnded(uint64_t generation, ScanResult result) {
  if (generation != m_generation || !m_enabled) return;
  JoinWorker();
  if (result.status != ScanStatus::ok) {
    m_lastError = result.message;
    // Cleared before closing, so DisableSource returns at once and does not cancel a scan that has
    // ended.
    m_enabled = false;
    // A refused or failed frame always closes the device; the end of the paper or a cancel at the device
    // is the device's request to close.
    if (result.status == ScanStatus::refused || result.status == ScanStatus::failed || CanCloseOnRequest())
      CloseSource();
    return;
  }
  const ScanImageInfo info{result.picture->GetWidth(), result.picture->GetHeight()};
  const int32_t answer = ShouldTransferImage(info);
  if (answer == 2) {
    DisableSource();
    return;
  }
  // Skipped pictures do not count: with a count of 2, take, skip, take needs three scans.
  if (answer == 0) {
    ++m_transferred;
    OnImageReceived(*result.picture, info);
  }
  // The receiver may have closed the source.
  if (!m_enabled || !m_device) return;
  if (m_imageCount >= 0 && m_transferred >= m_imageCount) {
    DisableSource();
    return;
  }
  StartWorker();
}

int32_t CTwainSession::DisableSource() {
  if (!m_enabled) return 0;
  m_enabled = false;
  // Invalidates a result already posted; the cancel must then precede the join, which would
  // otherwise wait for the scan to finish by itself.
  ++m_generation;
  if (m_device) m_device->Cancel();
  JoinWorker();
  return 1;
}

void CTwainSession::CloseSource() {
  if (!m_device) return;
  DisableSource();
  // DisableSource returns without joining when scanning is already off.
  JoinWorker();
  m_device.reset();
}

}  // namespace zt
