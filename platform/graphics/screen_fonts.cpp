/*
 * Asks fontconfig for outline fonts, keeps one entry per family, derives its pitch and
 * character-set bytes, and sorts the result by name. ScreenFonts does this at its first call and
 * returns the same list from then on, so fonts installed later do not show up in it.
 */
#include "platform/graphics/screen_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <set>

#include "platform/core/text.h"

namespace zt {

namespace {

constexpr uint8_t kSymbolCharset = 2;
constexpr uint8_t kFixedPitch = 1, kVariablePitch = 2;
constexpr uint8_t kFamilyModern = 0x30;

}  // namespace

std::vector<ScreenFont> EnumerateScreenFonts() {
  std::vector<ScreenFont> fonts;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_SPACING, FC_CHARSET, nullptr);
  FcFontSet* list = FcFontList(nullptr, pattern, objects);
  std::set<std::string> seen;
  for (int i = 0; list && i < list->nfont; ++i) {
    FcPattern* font = list->fonts[i];
    FcChar8* format = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) continue;
    const std::string kind = reinterpret_cast<const char*>(format);
    // The outline formats that the TrueType test of the program's font lists stands for.
    if (kind != "TrueType" && kind != "CFF") continue;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) continue;
    ScreenFont entry;
    entry.name = reinterpret_cast<const char*>(family);
    // The first accepted face of a family decides its bytes. The format test comes earlier, so a
    // face of another format does not use up the name.
    if (!seen.insert(entry.name).second) continue;
    // Stays proportional when the font states no spacing.
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    // Character-cell fonts rank above FC_MONO and count as fixed too, giving 1 | 0x30 = 0x31.
    entry.pitchAndFamily = spacing >= FC_MONO ? kFixedPitch | kFamilyModern : kVariablePitch;
    // A font without Latin capitals maps its glyphs to symbols, as a symbol character set does.
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch && characters &&
        !FcCharSetHasChar(characters, 'A'))
      entry.charset = kSymbolCharset;
    fonts.push_back(std::move(entry));
  }
  if (list) FcFontSetDestroy(list);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::sort(fonts.begin(), fonts.end(), [](const ScreenFont& a, const ScreenFont& b) {
    const int order = CompareNoCase(a.name, b.name);
    // Names that differ only in case are ordered by their exact bytes, which keeps the order
    // definite.
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return fonts;
}

const std::vector<ScreenFont>& ScreenFonts() {
  static const std::vector<ScreenFont> fonts = EnumerateScreenFonts();
  return fonts;
}

}  // namespace zt
