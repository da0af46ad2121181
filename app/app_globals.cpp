#include "app/app_globals.h"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "model/label_object.h"
#include "platform/core/program_folder.h"
#include "platform/core/text.h"

namespace zt {
namespace {
CAppGlobals* g_instance = nullptr;
}

CAppGlobals::CAppGlobals() = default;
CAppGlobals::~CAppGlobals() { ClearClipboard(); }

void CAppGlobals::ClearClipboard() { m_clipboard.reset(); }

void CAppGlobals::SetClipboard(std::unique_ptr<LabelObjectArray> objects) {
  ClearClipboard();
  m_clipboard = std::move(objects);
}

CAppGlobals* CAppGlobals::GetInstance() {
  if (!g_instance) g_instance = new CAppGlobals();
  return g_instance;
}

CAppGlobals* CAppGlobals::PeekInstance() { return g_instance; }

void CAppGlobals::DestroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

int CAppGlobals::SetNewDocumentDefaults(int a, int b, int c) {
  m_newDocumentDefaults[0] = a;
  m_newDocumentDefaults[1] = b;
  m_newDocumentDefaults[2] = c;
  return 0;
}

int CAppGlobals::GetNewDocumentDefaults(int& a, int& b, int& c) const {
  a = m_newDocumentDefaults[0];
  b = m_newDocumentDefaults[1];
  c = m_newDocumentDefaults[2];
  return 0;
}

std::string GetProgramFolder() { return ProgramFolder(); }

std::string GetInstallFolder() { return ProgramFolder(); }

std::string ExtractFolderPath(std::string_view path) {
  size_t last = path.find_last_of("\\/");
  if (last == std::string_view::npos) return {};
  return std::string(path.substr(0, last));
}

int CodePageFromCharsetIndex(int index) {
  static const int kCodePages[] = {0,   -1,   932,  936,  950,  949,  874,  1250,
                                   1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
  if (index < 0 || index >= static_cast<int>(std::size(kCodePages))) return 0;
  return kCodePages[index];
}

namespace {

constexpr int32_t kErrorInvalidParameter = 87;
constexpr int32_t kErrorNoUnicodeTranslation = 1113;

int32_t HResultFromWin32(int32_t error) {
  return error > 0 ? static_cast<int32_t>((static_cast<uint32_t>(error) & 0xFFFF) | 0x80070000u) : error;
}

// Code page 0 is the system's code page, which is Windows-1252 here.
std::string IconvName(int codePage) {
  if (codePage == 0) return "CP1252";
  if (codePage <= 0) return {};
  return "CP" + std::to_string(codePage);
}

}  // namespace

int32_t AnsiToWideCoTaskMem(const char* text, std::unique_ptr<char16_t[]>& wide, int codePage, int& count) {
  wide.reset();
  if (!text) return 0;
  size_t length = std::strlen(text);
  std::string charset = IconvName(codePage);
  if (charset.empty()) return HResultFromWin32(kErrorInvalidParameter);
  std::u16string converted;
  if (codePage == 0 || codePage == 1252) {
    converted = ToUtf16(std::string_view(text, length));
  } else {
    gsize written = 0;
    GError* error = nullptr;
    gchar* out = g_convert(text, static_cast<gssize>(length), "UTF-16LE", charset.c_str(), nullptr, &written, &error);
    if (!out) {
      bool unknownCharset = error && error->domain == G_CONVERT_ERROR && error->code == G_CONVERT_ERROR_NO_CONVERSION;
      if (error) g_error_free(error);
      return HResultFromWin32(unknownCharset ? kErrorInvalidParameter : kErrorNoUnicodeTranslation);
    }
    converted.assign(reinterpret_cast<const char16_t*>(out), written / 2);
    g_free(out);
  }
  // The buffer holds length + 1 wide characters, as many as the text has bytes and its terminator.
  if (converted.size() > length) return HResultFromWin32(kErrorNoUnicodeTranslation);
  wide = std::make_unique<char16_t[]>(length + 1);
  std::copy(converted.begin(), converted.end(), wide.get());
  wide[converted.size()] = u'\0';
  count = static_cast<int>(converted.size()) + 1;
  return 0;
}

}  // namespace zt
