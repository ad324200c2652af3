// The printer's device context made from the user's own defaults for the
// printer, the line printer's sheets drawn on it page by page, and the job
// handed to the spooler. No dialogue is ever shown: a port that would ask
// for a file name is refused instead.
#include "os/spooler.h"

#include <windows.h>
#include <winspool.h>

#include <cwctype>
#include <utility>
#include <vector>

#include "os/cp932_decoder.h"
#include "os/file.h"
#include "os/new_file.h"
#include "os/windows/errors.h"
#include "os/windows/page_geometry.h"
#include "os/windows/printer_font.h"
#include "os/windows/sheet_drawer.h"
#include "os/windows/signals.h"
#include "os/windows/wide_text.h"

namespace windload::os {

namespace {

using windows::GridPlacement;
using windows::PageGeometry;
using windows::PrinterFont;

constexpr wchar_t kPdfPrinter[] = L"Microsoft Print to PDF";
// How long the PDF printer may take to write its file after the job's end.
constexpr ULONGLONG kPdfWaitMilliseconds = 60'000;
constexpr DWORD kPollMilliseconds = 100;
// Where a job that will not finish stands.
constexpr DWORD kJobStopped = JOB_STATUS_ERROR | JOB_STATUS_DELETING | JOB_STATUS_DELETED | JOB_STATUS_OFFLINE |
                              JOB_STATUS_PAPEROUT | JOB_STATUS_USER_INTERVENTION | JOB_STATUS_BLOCKED_DEVQ;
constexpr DWORD kJobDone = JOB_STATUS_PRINTED | JOB_STATUS_COMPLETE;

SystemError cause(std::string text) { return {.text = std::move(text)}; }

// A GDI call's failure, with the system's message when it left one.
SystemError call_failed(const char* call) {
  const DWORD code = GetLastError();
  if (code == ERROR_SUCCESS) return cause(std::string(call) + " failed");
  SystemError error = windows::error_from_code(code);
  error.text = std::string(call) + " failed: " + error.text;
  return error;
}

class PrinterHandle {
 public:
  PrinterHandle() = default;
  explicit PrinterHandle(HANDLE handle) : handle_(handle) {}
  PrinterHandle(PrinterHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  PrinterHandle& operator=(PrinterHandle&&) = delete;
  ~PrinterHandle() {
    if (handle_) ClosePrinter(handle_);
  }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

class DeviceContext {
 public:
  explicit DeviceContext(HDC dc) : dc_(dc) {}
  DeviceContext(DeviceContext&& other) noexcept : dc_(std::exchange(other.dc_, nullptr)) {}
  DeviceContext& operator=(DeviceContext&&) = delete;
  ~DeviceContext() {
    if (dc_) DeleteDC(dc_);
  }
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

Result<std::wstring> default_printer() {
  DWORD size = 0;
  GetDefaultPrinterW(nullptr, &size);
  std::wstring name(size, L'\0');
  if (size == 0 || !GetDefaultPrinterW(name.data(), &size)) return failed(cause("no printer is set up"));
  name.resize(size - 1);
  return name;
}

Result<PrinterHandle> open_printer(const std::wstring& name) {
  HANDLE handle = nullptr;
  if (OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &handle, nullptr)) return PrinterHandle(handle);
  SystemError error = windows::last_error();
  if (error.code == ERROR_INVALID_PRINTER_NAME) error.text = "no such printer";
  return failed(error);
}

std::wstring upper(const wchar_t* text) {
  std::wstring upper = text ? text : L"";
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
  return upper;
}

// The printer's port and driver, in upper case.
struct PrinterPlace {
  std::wstring port;
  std::wstring driver;
};

Result<PrinterPlace> printer_place(HANDLE printer) {
  DWORD size = 0;
  GetPrinterW(printer, 2, nullptr, 0, &size);
  std::vector<BYTE> info(size);
  if (size == 0 || !GetPrinterW(printer, 2, info.data(), size, &size)) return failed(windows::last_error());
  const auto* details = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
  return PrinterPlace{upper(details->pPortName), upper(details->pDriverName)};
}

// FILE: and PORTPROMPT: make Windows ask where the job goes.
bool asks_for_file_name(const PrinterPlace& place) { return place.port == L"FILE:" || place.port == L"PORTPROMPT:"; }

Result<> check_port(HANDLE printer) {
  const Result<PrinterPlace> place = printer_place(printer);
  if (!place) return failed(place.error());
  if (asks_for_file_name(*place)) return failed(cause("its port " + windows::utf8(place->port) + " asks for a file name"));
  return done;
}

// A fax's port and a note-taking application's driver open a window of
// their own for each job.
bool opens_a_window(const PrinterPlace& place) {
  return asks_for_file_name(place) || place.port == L"SHRFAX:" || place.driver.find(L"ONENOTE") != std::wstring::npos;
}

// The user's defaults for the printer, with A4, portrait and TrueType fonts
// sent as they are: no device font stands in for the program's.
Result<std::vector<BYTE>> device_mode(HANDLE printer, std::wstring& name) {
  const LONG size = DocumentPropertiesW(nullptr, printer, name.data(), nullptr, nullptr, 0);
  if (size <= 0) return failed(call_failed("DocumentPropertiesW"));
  std::vector<BYTE> buffer(static_cast<std::size_t>(size));
  auto* mode = reinterpret_cast<DEVMODEW*>(buffer.data());
  if (DocumentPropertiesW(nullptr, printer, name.data(), mode, nullptr, DM_OUT_BUFFER) != IDOK) {
    return failed(call_failed("DocumentPropertiesW"));
  }
  mode->dmFields |= DM_PAPERSIZE | DM_ORIENTATION | DM_TTOPTION;
  mode->dmPaperSize = DMPAPER_A4;
  mode->dmOrientation = DMORIENT_PORTRAIT;
  mode->dmTTOption = DMTT_DOWNLOAD;
  if (DocumentPropertiesW(nullptr, printer, name.data(), mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER) != IDOK) {
    return failed(call_failed("DocumentPropertiesW"));
  }
  return buffer;
}

PageGeometry page_geometry(HDC dc) {
  return {.dots_per_inch_x = GetDeviceCaps(dc, LOGPIXELSX),
          .dots_per_inch_y = GetDeviceCaps(dc, LOGPIXELSY),
          .sheet_width = GetDeviceCaps(dc, PHYSICALWIDTH),
          .sheet_height = GetDeviceCaps(dc, PHYSICALHEIGHT),
          .offset_x = GetDeviceCaps(dc, PHYSICALOFFSETX),
          .offset_y = GetDeviceCaps(dc, PHYSICALOFFSETY),
          .printable_width = GetDeviceCaps(dc, HORZRES),
          .printable_height = GetDeviceCaps(dc, VERTRES)};
}

// The job's id is watched while the job is drawn and handed on: an
// interruption deletes it.
class WatchedJob {
 public:
  WatchedJob(const std::wstring& printer, DWORD job) { windows::watch_spooler_job(printer, job); }
  ~WatchedJob() { windows::forget_spooler_job(); }
  WatchedJob(const WatchedJob&) = delete;
  WatchedJob& operator=(const WatchedJob&) = delete;
};

// Until the spooler's job has left the queue or is done: the PDF printer's
// end of a document returns before it has written the file.
Result<> wait_for_job(HANDLE printer, DWORD job) {
  const ULONGLONG deadline = GetTickCount64() + kPdfWaitMilliseconds;
  for (;;) {
    DWORD size = 0;
    GetJobW(printer, job, 1, nullptr, 0, &size);
    if (size == 0) return done;
    std::vector<BYTE> info(size);
    if (!GetJobW(printer, job, 1, info.data(), size, &size)) return done;
    const DWORD status = reinterpret_cast<const JOB_INFO_1W*>(info.data())->Status;
    if (status & kJobStopped) return failed(cause("the spooler's job stopped with an error"));
    if (status & kJobDone) return done;
    if (GetTickCount64() > deadline) return failed(cause("the spooler's job did not finish within 60 seconds"));
    Sleep(kPollMilliseconds);
  }
}

// A whole PDF ends with its end-of-file marker, blanks after it aside.
Result<> check_whole_pdf(const std::string& path) {
  const Result<File> file = open_for_reading(path);
  if (!file) return failed(file.error());
  const Result<std::string> bytes = file->stream().read_all();
  if (!bytes) return failed(bytes.error());
  std::string_view text = *bytes;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  if (!text.ends_with("%%EOF")) return failed(cause("the printer \"Microsoft Print to PDF\" wrote no whole PDF"));
  return done;
}

}  // namespace

struct SpoolerJob::Printer {
  std::wstring name;
  PrinterHandle handle;
  DeviceContext dc;
  PrinterFont font;
  GridPlacement grid;
  // For a PDF document: the new file, and its full path as the job's output.
  std::unique_ptr<NewFile> document;
  std::wstring output;
};

namespace {

// The printer checked for the job: its sheet, and the font on it.
Result<std::unique_ptr<SpoolerJob::Printer>> prepared_printer(std::wstring name, PrinterHandle handle) {
  Result<std::vector<BYTE>> mode = device_mode(handle.get(), name);
  if (!mode) return failed(mode.error());
  DeviceContext dc(CreateDCW(L"WINSPOOL", name.c_str(), nullptr, reinterpret_cast<const DEVMODEW*>(mode->data())));
  if (!dc.get()) return failed(call_failed("CreateDCW"));
  Result<PrinterFont> font = PrinterFont::load();
  if (!font) return failed(font.error());
  const GridPlacement grid(page_geometry(dc.get()), font->ascent_share());
  if (!grid.fits()) return failed(cause("the grid of 80 columns and 64 lines does not fit its printable area on A4"));
  if (const Result<> checked = font->check(dc.get(), grid); !checked) return failed(checked.error());
  return std::make_unique<SpoolerJob::Printer>(SpoolerJob::Printer{
      std::move(name), std::move(handle), std::move(dc), std::move(*font), grid, nullptr, {}});
}

// Each sheet on a page of its own. After a page's refusal GDI has ended the
// job itself; a refused drawing ends it here.
Result<> draw_document(SpoolerJob::Printer& printer, std::string_view stream) {
  HDC dc = printer.dc.get();
  Cp932Decoder decoder;
  if (const Result<> opened = decoder.open(); !opened) {
    AbortDoc(dc);
    return opened;
  }
  Result<> drawn = done;
  bool job_ended = false;
  windows::SheetDrawer drawer(dc, printer.grid, printer.font.family());
  decoder.print_sheets(stream, [&](line_printer::Sheet&& sheet) {
    if (!drawn) return;
    if (StartPage(dc) <= 0) {
      drawn = failed(call_failed("StartPage"));
      job_ended = true;
    } else if (!drawer.draw(sheet)) {
      drawn = failed(call_failed("ExtTextOutW"));
    } else if (EndPage(dc) <= 0) {
      drawn = failed(call_failed("EndPage"));
      job_ended = true;
    }
  });
  if (!drawn && !job_ended) AbortDoc(dc);
  return drawn;
}

}  // namespace

SpoolerJob::SpoolerJob(std::unique_ptr<Printer> printer) : printer_(std::move(printer)) {}
SpoolerJob::SpoolerJob(SpoolerJob&&) noexcept = default;
SpoolerJob& SpoolerJob::operator=(SpoolerJob&&) noexcept = default;
SpoolerJob::~SpoolerJob() = default;

Result<SpoolerJob> SpoolerJob::for_printer(const std::string& name) {
  Result<std::wstring> printer = name.empty() ? default_printer() : Result<std::wstring>(windows::wide(name));
  if (!printer) return failed(printer.error());
  Result<PrinterHandle> handle = open_printer(*printer);
  if (!handle) return failed(handle.error());
  if (const Result<> port = check_port(handle->get()); !port) return failed(port.error());
  Result<std::unique_ptr<Printer>> prepared = prepared_printer(std::move(*printer), std::move(*handle));
  if (!prepared) return failed(prepared.error());
  return SpoolerJob(std::move(*prepared));
}

Result<SpoolerJob> SpoolerJob::for_pdf(const std::string& path) {
  Result<PrinterHandle> handle = open_printer(kPdfPrinter);
  if (!handle) {
    SystemError error = handle.error();
    if (error.code == ERROR_INVALID_PRINTER_NAME) error.text = "the printer \"Microsoft Print to PDF\" is not installed";
    return failed(error);
  }
  Result<std::unique_ptr<Printer>> prepared = prepared_printer(kPdfPrinter, std::move(*handle));
  if (!prepared) return failed(prepared.error());
  auto document = std::make_unique<NewFile>();
  if (const Result<> created = document->create(path, NewFile::Mode::New); !created) return failed(created.error());
  const std::wstring handed = windows::wide(document->hand_over());
  const DWORD length = GetFullPathNameW(handed.c_str(), 0, nullptr, nullptr);
  std::wstring output(length, L'\0');
  output.resize(GetFullPathNameW(handed.c_str(), length, output.data(), nullptr));
  (*prepared)->document = std::move(document);
  (*prepared)->output = std::move(output);
  return SpoolerJob(std::move(*prepared));
}

Result<std::string> SpoolerJob::usable_default_printer() {
  Result<std::wstring> name = default_printer();
  if (!name) return failed(name.error());
  Result<PrinterHandle> handle = open_printer(*name);
  if (!handle) return failed(cause("no printer is set up"));
  const Result<PrinterPlace> place = printer_place(handle->get());
  if (!place || opens_a_window(*place)) return failed(cause("no printer is set up"));
  const Result<std::unique_ptr<Printer>> prepared = prepared_printer(*name, std::move(*handle));
  if (!prepared) return failed(prepared.error());
  return windows::utf8(*name);
}

Result<> SpoolerJob::print(std::string_view stream) {
  Printer& printer = *printer_;
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = L"windload";
  if (printer.document) document.lpszOutput = printer.output.c_str();
  const int job = StartDocW(printer.dc.get(), &document);
  if (job <= 0) return failed(call_failed("StartDocW"));
  const WatchedJob watched(printer.name, static_cast<DWORD>(job));
  if (const Result<> drawn = draw_document(printer, stream); !drawn) return drawn;
  if (EndDoc(printer.dc.get()) <= 0) return failed(call_failed("EndDoc"));
  if (!printer.document) return done;
  if (const Result<> finished = wait_for_job(printer.handle.get(), static_cast<DWORD>(job)); !finished) return finished;
  if (const Result<> whole = check_whole_pdf(windows::utf8(printer.output)); !whole) return whole;
  return printer.document->commit();
}

}  // namespace windload::os
