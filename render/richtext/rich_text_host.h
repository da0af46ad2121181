// The windowless rich-text host: loads RTF, measures it in HIMETRIC (2540 to the inch) and draws it on any
// Graphics. Each user creates one for one measurement or one drawing, in this order: construct;
// SetWordWrap; Init; SetRtf; then the size queries, or SetRect and Draw.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/geometry.h"
#include "render/richtext/rich_text.h"
#include "render/richtext/rich_text_layout.h"

namespace zt {

class Graphics;

class IRichTextRenderer {
 public:
  virtual ~IRichTextRenderer() = default;
  // Each returns 0, or 1 without touching its outputs when Init has not been called.
  virtual int GetNaturalHeight(int32_t width, int32_t* height) = 0;
  virtual int GetNaturalWidth(int32_t height, int32_t* width) = 0;
  virtual int Init() = 0;
  // Draws into the extent rectangle when one is set, else into bounds (twips, y up, top the larger).
  virtual int Draw(Graphics& g, const RectL& bounds) = 0;
  virtual int GetRtf(std::string* text) = 0;
  virtual int SetRtf(const std::string& text) = 0;
  virtual int SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  // Only a call before Init counts.
  virtual int SetWordWrap(bool on) = 0;
  virtual int GetNaturalSize(int32_t width, int32_t* outWidth, int32_t* outHeight) = 0;
  virtual int AddRef() = 0;
  virtual int Release() = 0;
};

class CRichTextHost final : public IRichTextRenderer {
 public:
  // A width or height that leaves the layout unconstrained.
  static constexpr int32_t kUnconstrained = 1000000;

  int GetNaturalHeight(int32_t width, int32_t* height) override;
  int GetNaturalWidth(int32_t height, int32_t* width) override;
  int Init() override;
  int Draw(Graphics& g, const RectL& bounds) override;
  int GetRtf(std::string* text) override;
  int SetRtf(const std::string& text) override;
  // SetRtf of text whose first sharedLength bytes are the same for many texts (ReadRtfSharing).
  int SetRtf(const std::string& text, size_t sharedLength);
  int SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  int SetWordWrap(bool on) override;
  int GetNaturalSize(int32_t width, int32_t* outWidth, int32_t* outHeight) override;
  int AddRef() override { return 0; }
  int Release() override { return 0; }

  // The extent of the extent rectangle in HIMETRIC; false when no rectangle is set. The added 1 of the
  // height counts against it, since the top is the larger value.
  bool GetExtent(int32_t* cx, int32_t* cy) const;

  // The text without its formatting (RichDocument::GetText).
  std::u32string GetText() const { return m_doc.GetText(); }
  // How the lines that Draw would draw with these bounds fill the box it draws into.
  RichTextLineFit FitLines(const RectL& bounds) const;

 private:
  void DrawingBox(const RectL& bounds, double& left, double& top, double& width, double& height) const;
  // Width and height in HIMETRIC of the text laid out at a width in HIMETRIC (wrapping only when on).
  void NaturalSize(int32_t width, int32_t* outWidth, int32_t* outHeight) const;

  bool m_wordWrap = true;
  bool m_initialised = false;
  bool m_layoutWraps = true;
  std::string m_text;
  RichDocument m_doc;
  RectL m_extent;
};

}  // namespace zt
