// Test helpers that write dBASE tables byte for byte, as their makers lay them out: dBASE III's header with any
// version byte, the field widths FoxPro and Clipper give character fields of more than 255, and dBASE 7's header
// with its binary numbers and timestamps.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zt::testing {

inline std::string Le32(uint32_t v) {
  std::string b(4, '\0');
  for (int i = 0; i < 4; ++i) b[size_t(i)] = char((v >> (8 * i)) & 0xFF);
  return b;
}

inline std::string Be32(uint32_t v) {
  std::string b(4, '\0');
  for (int i = 0; i < 4; ++i) b[size_t(i)] = char((v >> (24 - 8 * i)) & 0xFF);
  return b;
}

inline std::string Be64(uint64_t v) { return Be32(uint32_t(v >> 32)) + Be32(uint32_t(v)); }

// Records given whole after their deletion flag ('*' where deleted is set), each padded with blanks to its length,
// and the end mark.
inline std::string RecordsBytes(const std::vector<std::string>& records, int recordLength,
                                const std::vector<bool>& deleted) {
  std::string out;
  for (size_t r = 0; r < records.size(); ++r) {
    std::string record = records[r];
    record.resize(size_t(recordLength - 1), ' ');
    out += (r < deleted.size() && deleted[r] ? '*' : ' ') + record;
  }
  return out + '\x1A';
}

struct DbaseField {
  std::string name;  // at most 10 characters (31 in dBASE 7)
  char type;
  int width;  // a character field's above 255 keeps its high byte where decimals go
  int decimals = 0;
};

// A table of dBASE III's layout: the 32-byte header (version byte given, the language driver Windows ANSI), the
// fields, the end mark, then the records, each given whole after its deletion flag ('*' where deleted is set).
// recordLength 0: what the fields take.
inline std::string DbaseTableBytes(uint8_t version, const std::vector<DbaseField>& fields,
                                   const std::vector<std::string>& records, int recordLength = 0,
                                   const std::vector<bool>& deleted = {}) {
  int used = 1;
  for (const auto& f : fields) used += f.width;
  if (recordLength == 0) recordLength = used;
  std::string out(1, char(version));
  out += std::string("\x7C\x0C\x0F", 3) + Le32(uint32_t(records.size()));
  out += Le32(uint32_t(32 + 32 * fields.size() + 1)).substr(0, 2) + Le32(uint32_t(recordLength)).substr(0, 2);
  out += std::string(17, '\0') + char(0x03) + std::string(2, '\0');
  for (const auto& f : fields) {
    std::string name = f.name.substr(0, 10);
    name.resize(11, '\0');
    const bool wide = f.type == 'C' && f.width > 255;
    out += name + f.type + std::string(4, '\0') + char(f.width & 0xFF) + char(wide ? f.width >> 8 : f.decimals) +
           std::string(14, '\0');
  }
  return out + '\x0D' + RecordsBytes(records, recordLength, deleted);
}

// dBASE 7's binary numbers: big-endian, sign bit inverted (and a negative double's other bits too).
inline std::string Dbase7Long(int32_t v) { return Be32(uint32_t(v) ^ 0x80000000u); }
inline std::string Dbase7Double(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return Be64(v < 0 ? ~bits : bits | 0x8000000000000000ull);
}
// A dBASE 7 timestamp as the Borland engine keeps it: milliseconds from the start of 1 Jan 0001 counted as day 1,
// given as days from 30 Dec 1899 and milliseconds of that day.
inline std::string Dbase7Timestamp(int64_t daysFrom1899, int64_t ms) {
  return Dbase7Double(double(daysFrom1899 + 693594) * 86400000.0 + double(ms));
}

// A table of dBASE 7: the 68-byte header naming its language driver, 48-byte field descriptors, the records.
inline std::string Dbase7TableBytes(unsigned char version, uint8_t languageDriver, const std::vector<DbaseField>& fields,
                                    const std::vector<std::string>& records, const std::vector<bool>& deleted = {}) {
  int recordLength = 1;
  for (const auto& f : fields) recordLength += f.width;
  std::string out(1, char(version));
  out += std::string("\x7C\x0C\x0F", 3) + Le32(uint32_t(records.size()));
  out += Le32(uint32_t(68 + 48 * fields.size() + 1)).substr(0, 2) + Le32(uint32_t(recordLength)).substr(0, 2);
  out += std::string(17, '\0') + char(languageDriver) + std::string(2, '\0');
  std::string driverName = "DBWINUS0";
  driverName.resize(32, '\0');
  out += driverName + std::string(4, '\0');
  for (const auto& f : fields) {
    std::string name(f.name);
    name.resize(32, '\0');
    out += name + f.type + char(f.width) + char(f.decimals) + std::string(13, '\0');
  }
  return out + '\x0D' + RecordsBytes(records, recordLength, deleted);
}

}  // namespace zt::testing
