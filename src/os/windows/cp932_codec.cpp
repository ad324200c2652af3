#include "os/cp932_codec.h"

#include <windows.h>

#include "os/windows/errors.h"
#include "os/windows/wide_text.h"
#include "text/cp932_bytes.h"

namespace windload::os {

namespace {

// The converter's number: the target's code page.
constexpr std::intptr_t kToUtf16 = 1200;

// Bytes that Windows' table gives code points of their own (U+0080 and
// private-use characters) but that start no character of code page 932.
bool starts_no_character(unsigned char c) { return c == 0x80 || c == 0xA0 || c >= 0xFD; }

// The bytes of the code page 932 character at the start of `text`: two after
// a lead byte, else one.
std::size_t character_bytes(std::string_view text) { return is_cp932_lead_byte(static_cast<unsigned char>(text[0])) ? 2 : 1; }

// Windows' own table decodes the character, or reports that it does not:
// without MB_ERR_INVALID_CHARS it would put in a look-alike.
bool decodes(std::string_view character, std::wstring& wide) {
  if (starts_no_character(static_cast<unsigned char>(character[0]))) return false;
  wchar_t units[2];
  const int count = MultiByteToWideChar(windows::kCp932, MB_ERR_INVALID_CHARS, character.data(),
                                        static_cast<int>(character.size()), units, 2);
  if (count <= 0) return false;
  wide.append(units, static_cast<std::size_t>(count));
  return true;
}

}  // namespace

Cp932Codec::~Cp932Codec() = default;

// Windows converts to the wide text of its own calls, UTF-16, and from there
// to UTF-8.
Result<> Cp932Codec::open(const std::string& charset) {
  if (charset != "UTF-16LE" && charset != "UTF-8") return failed(windows::error_from_code(ERROR_NOT_SUPPORTED));
  converter_ = charset == "UTF-8" ? CP_UTF8 : kToUtf16;
  return done;
}

Cp932Codec::Progress Cp932Codec::convert(std::string_view text, std::string& out) {
  std::wstring wide;
  std::size_t converted = 0;
  Stop stop = Stop::End;
  while (converted < text.size()) {
    const std::size_t size = character_bytes(text.substr(converted));
    if (converted + size > text.size()) {
      stop = Stop::Incomplete;
      break;
    }
    if (!decodes(text.substr(converted, size), wide)) {
      stop = Stop::Unconvertible;
      break;
    }
    converted += size;
  }
  if (converter_ == CP_UTF8) {
    out += windows::utf8(wide);
  } else {
    out.append(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
  }
  return {converted, stop};
}

}  // namespace windload::os
