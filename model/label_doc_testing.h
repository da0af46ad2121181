// Helpers of the label file tests: a document with its context, archives in memory, files on disk.
#pragma once

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/label_doc.h"
#include "model/label_file.h"
#include "platform/core/archive.h"

namespace zt::testing {

// How the program runs, as a test sets it.
struct TestDocContext : ILabelDocContext {
  // All three switches start off, so a test sets just the one it is about.
  bool integration = false, print = false, scanning = false;
  bool IntegrationMode() const override { return integration; }
  bool PrintMode() const override { return print; }
  bool DirectoryScanning() const override { return scanning; }
  bool ApplyNewLabelDefaults(CLabelDoc&) override { return true; }
};

struct DocWithContext {
  // The context is declared ahead of the document, so it is built first and destroyed last; the
  // address handed over here stays valid for the document's whole life.
  DocWithContext() { doc.SetContext(&context); }
  TestDocContext context;
  CLabelDoc doc;
};

inline std::vector<uint8_t> StoreLabel(const LabelState& state) {
  std::vector<uint8_t> bytes;
  CArchive ar(CArchive::store, bytes);
  WriteLabelFile(ar, state);
  return bytes;
}

// Overwrites the leading eight bytes, where the writer puts the version, so the vector must hold
// at least eight. The rest keeps its layout: stamped 2.0, the reader stops after the view mode and
// leaves the links and what follows unread.
inline void SetVersion(std::vector<uint8_t>& bytes, double version) { std::memcpy(bytes.data(), &version, 8); }

// The process id keeps test processes running side by side apart; the same name within one process
// overwrites the earlier file. The stream closes on return, so the caller can open the path at
// once, and removing the file is left to the caller.
inline std::string WriteTempFile(const std::vector<uint8_t>& bytes, const std::string& name) {
  auto path = std::filesystem::temp_directory_path() / ("zentagra_" + std::to_string(::getpid()) + "_" + name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

}  // namespace zt::testing
