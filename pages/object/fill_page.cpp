// Fields: transparent is the pattern background flag (1 painted), fillPattern the hatch style. The page's "Start
// Color" is the colour a new object holds in gradientEnd (blue) and its "End Color" the one in gradientStart
// (white).
#include "pages/object/fill_page.h"

#include <cmath>
#include <cstdio>

#include "model/label_object.h"
#include "resources/strings.h"

namespace zt {

namespace {

// Names are read from consecutive string ids: patterns from 386 to 439, directions from 445 to
// 455. A name's offset is also its list position and the stored value, so the order of the strings
// matters.
constexpr uint32_t kFirstPatternString = 386;
constexpr int kPatternCount = 54;
constexpr uint32_t kFirstDirectionString = 445;
constexpr int kDirectionCount = 11;

uint32_t ToButton(Color colour) { return colour.ToColorRef(); }
// The buttons show no alpha: what they give back is opaque.
Color FromButton(uint32_t colorRef) { return Color::FromColorRef(colorRef); }

}  // namespace

std::vector<std::string> FillPatternNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kPatternCount; ++i) names.push_back(LoadProgramString(kFirstPatternString + i));
  return names;
}

std::vector<std::string> GradientDirectionNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kDirectionCount; ++i) names.push_back(LoadProgramString(kFirstDirectionString + i));
  return names;
}

// True for 0, 1 and 6 to 9, and also for -1, so the ratio stays enabled while no direction is
// chosen.
bool GradientDirectionUsesRatio(int direction) { return !((direction >= 2 && direction <= 5) || direction == 10); }

int32_t CFillPS::SetObject(CLabelObject* object) {
  m_object = object;
  return 0;
}

bool CFillPS::OnInitDialog() {
  const CLabelObject& o = *m_object;
  // The lists are filled before a stored position is shown in them.
  pattern.items = FillPatternNames();
  direction.items = GradientDirectionNames();
  fillColour.ShowStored(ToButton(o.fillColor));
  endColour.ShowStored(ToButton(o.gradientStart));
  startColour.ShowStored(ToButton(o.gradientEnd));
  backgroundColour.ShowStored(ToButton(o.backColor));
  // The sense is reversed: the box is checked when the stored flag is 0, and OnOK turns it back.
  transparent.ShowStored(o.transparent == 0);
  pattern.ShowStored(o.fillPattern);
  direction.ShowStored(o.gradientDirection);
  ShowStyleControls(o.fillStyle);
  // Remembers the checked button, not fillStyle itself. A style outside 0 to 3 checks no button,
  // gives -1 and so isn't overwritten by OnOK.
  m_shownStyle.Remember(ChosenStyle());
  ratio.SetRange(0, 100);
  const double percent = o.gradientRatio * 100.0;
  // The stored ratio is a fraction, so 0.25 shows as 25. A non-finite value becomes 0, and the
  // clamp keeps the rounded number inside an int before the slider gets it.
  ratio.ShowStored(std::isfinite(percent) ? static_cast<int>(std::lround(std::clamp(percent, -1e6, 1e6))) : 0);
  OnRatioScrolled();
  // Needs the direction already selected, since that decides whether the slider is enabled.
  UpdateRatioControls();
  return true;
}

bool CFillPS::OnSetActive() {
  SetModified(true);
  return true;
}

void CFillPS::OnStyleClicked(int style) { ShowStyleControls(style); }

// The four buttons act as one group: checking the given style unchecks the others, and a style
// outside the range leaves none checked.
void CFillPS::ShowStyleControls(int style) {
  for (int i = 0; i < 4; ++i) styleButtons[i].checked = i == style;
  fillColour.visible = style == kSolid || style == kPattern;
  pattern.visible = backgroundColour.visible = transparent.visible = style == kPattern;
  direction.visible = startColour.visible = endColour.visible = style == kGradient;
  ratio.visible = ratioValue.visible = ratioCaption.visible = style == kGradient;
}

void CFillPS::UpdateRatioControls() {
  const bool enabled = GradientDirectionUsesRatio(direction.selection);
  ratio.enabled = ratioValue.enabled = ratioCaption.enabled = enabled;
}

void CFillPS::OnRatioScrolled() {
  // Sixteen characters hold the longest int, the space, the percent sign and the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d %%", ratio.position);
  ratioValue.text = text;
}

int CFillPS::ChosenStyle() const {
  for (int i = 0; i < 4; ++i)
    if (styleButtons[i].checked) return i;
  return -1;
}

// Each value is written only if its control changed. This matters for colours, which lose their
// alpha on the way through a button, and for the ratio, where 0.333 shows as 33 and would come
// back as 0.33.
void CFillPS::OnOK() {
  CLabelObject& o = *m_object;
  if (fillColour.Changed()) o.fillColor = FromButton(fillColour.colorRef);
  // The names cross over here just as in OnInitDialog: the end button belongs to gradientStart and
  // the start button to gradientEnd. Both places must change together, or an edit would land in
  // the other colour.
  if (endColour.Changed()) o.gradientStart = FromButton(endColour.colorRef);
  if (startColour.Changed()) o.gradientEnd = FromButton(startColour.colorRef);
  if (backgroundColour.Changed()) o.backColor = FromButton(backgroundColour.colorRef);
  // A list with nothing chosen keeps the stored value.
  if (pattern.Changed() && pattern.selection >= 0) o.fillPattern = pattern.selection;
  if (direction.Changed() && direction.selection >= 0) o.gradientDirection = direction.selection;
  if (const int style = ChosenStyle(); style >= 0 && m_shownStyle.Differs(style)) o.fillStyle = style;
  StoreIfChanged(transparent, o.transparent, transparent.checked ? 0 : 1);
  StoreIfChanged(ratio, o.gradientRatio, ratio.position / 100.0);
}

}  // namespace zt
