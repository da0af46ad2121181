// The logic of a tabbed property sheet that edits one object. The caller describes it (sheet class, caption,
// pages in tab order with what each page is handed) and runs it through the dialog registry; the window half
// builds one page per description and calls Ok, Apply or Cancel for its buttons. Pages hook in to check and
// write their data; a sheet with no window is cancelled.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

struct ObjectSheetPage {
  // The logic class of the page, e.g. "CTextTextPS".
  std::string pageClass;
  // The window template when a page class serves several; 0 for the class's own.
  int32_t dialogTemplate = 0;
  // What the caller handed the page: a record of the caller's layer that the page's logic reads.
  std::any setUp;
};

class CObjectSheet {
 public:
  enum class Outcome { open, ok, cancelled };

  CObjectSheet(std::string sheetClass, std::string caption);

  const std::string& SheetClass() const { return m_sheetClass; }
  const std::string& Caption() const { return m_caption; }
  void SetCaption(std::string caption) { m_caption = std::move(caption); }

  // Appends a page; the order of the calls is the order of the tabs.
  ObjectSheetPage& AddPage(std::string pageClass, std::any setUp = {}, int32_t dialogTemplate = 0);
  const std::vector<ObjectSheetPage>& Pages() const { return m_pages; }
  int PageCount() const { return static_cast<int>(m_pages.size()); }
  // Index of the first page of that class, -1 when there is none.
  int FindPage(std::string_view pageClass) const;
  // The set-up of the first page of that class when it holds a T, else null.
  template <class T>
  T* PageSetUp(std::string_view pageClass) {
    int index = FindPage(pageClass);
    return index < 0 ? nullptr : std::any_cast<T>(&m_pages[index].setUp);
  }
  template <class T>
  const T* PageSetUp(std::string_view pageClass) const {
    int index = FindPage(pageClass);
    return index < 0 ? nullptr : std::any_cast<T>(&m_pages[index].setUp);
  }

  // The check the sheet's OK makes, in the caller's codes (-1: none).
  int32_t ValidationKind() const { return m_validationKind; }
  void SetValidationKind(int32_t kind) { m_validationKind = kind; }
  // The sheet's own set-up (what it edits, the caller that owns it), for the pages and the window.
  std::any& Context() { return m_context; }
  const std::any& Context() const { return m_context; }

  // A page's hooks: check returns false to keep the sheet open (the page tells the user why); write stores
  // the page's data in its object. Either may be empty.
  void AddPageHandler(std::function<bool()> check, std::function<void()> write);
  // What Apply does after the pages have written (the caller copies and repaints).
  void SetApplyHandler(std::function<void()> apply) { m_apply = std::move(apply); }
  const std::function<void()>& ApplyHandler() const { return m_apply; }

  // The buttons. Ok and Apply run every check before any page writes; a failed check writes nothing and
  // returns false. Ok true means the sheet may close with OK.
  bool Ok();
  bool Apply();
  void Cancel();
  Outcome Result() const { return m_outcome; }

  // Runs the sheet modally; true for OK. A sheet that the page registry builds (property_page_registry.h)
  // runs as that sheet; otherwise through the dialog registry, where a runner that answers true without
  // having pressed Ok gets its pages written here.
  bool DoModal();

 private:
  bool CheckPages() const;
  void WritePages() const;

  struct PageHandler {
    std::function<bool()> check;
    std::function<void()> write;
  };

  std::string m_sheetClass;
  std::string m_caption;
  std::vector<ObjectSheetPage> m_pages;
  int32_t m_validationKind = -1;
  std::any m_context;
  std::vector<PageHandler> m_handlers;
  std::function<void()> m_apply;
  Outcome m_outcome = Outcome::open;
};

}  // namespace zt
