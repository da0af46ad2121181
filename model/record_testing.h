// Helpers of the record tests: fixtures from testdata/ and archive round trips.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "platform/core/archive.h"

namespace zt::testing {

inline std::vector<uint8_t> ReadFixture(const std::string& name) {
  std::ifstream in(std::string(ZENTAGRA_TESTDATA_DIR) + "/label_object/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<uint8_t> StoreObject(CLabelObject& object) {
  std::vector<uint8_t> bytes;
  CArchive ar(CArchive::store, bytes);
  object.WriteRecord(ar);
  return bytes;
}

// Reads one record and checks that it used every byte.
inline std::unique_ptr<CLabelObject> LoadObject(std::span<const uint8_t> bytes, const std::string& programFolder = {}) {
  auto object = std::make_unique<CLabelObject>();
  CArchive ar(CArchive::load, bytes);
  object->ReadRecord(ar, programFolder);
  if (ar.Remaining() != 0) throw CArchiveException(CArchiveException::badFormat, "bytes left after the record");
  return object;
}

}  // namespace zt::testing
