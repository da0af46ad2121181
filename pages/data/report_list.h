// The rows and columns of a report-style list, filled by core code and shown by the window's list control.
#pragma once

#include <string>
#include <vector>

struct ReportListModel {
  struct Column {
    std::string title;
    int width = 0;  // pixels
  };
  std::vector<Column> columns;
  std::vector<std::vector<std::string>> rows;
};
