/*
 * Takes a font's family names and ascent share straight from its bytes, without asking GDI.
 * font_facts finds the face, checks its version and then reaches each table through table_offset,
 * whose results count from the start of the bytes, in a collection too. The numbers come through
 * Bytes as optionals, so that a value that cannot be read ends a search or gives way to a default.
 */
#include "os/windows/font_file.h"

#include <algorithm>
#include <cstdint>

namespace windload::os::windows {

namespace {

// The big-endian numbers of a font's tables, read where they lie; a read
// past the end is nothing.
class Bytes {
 public:
  explicit Bytes(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::uint32_t> number(std::size_t at, int size) const {
    if (at + size > bytes_.size()) return std::nullopt;
    std::uint32_t value = 0;
    // The first byte ends up highest: 01 02 gives 0x0102. Without the unsigned cast a byte of 0x80
    // or more would be sign-extended over the bits above it.
    for (int i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes_[at + i]);
    return value;
  }
  std::optional<std::uint32_t> u16(std::size_t at) const { return number(at, 2); }
  std::optional<std::uint32_t> u32(std::size_t at) const { return number(at, 4); }
  std::optional<int> s16(std::size_t at) const {
    const auto value = u16(at);
    if (!value) return std::nullopt;
    // Narrowing to 16 bits brings the sign back: 0xFF00 becomes -256, as a descender needs.
    return static_cast<std::int16_t>(*value);
  }

 private:
  // A view and no copy: the font's bytes must outlive this object.
  std::string_view bytes_;
};

// Four letters and the terminator, packed in the order in which u32 reads them, so that the two
// compare directly: "name" is 0x6E616D65.
constexpr std::uint32_t tag(const char (&name)[5]) {
  return std::uint32_t(name[0]) << 24 | std::uint32_t(name[1]) << 16 | std::uint32_t(name[2]) << 8 | std::uint32_t(name[3]);
}

constexpr std::uint32_t kCollection = tag("ttcf");
constexpr std::uint32_t kTrueType = 0x00010000;
constexpr std::uint32_t kOpenType = tag("OTTO");
constexpr std::uint32_t kFamily = 1;
constexpr std::uint32_t kTypographicFamily = 16;
constexpr std::uint32_t kUnicodePlatform = 0;
constexpr std::uint32_t kWindowsPlatform = 3;

// Where the table `name` of the face at `face` starts, if it has one.
std::optional<std::uint32_t> table_offset(const Bytes& font, std::uint32_t face, std::uint32_t name) {
  const auto tables = font.u16(face + 4);
  if (!tables) return std::nullopt;
  for (std::uint32_t i = 0; i < *tables; ++i) {
    // The records follow the face's 12-byte header, 16 bytes each, with the tag first and the
    // table's offset 8 bytes in: record 2 of a face at 0 lies at 44.
    const std::uint32_t record = face + 12 + 16 * i;
    if (font.u32(record) == name) return font.u32(record + 8);
  }
  return std::nullopt;
}

// The UTF-16 family names of the Unicode and Windows platforms.
std::vector<std::wstring> family_names(const Bytes& font, std::uint32_t table) {
  std::vector<std::wstring> names;
  const auto count = font.u16(table + 2);
  const auto strings = font.u16(table + 4);
  if (!count || !strings) return names;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const std::uint32_t record = table + 6 + 12 * i;
    const auto platform = font.u16(record);
    const auto id = font.u16(record + 6);
    const auto length = font.u16(record + 8);
    const auto offset = font.u16(record + 10);
    // A record cut off by the end of the bytes ends the search, but the names found before it are
    // kept.
    if (!platform || !id || !length || !offset) break;
    if (*platform != kUnicodePlatform && *platform != kWindowsPlatform) continue;
    if (*id != kFamily && *id != kTypographicFamily) continue;
    std::wstring name;
    // An odd last byte is left out: a length of 5 reads the units at 0 and 2.
    for (std::uint32_t at = 0; at + 1 < *length; at += 2) {
      const auto unit = font.u16(table + *strings + *offset + at);
      if (!unit) break;
      name += static_cast<wchar_t>(*unit);
    }
    // Platforms and languages often repeat a name, which is kept once. The order stays that of the
    // table, and PrinterFont::family() takes the first.
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

// As FreeType takes them: the horizontal header's, else the typographic ones.
double ascent_share(const Bytes& font, std::uint32_t face) {
  int ascender = 0;
  int descender = 0;
  if (const auto hhea = table_offset(font, face, tag("hhea"))) {
    ascender = font.s16(*hhea + 4).value_or(0);
    descender = font.s16(*hhea + 6).value_or(0);
  }
  if (ascender == 0 && descender == 0) {
    if (const auto os2 = table_offset(font, face, tag("OS/2"))) {
      ascender = font.s16(*os2 + 68).value_or(0);
      descender = font.s16(*os2 + 70).value_or(0);
    }
  }
  const int height = ascender - descender;
  // An ascender of 220 and a descender of -36 give 220 / 256, about 0.86. Without a positive
  // height, as when both tables are absent, the default share stands and nothing is divided by
  // zero.
  return height > 0 ? static_cast<double>(ascender) / height : FontFacts{}.ascent_share;
}

}  // namespace

std::optional<FontFacts> font_facts(std::string_view bytes) {
  const Bytes font(bytes);
  std::optional<std::uint32_t> face = 0;
  if (font.u32(0) == kCollection) face = font.u32(12);
  if (!face) return std::nullopt;
  const auto version = font.u32(*face);
  // An empty `version` equals neither constant, so bytes too short to hold one are turned away
  // here too.
  if (version != kTrueType && version != kOpenType) return std::nullopt;
  FontFacts facts;
  if (const auto name = table_offset(font, *face, tag("name"))) facts.families = family_names(font, *name);
  // PrinterFont::family() calls front() on this list, so it must hold at least one name.
  if (facts.families.empty()) return std::nullopt;
  facts.ascent_share = ascent_share(font, *face);
  return facts;
}

}  // namespace windload::os::windows
