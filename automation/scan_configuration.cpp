/*
 * Turns a scan configuration into archive bytes and back. Both directions go through the fields in
 * the same fixed order, so a change to one needs the same change in the other. The reader fills a
 * local configuration and moves it to the caller's only after the last field, which is why an
 * archive error on the way leaves the caller's values as they were.
 */
#include "automation/scan_configuration.h"

#include <cmath>

#include "platform/core/archive.h"
#include "platform/core/text.h"

namespace zt {
namespace {

// Each entry holds at least nine string lengths and its kind; each pair a name length and a number.
constexpr size_t kSmallestEntry = 9 + 4;
constexpr size_t kSmallestPair = 1 + 4;

}  // namespace

std::vector<uint8_t> WriteScanConfiguration(const ScanConfiguration& c) {
  std::vector<uint8_t> bytes;
  CArchive ar(CArchive::store, bytes);
  // The current version is written whatever c.version says, since all of its fields follow: a file
  // read as 1.0 is saved as 1.3.
  ar << 1.3 << static_cast<int32_t>(c.entries.size()) << c.newExtension << c.lockoutSeconds << c.renameFiles
     << c.emailCheckSeconds;
  for (const auto& e : c.entries)
    ar << e->m_strFolder << e->m_strFileMask << e->m_nKind << e->m_strMailServer << e->m_strUser << std::string()
       << e->m_strSaveExtension << e->m_strSubjectFilter << e->m_strSaveFolder;
  // The shorter list decides, so that the count matches the pairs written below.
  const size_t pairs = std::min(c.printerNames.size(), c.printerNumbers.size());
  ar << static_cast<int32_t>(pairs);
  for (size_t i = 0; i < pairs; ++i) ar << c.printerNames[i] << static_cast<int32_t>(c.printerNumbers[i]);
  ar << c.restartHour << c.restartMinute;
  return bytes;
}

bool ReadScanConfiguration(std::span<const uint8_t> bytes, ScanConfiguration* configuration, std::string* error) {
  ScanConfiguration read;
  // Taken over first, since a file of version 1.2 holds no restart time and the final move would
  // otherwise put the default 5:00 in its place.
  read.restartHour = configuration->restartHour;
  read.restartMinute = configuration->restartMinute;
  try {
    CArchive ar(CArchive::load, bytes);
    ar >> read.version;
    // A later version is read as this one reads it (its fields come first); what is no version at all (below the
    // first, infinite, not a number) is no scan configuration.
    if (!(read.version >= 1.0 && std::isfinite(read.version)))
      throw CArchiveException(CArchiveException::badFormat, "no known version of a scan configuration");
    const int32_t entries = ar.ReadCount(kSmallestEntry, "scan entries");
    ar >> read.newExtension >> read.lockoutSeconds >> read.renameFiles >> read.emailCheckSeconds;
    for (int32_t i = 0; i < entries; ++i) {
      auto e = std::make_unique<CScanEntry>();
      ar >> e->m_strFolder >> e->m_strFileMask >> e->m_nKind >> e->m_strMailServer >> e->m_strUser >>
          e->m_strPassword >> e->m_strSaveExtension >> e->m_strSubjectFilter >> e->m_strSaveFolder;
      read.entries.push_back(std::move(e));
    }
    if (read.version > 1.0) {
      const int32_t pairs = ar.ReadCount(kSmallestPair, "printer numbers");
      for (int32_t i = 0; i < pairs; ++i) {
        std::string name;
        int32_t number = 0;
        ar >> name >> number;
        read.printerNames.push_back(std::move(name));
        read.printerNumbers.push_back(number);
      }
    }
    if (read.version > 1.21) ar >> read.restartHour >> read.restartMinute;
  } catch (const CArchiveException& e) {
    if (error) *error = e.what();
    return false;
  }
  *configuration = std::move(read);
  return true;
}

std::string ScanConfigurationFileName(const std::string& chosen) {
  const size_t slash = chosen.find_last_of("/\\");
  const size_t dot = chosen.rfind('.');
  // A dot before the last slash belongs to a folder: /srv/v1.lbi/server has no extension and gets
  // one.
  const bool hasLbi = dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
                      MakeLower(chosen.substr(dot + 1)) == "lbi";
  return hasLbi ? chosen : chosen + ".lbi";
}

}  // namespace zt
