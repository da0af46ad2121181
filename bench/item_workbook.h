// The files of items the data benchmarks read: .xlsx workbooks, a sheet "Items" of a header row (id, name, code,
// note) and a record a row, written by a library the program itself does not use; CSV files of the same records.
#pragma once

#include <xlsxwriter.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace zt::bench {

// Rows of four columns that make a workbook of about 17 MB with its strings in the shared table.
inline constexpr int kLargeItemRows = 425000;

// Row i (1-based): its name and the eight digits of its code.
inline void ItemRow(int i, std::string& name, std::string& code) {
  char text[32];
  std::snprintf(text, sizeof text, "Item %07d", i);
  name = text;
  std::snprintf(text, sizeof text, "%08d", int(31337LL * i % 100000000));
  code = text;
}

// A note of words that differ from row to row, so that the package compresses about as a real list does.
inline std::string ItemNote(int i) {
  static const char* const kWords[] = {"steel", "bolt",  "washer", "blue",  "m8",    "pack",  "zinc", "nut",
                                       "brass", "hinge", "screw",  "black", "40 mm", "spare", "oak",  "clip"};
  std::string note;
  uint32_t x = uint32_t(i) * 2654435761u;
  for (int w = 0; w < 6; ++w, x = x * 1103515245u + 12345u) note += std::string(w ? " " : "") + kWords[x >> 28];
  return note + " " + std::to_string(x % 9973);
}

// sharedStrings: the strings in the shared table, as Excel writes them; else in the cells. True when written.
inline bool WriteItemWorkbook(const std::string& path, int rows, bool sharedStrings, bool notes = false) {
  // the library writes strings into the cells only while it keeps no more than a row
  lxw_workbook_options options{};
  options.constant_memory = sharedStrings ? LXW_FALSE : LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
  if (!workbook) return false;
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Items");
  worksheet_write_string(sheet, 0, 0, "id", nullptr);
  worksheet_write_string(sheet, 0, 1, "name", nullptr);
  worksheet_write_string(sheet, 0, 2, "code", nullptr);
  if (notes) worksheet_write_string(sheet, 0, 3, "note", nullptr);
  std::string name, code;
  for (int i = 1; i <= rows; ++i) {
    ItemRow(i, name, code);
    worksheet_write_number(sheet, lxw_row_t(i), 0, i, nullptr);
    worksheet_write_string(sheet, lxw_row_t(i), 1, name.c_str(), nullptr);
    worksheet_write_string(sheet, lxw_row_t(i), 2, code.c_str(), nullptr);
    if (notes) worksheet_write_string(sheet, lxw_row_t(i), 3, ItemNote(i).c_str(), nullptr);
  }
  return workbook_close(workbook) == LXW_NO_ERROR;
}

// The records as items.csv in the folder (made where missing), with the schema.ini that keeps the codes text;
// true when written.
inline bool WriteItemCsv(const std::filesystem::path& folder, int rows) {
  std::filesystem::create_directories(folder);
  std::ofstream out(folder / "items.csv", std::ios::binary);
  out << "id,name,code\r\n";
  std::string name, code;
  for (int i = 1; i <= rows; ++i) {
    ItemRow(i, name, code);
    out << i << ',' << name << ",\"" << code << "\"\r\n";
  }
  // the code stays text: read as a number its leading zeros would go
  std::ofstream(folder / "schema.ini", std::ios::binary)
      << "[items.csv]\r\nFormat=CSVDelimited\r\nColNameHeader=True\r\nCol1=id Long\r\nCol2=name Text Width 20\r\n"
         "Col3=code Text Width 8\r\n";
  return bool(out);
}

}  // namespace zt::bench
