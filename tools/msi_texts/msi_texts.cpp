// Puts Japanese texts into a Windows Installer package. The package is built
// with ASCII stand-ins for them, because the package builder cannot write
// other texts in the package's code page; this replaces each stand-in through
// Windows Installer's own database functions, which store the text in the
// package's code page (932).
//
//   msi_texts PACKAGE TEXTS
//
// TEXTS is UTF-8, one replacement a line: table, column, stand-in, text,
// separated by tabs. The table "_SummaryInformation" with column "Subject" or
// "Title" sets that property of the package; the table "_ForceCodepage" sets
// the code page of the package's texts (the text is its number), which must
// come first. Every stand-in must be found.
// windows.h first: the installer headers need its definitions.
#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const std::string& utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

// Rows of `table` whose `column` is `standIn`, set to `text`; how many.
int Replace(MSIHANDLE db, const std::wstring& table, const std::wstring& column,
            const std::wstring& standIn, const std::wstring& text) {
  const std::wstring query = L"SELECT `" + column + L"` FROM `" + table + L"` WHERE `" + column +
                             L"` = '" + standIn + L"'";
  MSIHANDLE view = 0;
  if (MsiDatabaseOpenViewW(db, query.c_str(), &view) != ERROR_SUCCESS) return -1;
  int replaced = 0;
  if (MsiViewExecute(view, 0) == ERROR_SUCCESS) {
    MSIHANDLE row = 0;
    while (MsiViewFetch(view, &row) == ERROR_SUCCESS) {
      MsiRecordSetStringW(row, 1, text.c_str());
      if (MsiViewModify(view, MSIMODIFY_UPDATE, row) == ERROR_SUCCESS) ++replaced;
      MsiCloseHandle(row);
    }
  }
  MsiCloseHandle(view);
  return replaced;
}

// Sets the code page the package stores its texts in, by importing the
// table Windows Installer reserves for that.
bool SetCodePage(MSIHANDLE db, const std::string& codePage) {
  wchar_t folder[MAX_PATH];
  if (GetTempPathW(MAX_PATH, folder) == 0) return false;
  const std::wstring name = L"tallyer-codepage-" + std::to_wstring(GetCurrentProcessId()) + L".idt";
  const std::wstring path = std::wstring(folder) + name;
  {
    std::ofstream idt(std::filesystem::path(path), std::ios::binary);
    idt << "\r\n\r\n" << codePage << "\t_ForceCodepage\r\n";
    if (!idt) return false;
  }
  const bool done = MsiDatabaseImportW(db, folder, name.c_str()) == ERROR_SUCCESS;
  DeleteFileW(path.c_str());
  return done;
}

bool SetSummary(MSIHANDLE db, const std::wstring& column, const std::wstring& text) {
  const UINT property = column == L"Title" ? 2 : column == L"Subject" ? 3 : 0;
  if (property == 0) return false;
  MSIHANDLE summary = 0;
  if (MsiGetSummaryInformationW(db, nullptr, 1, &summary) != ERROR_SUCCESS) return false;
  const bool done = MsiSummaryInfoSetPropertyW(summary, property, VT_LPSTR, 0, nullptr,
                                               text.c_str()) == ERROR_SUCCESS &&
                    MsiSummaryInfoPersist(summary) == ERROR_SUCCESS;
  MsiCloseHandle(summary);
  return done;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: msi_texts PACKAGE TEXTS\n");
    return 2;
  }
  std::ifstream texts(argv[2], std::ios::binary);
  if (!texts) {
    std::fprintf(stderr, "msi_texts: cannot read the texts\n");
    return 1;
  }
  MSIHANDLE db = 0;
  if (MsiOpenDatabaseW(argv[1], MSIDBOPEN_TRANSACT, &db) != ERROR_SUCCESS) {
    std::fprintf(stderr, "msi_texts: cannot open the package\n");
    return 1;
  }
  int failed = 0;
  std::string line;
  while (std::getline(texts, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Fields(line);
    if (f.size() != 4) {
      std::fprintf(stderr, "msi_texts: not four fields: %s\n", line.c_str());
      ++failed;
      continue;
    }
    bool done = false;
    if (f[0] == "_ForceCodepage") {
      done = SetCodePage(db, f[3]);
    } else if (f[0] == "_SummaryInformation") {
      done = SetSummary(db, Wide(f[1]), Wide(f[3]));
    } else {
      done = Replace(db, Wide(f[0]), Wide(f[1]), Wide(f[2]), Wide(f[3])) > 0;
    }
    if (!done) {
      std::fprintf(stderr, "msi_texts: %s.%s has no %s\n", f[0].c_str(), f[1].c_str(),
                   f[2].c_str());
      ++failed;
    }
  }
  if (failed == 0 && MsiDatabaseCommit(db) != ERROR_SUCCESS) {
    std::fprintf(stderr, "msi_texts: cannot save the package\n");
    failed = 1;
  }
  MsiCloseHandle(db);
  return failed == 0 ? 0 : 1;
}
