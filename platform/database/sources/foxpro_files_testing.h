// Test helpers that write FoxPro files as Visual FoxPro lays them out, byte for byte: tables (.dbf), and database
// containers (.dbc) with their property memo file (.dct).
#pragma once


#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace zt::testing {

struct FoxProField {
  std::string name;  // at most 10 characters, as a .dbf holds it
  char type;         // C, N, I, Y or M (a block number of four bytes)
  int width;
  int decimals = 0;
};

inline std::string LittleEndian(uint64_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
  return out;
}

// A Visual FoxPro table file: the header, the fields, the 263 bytes of the link back to its container (backLink,
// zeros after it), then the records (text padded with blanks, binary values little-endian) and the end mark.
// Each row holds one text per field ("18.00" in a currency field, a block number in a memo field).
inline std::string FoxProTableBytes(const std::vector<FoxProField>& fields,
                                    const std::vector<std::vector<std::string>>& rows,
                                    const std::string& backLink = {}, const std::vector<bool>& deleted = {},
                                    uint8_t flags = 0) {
  const size_t headerLength = 32 + 32 * fields.size() + 1 + 263;
  size_t recordLength = 1;
  for (const auto& f : fields) recordLength += size_t(f.width);
  std::string out;
  out += char(0x30);
  out += std::string("\x7C\x01\x1F", 3);  // last written 2024-01-31
  out += LittleEndian(rows.size(), 4) + LittleEndian(headerLength, 2) + LittleEndian(recordLength, 2);
  out += std::string(16, '\0');
  out += char(flags);
  out += char(0x03);  // Windows ANSI
  out += std::string(2, '\0');
  size_t offset = 1;
  for (const auto& f : fields) {
    std::string name = f.name.substr(0, 10);
    name.resize(11, '\0');
    out += name + f.type + LittleEndian(offset, 4) + char(f.width) + char(f.decimals) + std::string(14, '\0');
    offset += size_t(f.width);
  }
  out += '\x0D';
  std::string link = backLink.substr(0, 263);
  link.resize(263, '\0');
  out += link;
  for (size_t r = 0; r < rows.size(); ++r) {
    out += r < deleted.size() && deleted[r] ? '*' : ' ';
    for (size_t c = 0; c < fields.size(); ++c) {
      const FoxProField& f = fields[c];
      const std::string& v = rows[r][c];
      if (f.type == 'I' || f.type == 'M') {
        out += LittleEndian(uint64_t(std::stoll(v.empty() ? "0" : v)), 4);
      } else if (f.type == 'Y') {
        out += LittleEndian(uint64_t(std::llround(std::stod(v.empty() ? "0" : v) * 10000.0)), 8);
      } else {
        std::string text = v.substr(0, size_t(f.width));
        // numbers stand to the right of their field, text to the left
        if (f.type == 'N') text.insert(0, size_t(f.width) - text.size(), ' ');
        text.resize(size_t(f.width), ' ');
        out += text;
      }
    }
  }
  out += '\x1A';
  return out;
}

struct FoxProRawField {
  const char* name;
  char type;
  int width;
  uint8_t flags;  // 0x02 nullable, 0x04 binary, 0x05 the hidden _NullFlags
};

// A Visual FoxPro 9 table whose records are given as their bytes after the deletion flag, for the types whose
// values the text rows above cannot spell (Varchar, Varbinary, Blob and the null flags).
inline std::string FoxProRawTableBytes(const std::vector<FoxProRawField>& fields,
                                       const std::vector<std::string>& records) {
  size_t recordLength = 1;
  for (const auto& f : fields) recordLength += size_t(f.width);
  std::string out(1, char(0x32));  // Visual FoxPro with Varchar, Varbinary or Blob fields
  out += std::string("\x7C\x0C\x0F", 3) + LittleEndian(records.size(), 4);
  out += LittleEndian(32 + 32 * fields.size() + 1 + 263, 2) + LittleEndian(recordLength, 2);
  out += std::string(16, '\0') + char(0x02) + char(0x03) + std::string(2, '\0');
  size_t offset = 1;
  for (const auto& f : fields) {
    std::string name(f.name);
    name.resize(11, '\0');
    out += name + f.type + LittleEndian(offset, 4) + char(f.width) + '\0' + char(f.flags) + std::string(13, '\0');
    offset += size_t(f.width);
  }
  out += '\x0D' + std::string(263, '\0');
  for (const auto& r : records) {
    std::string record = r;
    record.resize(recordLength - 1, '\0');
    out += ' ' + record;
  }
  return out + '\x1A';
}

inline void WriteFoxProTable(const std::string& path, const std::vector<FoxProField>& fields,
                             const std::vector<std::vector<std::string>>& rows, const std::string& backLink = {}) {
  std::ofstream(path, std::ios::binary) << FoxProTableBytes(fields, rows, backLink);
}

// One row of a container: its properties are (number, text) pairs, each text kept with its closing zero.
struct ContainerObject {
  int32_t id;
  int32_t parent;
  std::string type;  // "Database", "Table", "Field", "View", ...
  std::string name;
  std::vector<std::pair<uint8_t, std::string>> properties;
  bool deleted = false;
};

// The property numbers the tests give a table.
constexpr uint8_t kContainerPathProperty = 1;
constexpr uint8_t kContainerCommentProperty = 7;

// A property memo: each property as its length (the seven bytes before the value included), two bytes of kind,
// its number and its value.
inline std::string ContainerProperties(const std::vector<std::pair<uint8_t, std::string>>& properties) {
  std::string out;
  for (const auto& [number, text] : properties) {
    const uint32_t length = uint32_t(7 + text.size() + 1);
    for (int i = 0; i < 4; ++i) out += char((length >> (8 * i)) & 0xFF);
    out += std::string("\x01\x00", 2);
    out += char(number);
    out += text;
    out += '\0';
  }
  return out;
}

// A container at path (.dbc) and its memo file beside it (.dct, 64-byte blocks, big-endian block headers).
inline void WriteFoxProContainer(const std::string& path, const std::vector<ContainerObject>& objects) {
  constexpr uint32_t kBlock = 64;
  std::string memo(512, '\0');
  std::vector<uint32_t> blocks;
  for (const auto& o : objects) {
    if (o.properties.empty()) {
      blocks.push_back(0);
      continue;
    }
    const std::string data = ContainerProperties(o.properties);
    blocks.push_back(uint32_t(memo.size() / kBlock));
    const uint32_t type = 1, length = uint32_t(data.size());
    for (int i = 3; i >= 0; --i) memo += char((type >> (8 * i)) & 0xFF);
    for (int i = 3; i >= 0; --i) memo += char((length >> (8 * i)) & 0xFF);
    memo += data;
    memo.resize((memo.size() + kBlock - 1) / kBlock * kBlock, '\0');
  }
  const uint32_t next = uint32_t(memo.size() / kBlock);
  for (int i = 0; i < 4; ++i) memo[size_t(i)] = char((next >> (8 * (3 - i))) & 0xFF);
  memo[6] = char(kBlock >> 8), memo[7] = char(kBlock & 0xFF);

  const std::filesystem::path p(path);
  std::vector<std::vector<std::string>> rows;
  std::vector<bool> deleted;
  for (size_t r = 0; r < objects.size(); ++r) {
    const ContainerObject& o = objects[r];
    rows.push_back({std::to_string(o.id), std::to_string(o.parent), o.type, o.name, std::to_string(blocks[r])});
    deleted.push_back(o.deleted);
  }
  // a container is a table flagged as one, with a structural index and memos
  std::ofstream(path, std::ios::binary) << FoxProTableBytes({{"OBJECTID", 'I', 4},
                                                             {"PARENTID", 'I', 4},
                                                             {"OBJECTTYPE", 'C', 10},
                                                             {"OBJECTNAME", 'C', 128},
                                                             {"PROPERTY", 'M', 4}},
                                                            rows, {}, deleted, 0x07);
  std::ofstream(p.parent_path() / (p.stem().string() + ".dct"), std::ios::binary) << memo;
}

}  // namespace zt::testing
