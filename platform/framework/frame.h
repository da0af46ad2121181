// Frames: the main window and one child window per view. The frame objects are toolkit-free; each reaches its
// window, when the runtime has windows, through an IFrameWindow.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/cmd_target.h"

namespace zt {

class CDocument;
class CView;

// The window of a frame, as the runtime made it.
class IFrameWindow {
 public:
  virtual ~IFrameWindow() = default;
  virtual void Show(int showCommand) = 0;
  virtual bool IsVisible() const = 0;
  virtual void SetTitle(std::string_view title) = 0;
  // Brings a child window to the front (and the main window's).
  virtual void Activate() = 0;
  // The window's bars (ID_VIEW_STATUS_BAR, ...); a window without bars shows none.
  virtual bool IsBarShown(uint32_t /*barId*/) const { return false; }
  virtual void ShowBar(uint32_t /*barId*/, bool /*show*/) {}
  // ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ or ID_WINDOW_ARRANGE on the child windows.
  virtual void ArrangeChildren(uint32_t /*command*/) {}
};

class CFrameWnd : public CCmdTarget {
 public:
  ~CFrameWnd() override;

  IFrameWindow* GetWindow() const { return m_window.get(); }
  void SetWindow(std::unique_ptr<IFrameWindow> window) { m_window = std::move(window); }
  void ShowWindow(int showCommand);
  bool IsWindowVisible() const;
  void SetWindowText(std::string_view title);
  const std::string& GetWindowText() const { return m_strTitle; }

 protected:
  std::unique_ptr<IFrameWindow> m_window;
  std::string m_strTitle;
};

// The frame of one view of a document; it owns the view.
class CMDIChildWnd : public CFrameWnd {
 public:
  CMDIChildWnd(std::unique_ptr<CView> view, CDocument* document);
  ~CMDIChildWnd() override;

  CView* GetActiveView() const { return m_view.get(); }
  CDocument* GetActiveDocument() const;
  // The document's title in the window's caption.
  void OnUpdateFrameTitle();
  // The user asks to close the window: closes the document when this is its last view and it may be closed.
  void OnClose();

  // The view (and through it its document) first, then the frame's own commands.
  bool OnCmdMsg(uint32_t id, CCmdUI* ui) override;

 private:
  std::unique_ptr<CView> m_view;
};

class CMDIFrameWnd : public CFrameWnd {
 public:
  CMDIFrameWnd();
  ~CMDIFrameWnd() override;

  // Makes the frame's window from the runtime; false when the runtime cannot (the start then fails).
  virtual bool LoadFrame(uint32_t resourceId);
  uint32_t GetResourceId() const { return m_resourceId; }

  // Child frames, in the order of creation; the main frame owns them.
  CMDIChildWnd* AddChild(std::unique_ptr<CMDIChildWnd> child);
  const std::vector<std::unique_ptr<CMDIChildWnd>>& GetChildren() const { return m_children; }
  CMDIChildWnd* MDIGetActive() const { return m_pActiveChild; }
  void MDIActivate(CMDIChildWnd* child);
  void DestroyChild(CMDIChildWnd* child);
  void DestroyChildOfView(CView* view);
  CView* GetActiveView() const;
  CDocument* GetActiveDocument() const;

  // Close of the main window: all documents may be closed, then the frame goes and the main loop ends.
  void OnClose();
  // View/Status Bar shows or hides the bar, checked while it is shown.
  void OnBarCheck(uint32_t barId);
  void OnUpdateControlBarMenu(CCmdUI& ui);
  // The arrangement of the child windows, enabled while there are any.
  void OnArrangeChildren(uint32_t command);
  void OnUpdateArrangeChildren(CCmdUI& ui);

  // The active child (its view and document), then the frame's own commands, then the application.
  bool OnCmdMsg(uint32_t id, CCmdUI* ui) override;

 private:
  std::vector<std::unique_ptr<CMDIChildWnd>> m_children;
  CMDIChildWnd* m_pActiveChild = nullptr;
  uint32_t m_resourceId = 0;
};

}  // namespace zt
