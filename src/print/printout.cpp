#include "print/printout.h"

#include "line_printer/line_printer.h"
#include "os/cp932_decoder.h"
#include "print/failure.h"

namespace windload::print {

std::string render_pdf(std::string_view stream, const Fonts& fonts, const DocumentInfo& info) {
  os::Cp932Decoder decoder;
  if (const os::Result<> opened = decoder.open(); !opened) throw Failure("iconv: CP932: " + opened.error().text);
  PdfDocument document(fonts, info);
  line_printer::LinePrinter printer([&](line_printer::Sheet&& sheet) { document.add_sheet(sheet); });
  decoder.decode_all(stream, [&](line_printer::Character character) { printer.put(character); });
  printer.finish();
  return document.finish();
}

}  // namespace windload::print
