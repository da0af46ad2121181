# Precompiled headers, one set per layer, compiled once and reused by every target whose flags match. Off by
# default: GCC maps a precompiled header into each compiler privately and writes into it, and where a page fault
# is dear (this project's build machines are virtual) the faults of a 100-300 MB header cost more than the parsing
# they save, most of all in a parallel build; a unity build (CMakeLists.txt) saves the parsing instead.
#
# A header set never reaches above its layer: the platform's set holds no label headers, the core's no toolkit
# header, and the tests of the platform, resources and barcode folders get no model header. The sanitized build
# compiles without them, so a missing include still fails there.

option(ZENTAGRA_PCH "Build with precompiled headers" OFF)
if(ZENTAGRA_SANITIZE OR ZENTAGRA_FUZZ)
  set(ZENTAGRA_PCH OFF)
endif()

set(ZENTAGRA_PCH_PLATFORM
  <algorithm> <any> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <ctime>
  <deque> <filesystem> <fstream> <functional> <iomanip> <iterator> <limits> <map> <memory> <mutex> <numeric>
  <optional> <set> <span> <sstream> <stdexcept> <string> <string_view> <thread> <tuple> <unordered_map>
  <unordered_set> <utility> <variant> <vector>
  <fcntl.h> <unistd.h> <sys/stat.h> <sys/types.h>
  <glib.h> <cairo.h> <pango/pangocairo.h> <sqlite3.h>
  [["platform/core/text.h"]] [["platform/core/user_messages.h"]] [["platform/core/settings.h"]]
  [["platform/graphics/graphics.h"]] [["platform/graphics/bitmap.h"]] [["platform/framework/dialog_runner.h"]]
  [["platform/database/ado_database.h"]] [["platform/database/ado_recordset.h"]])

set(ZENTAGRA_PCH_CORE ${ZENTAGRA_PCH_PLATFORM}
  [["resources/strings.h"]] [["resources/command_ids.h"]] [["barcode/symbology_table.h"]]
  [["barcode/barcode_generator.h"]] [["model/label_object.h"]] [["model/label_doc.h"]])

set(ZENTAGRA_PCH_TESTS <gtest/gtest.h> [["testsupport/temp_folder.h"]])

set(ZENTAGRA_PCH_GUI ${ZENTAGRA_PCH_CORE}
  [["view/label_view.h"]] [["app/label_app.h"]]
  <wx/wx.h> <wx/bookctrl.h> <wx/dialog.h> <wx/font.h> <wx/grid.h> <wx/listctrl.h> <wx/propdlg.h>
  [["ui/core/text.h"]] [["ui/framework/dialog_font.h"]] [["ui/framework/window_runtime.h"]])

# zentagra_precompile(owner [HEADERS header...] [USERS target...]): compiles the set once for owner; the users
# take owner's precompiled header as it is.
function(zentagra_precompile owner)
  if(NOT ZENTAGRA_PCH)
    return()
  endif()
  cmake_parse_arguments(P "" "" "HEADERS;USERS" ${ARGN})
  if(P_HEADERS)
    target_precompile_headers(${owner} PRIVATE ${P_HEADERS})
  endif()
  foreach(user IN LISTS P_USERS)
    if(TARGET ${user})
      target_precompile_headers(${user} REUSE_FROM ${owner})
    endif()
  endforeach()
endfunction()
