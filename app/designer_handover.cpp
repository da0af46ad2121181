#include "app/designer_handover.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/reexecute.h"

namespace zt {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDesignerName = "zentagra-designer";

// The designer beside the program at programPath (a build tree), else where it is installed (../libexec).
std::string DesignerProgramPath(const std::string& programPath) {
  const fs::path folder = fs::path(programPath).parent_path();
  const fs::path beside = folder / kDesignerName;
  const fs::path installed = (folder.parent_path() / "libexec" / kDesignerName).lexically_normal();
  std::error_code ec;
  if (fs::is_regular_file(beside, ec)) return beside.string();
  return installed.string();
}

}  // namespace

int HandOverToDesigner(char** argv) {
  const std::string program = OwnExecutablePath();
  if (program.empty()) {
    std::fprintf(stderr, "Zentagra: the designer cannot start: the program's own path is unknown\n");
    return 1;
  }
  const std::string designer = DesignerProgramPath(program);
  // Nothing is closed or changed on the way: the designer gets what was given to this program.
  execv(designer.c_str(), argv);
  std::fprintf(stderr, "Zentagra: the designer cannot start: %s: %s\n", designer.c_str(), std::strerror(errno));
  return 1;
}

}  // namespace zt
