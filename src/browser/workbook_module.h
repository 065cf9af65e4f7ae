// The workbook writers' calls into their libraries sit in modules of their own, loaded
// the first time a workbook of their kind is written: libxlsxwriter (with libcrypto) in
// quor-xlsx.so, libgsf (with GLib, libxml2 and ICU) in quor-xls.so. Programs and
// commands that write no workbook start without those libraries, and an .xlsx workbook
// is written without libgsf's. The modules hold only these calls; the cells come from
// the export code, which calls them through these tables.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace quor {

// An Office Open XML workbook being written in the library's constant-memory mode:
// cells go row by row, each sheet's rows into a temporary file of the library's.
class XlsxBook {
 public:
  virtual ~XlsxBook() = default;
  // Adds a worksheet with its top row frozen; its index for the cells, or -1.
  virtual int addSheet(const char* name) = 0;
  virtual bool text(int sheet, int row, int col, const char* utf8) = 0;
  virtual bool number(int sheet, int row, int col, double value) = 0;
  virtual bool columnWidth(int sheet, int col, double characters) = 0;
  // The temporary files of the sheets added, for closing those that a failed close()
  // leaves open.
  virtual std::vector<FILE*> sheetFiles() const = 0;
  // Writes the file and frees the library's workbook; nullptr on success, else the
  // library's name of the error, with errno as the failed file operation left it.
  // Nothing but the destructor may follow.
  virtual const char* close() = 0;
};

struct XlsxModule {
  // A new workbook to be written at `path`; nullptr when the library cannot start one.
  XlsxBook* (*openXlsx)(const char* path);
};

struct XlsModule {
  // `stream` as the stream "Workbook" of a compound document (OLE2) built in memory;
  // false when the library fails.
  bool (*compoundDocument)(const std::string& stream, std::vector<uint8_t>& document);
};

// A module's table, loaded at the first call; nullptr when the module cannot be loaded,
// with the loader's reason in `error`.
const XlsxModule* LoadXlsxModule(std::string& error);
const XlsModule* LoadXlsModule(std::string& error);

}  // namespace quor

// Each module's one exported symbol.
extern "C" const quor::XlsxModule* QuorXlsxModule();
extern "C" const quor::XlsModule* QuorXlsModule();
