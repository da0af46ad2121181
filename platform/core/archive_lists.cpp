#include "platform/core/archive_lists.h"

namespace zt {

void WriteStringList(CArchive& ar, const std::vector<std::string>& list) {
  ar << static_cast<int32_t>(list.size());
  for (const auto& s : list) ar << s;
}

void ReadStringList(CArchive& ar, std::vector<std::string>& appendTo) {
  // No reservation: a string object is larger than the one byte that its shortest form takes.
  int32_t count = ar.ReadCount(1, "list count");
  for (int32_t i = 0; i < count; ++i) appendTo.push_back(ar.ReadString());
}

void WriteIntList(CArchive& ar, const std::vector<int32_t>& list) {
  ar << static_cast<int32_t>(list.size());
  for (int32_t v : list) ar << v;
}

void ReadIntList(CArchive& ar, std::vector<int32_t>& appendTo) {
  int32_t count = ar.ReadCount(4, "list count");
  appendTo.reserve(appendTo.size() + count);
  for (int32_t i = 0; i < count; ++i) appendTo.push_back(ar.ReadInt32());
}

}  // namespace zt
