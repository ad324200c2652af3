// Installs the printers of the Windows build's tests in the tests' Wine
// prefix: Wine's PostScript driver, with the generic PPD that Wine's spooler
// carries, on the ports the tests give. The jobs go where the port's command
// puts them; none reaches a real printer.
//   test_printers NAME=PORT ... [--default NAME]
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <string>

namespace {

constexpr wchar_t kDriver[] = L"Wine PostScript Driver";
constexpr wchar_t kEnvironment[] = L"Windows x64";
constexpr wchar_t kPpd[] = L"generic.ppd";

// The generic PPD that Wine's spooler keeps as a resource of its own, put
// in the drivers' directory, where the driver looks for its data file.
bool write_generic_ppd() {
  wchar_t directory[MAX_PATH];
  DWORD size = 0;
  if (!GetPrinterDriverDirectoryW(nullptr, const_cast<wchar_t*>(kEnvironment), 1, reinterpret_cast<BYTE*>(directory),
                                  sizeof directory, &size)) {
    return false;
  }
  const std::wstring path = std::wstring(directory) + L"\\" + kPpd;
  const HMODULE spooler = LoadLibraryW(L"winspool.drv");
  const HRSRC resource = spooler ? FindResourceW(spooler, MAKEINTRESOURCEW(1), L"PPDFILE") : nullptr;
  if (!resource) return false;
  const HGLOBAL loaded = LoadResource(spooler, resource);
  size = SizeofResource(spooler, resource);
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool wrote = WriteFile(file, LockResource(loaded), size, &written, nullptr) && written == size;
  CloseHandle(file);
  return wrote;
}

bool add_driver() {
  DRIVER_INFO_3W driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<wchar_t*>(kDriver);
  driver.pEnvironment = const_cast<wchar_t*>(kEnvironment);
  driver.pDriverPath = const_cast<wchar_t*>(L"wineps.drv");
  driver.pDataFile = const_cast<wchar_t*>(kPpd);
  driver.pConfigFile = const_cast<wchar_t*>(L"wineps.drv");
  driver.pDefaultDataType = const_cast<wchar_t*>(L"RAW");
  return AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES) ||
         GetLastError() == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED;
}

// Printed by the "winprint" processor as RAW data: Wine's own processor
// fails on RAW.
bool add_printer(std::wstring name, std::wstring port) {
  PRINTER_INFO_2W printer{};
  printer.pPrinterName = name.data();
  printer.pPortName = port.data();
  printer.pDriverName = const_cast<wchar_t*>(kDriver);
  printer.pPrintProcessor = const_cast<wchar_t*>(L"winprint");
  printer.pDatatype = const_cast<wchar_t*>(L"RAW");
  printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  const HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
  if (!added) return false;
  ClosePrinter(added);
  return true;
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
  if (count < 2) {
    std::fputs("usage: test_printers NAME=PORT ... [--default NAME]\n", stderr);
    return 2;
  }
  if (!write_generic_ppd() || !add_driver()) {
    std::fprintf(stderr, "test_printers: the PostScript driver: error %lu\n", GetLastError());
    return 1;
  }
  for (int i = 1; i < count; ++i) {
    const std::wstring argument = arguments[i];
    if (argument == L"--default" && i + 1 < count) {
      if (!SetDefaultPrinterW(arguments[++i])) {
        std::fprintf(stderr, "test_printers: default printer: error %lu\n", GetLastError());
        return 1;
      }
      continue;
    }
    const std::size_t equals = argument.find(L'=');
    if (equals == std::wstring::npos || !add_printer(argument.substr(0, equals), argument.substr(equals + 1))) {
      std::fprintf(stderr, "test_printers: printer %ls: error %lu\n", arguments[i], GetLastError());
      return 1;
    }
  }
  return 0;
}
