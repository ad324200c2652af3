/*
 * Finds the printer's font file, reads its facts and later checks on a device context that GDI
 * selects that very font. load parses the bytes before it registers anything, so an unreadable
 * file leaves nothing to undo. The PrinterFont it returns owns the registration of a user's font,
 * and must live as long as anyone selects the font by its family name.
 */
#include "os/windows/printer_font.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "os/file.h"
#include "os/program.h"
#include "os/windows/sheet_drawer.h"
#include "os/windows/wide_text.h"
#include "text/font_coverage.h"

namespace windload::os::windows {

namespace {

constexpr char kSystemFontName[] = "MS Gothic";
constexpr wchar_t kSystemFontFile[] = L"\\Fonts\\msgothic.ttc";

SystemError font_error(std::string text) { return {.text = std::move(text)}; }

std::string system_font_path() {
  wchar_t directory[MAX_PATH];
  const UINT length = GetWindowsDirectoryW(directory, MAX_PATH);
  // When the buffer is too small the call returns the size it needs, so a length of MAX_PATH or
  // more means that the directory was not written.
  if (length == 0 || length >= MAX_PATH) return {};
  return utf8(std::wstring(directory, length) + kSystemFontFile);
}

Result<std::string> file_bytes(const std::string& path) {
  const Result<File> file = open_for_reading(path);
  if (!file) return failed(file.error());
  return file->stream().read_all();
}

// The family of the font selected on `dc`, as its outline metrics name it.
std::wstring selected_family(HDC dc) {
  // The first call only asks for the size, which varies with the names stored behind the
  // structure; 0 means that the selected font has no outline metrics.
  const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
  if (size == 0) return {};
  std::vector<BYTE> metrics(size);
  auto* outline = reinterpret_cast<OUTLINETEXTMETRICW*>(metrics.data());
  if (GetOutlineTextMetricsW(dc, size, outline) == 0) return {};
  // otmpFamilyName is declared as a pointer but holds a byte offset from the start of the
  // structure.
  return reinterpret_cast<const wchar_t*>(metrics.data() + reinterpret_cast<std::uintptr_t>(outline->otmpFamilyName));
}

bool has_glyph(HDC dc, char32_t code) {
  // One UTF-16 unit is looked up, so `code` must lie below 0x10000.
  const wchar_t unit = static_cast<wchar_t>(code);
  WORD index = 0;
  return GetGlyphIndicesW(dc, &unit, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 && index != 0xFFFF && index != 0;
}

}  // namespace

Result<PrinterFont> PrinterFont::load() {
  const std::string user_font = environment_value("WINDLOAD_FONT");
  const bool system_font = user_font.empty();
  const std::string path = system_font ? system_font_path() : user_font;
  const Result<std::string> bytes = file_bytes(path);
  if (!bytes) {
    if (system_font) {
      return failed(font_error("the font MS Gothic is not installed (it comes with Windows' optional feature "
                               "\"Japanese Supplemental Fonts\")"));
    }
    return failed(font_error(path + ": " + bytes.error().text));
  }
  std::optional<FontFacts> facts = font_facts(*bytes);
  if (!facts) return failed(font_error(path + " is not a TrueType or OpenType font"));
  if (system_font) return PrinterFont(kSystemFontName, {}, std::move(*facts));
  std::wstring file = wide(path);
  if (AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr) == 0) return failed(font_error(path + " cannot be loaded"));
  return PrinterFont(path, std::move(file), std::move(*facts));
}

// The exchange leaves the other object's file name empty for certain, so that its destructor does
// not unregister the font under its new owner.
PrinterFont::PrinterFont(PrinterFont&& other) noexcept
    : name_(std::move(other.name_)),
      private_file_(std::exchange(other.private_file_, {})),
      facts_(std::move(other.facts_)) {}

PrinterFont::~PrinterFont() {
  if (!private_file_.empty()) RemoveFontResourceExW(private_file_.c_str(), FR_PRIVATE, nullptr);
}

Result<> PrinterFont::check(HDC dc, const GridPlacement& grid) const {
  const HFONT font = create_grid_font(family(), grid);
  const HGDIOBJ replaced = SelectObject(dc, font);
  const std::wstring selected = selected_family(dc);
  // The fault is kept and not returned at once, so that the device context gets its old font back
  // on either path.
  std::optional<std::string> fault;
  // An empty `selected` matches nothing, since family_names keeps no empty name.
  if (std::find(facts_.families.begin(), facts_.families.end(), selected) == facts_.families.end()) {
    fault = name_ + " is not the font that Windows selects for it (" + (selected.empty() ? "none" : utf8(selected)) + ")";
  } else if (const std::optional<std::string> missing = missing_glyphs([&](char32_t code) { return has_glyph(dc, code); })) {
    fault = name_ + " " + *missing;
  }
  // The old font goes back first, because a font must not be deleted while it is selected.
  SelectObject(dc, replaced);
  DeleteObject(font);
  if (fault) return failed(font_error(*fault));
  return done;
}

}  // namespace windload::os::windows
