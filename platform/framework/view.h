// A view is a plain object: it holds what it shows and reaches its window, when it has one, through a host.
// Without a host (printing from the command line, unattended jobs, tests) it works all the same.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/framework/cmd_target.h"

namespace zt {

class CDocument;
class Graphics;

// What a view asks of the window that shows it.
class IViewHost {
 public:
  virtual ~IViewHost() = default;
  // Repaints the whole client area (later, from the main loop).
  virtual void Invalidate() = 0;
  // A cursor id of the shell's own cursors (0 the arrow).
  virtual void SetCursor(int cursorId) = 0;
  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;
  virtual void SetStatusText(std::string_view text) = 0;
  virtual void GetClientSize(int& width, int& height) const = 0;
  virtual void SetFocus() = 0;
  // Shows context menu menuId at a client point with the greyed commands and returns the chosen command,
  // 0 when none was chosen. A host that shows no menus chooses none.
  virtual uint32_t TrackPopup(uint32_t menuId, const std::vector<uint32_t>& greyed, int x, int y) {
    (void)menuId, (void)greyed, (void)x, (void)y;
    return 0;
  }
  // Runs call once the current event is handled (a message the view posts itself); without a main loop, now.
  virtual void Post(std::function<void()> call) { call(); }
};

class CView : public CCmdTarget {
 public:
  CView();
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  IViewHost* GetHost() const { return m_pHost; }
  // The shell's canvas attaches itself when it is created and detaches when it goes.
  void SetHost(IViewHost* host) { m_pHost = host; }

  // Called once after the view joined its document and frame; the default calls OnUpdate.
  virtual void OnInitialUpdate();
  // The document changed; the default repaints.
  virtual void OnUpdate(CView* sender);
  // Paints the view; graphics is in device pixels of the client area.
  virtual void OnDraw(Graphics& graphics);
  virtual void OnActivateView(bool activate);

  // Input that the canvas forwards: client coordinates in pixels, virtual-key codes, key-state flags.
  virtual void OnLButtonDown(unsigned flags, int x, int y);
  virtual void OnLButtonUp(unsigned flags, int x, int y);
  virtual void OnLButtonDblClk(unsigned flags, int x, int y);
  virtual void OnRButtonDown(unsigned flags, int x, int y);
  virtual void OnMouseMove(unsigned flags, int x, int y);
  virtual void OnKeyDown(unsigned virtualKey, unsigned repeat, unsigned flags);

  // The view's own commands first, then its document's.
  bool OnCmdMsg(uint32_t id, CCmdUI* ui) override;

  void Invalidate();

 private:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
  IViewHost* m_pHost = nullptr;
};

}  // namespace zt
