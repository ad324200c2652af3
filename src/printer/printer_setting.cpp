#include "printer/printer_setting.h"

#include "os/system.h"
#include "text/ascii.h"

namespace windload {

namespace {

constexpr std::string_view kPdfSuffix = ".PDF";

bool names_pdf(std::string_view path) {
  return path.size() > kPdfSuffix.size() && upper_case(path.substr(path.size() - kPdfSuffix.size())) == kPdfSuffix;
}

}  // namespace

PrinterSetting printer_setting(std::string_view setting) {
  if (setting.empty()) return {PrinterSetting::Kind::File, std::string(os::kDefaultPrinterFile)};
  if (setting.front() == '|') return {PrinterSetting::Kind::Command, std::string(setting.substr(1))};
  if (names_pdf(setting)) return {PrinterSetting::Kind::Pdf, std::string(setting)};
  return {PrinterSetting::Kind::File, std::string(setting)};
}

}  // namespace windload
