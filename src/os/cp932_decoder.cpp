#include "os/cp932_decoder.h"

#include <utility>

#include "line_printer/line_printer.h"
#include "os/cp932_codec.h"

namespace windload::os {

namespace {

using line_printer::kReplacement;

// Not a character: marks a byte that starts a double-byte character.
constexpr char32_t kLead = 0xFFFFFFFF;

// The one character that `bytes` decode to whole, kReplacement when they are
// no character or more than one, kLead when they are an incomplete one. Every
// character of code page 932 is in the Basic Multilingual Plane: one UTF-16
// unit.
char32_t decode_one(Cp932Codec& codec, std::string_view bytes) {
  std::string out;
  const Cp932Codec::Progress progress = codec.convert(bytes, out);
  if (progress.stop == Cp932Codec::Stop::Incomplete) return kLead;
  if (progress.stop != Cp932Codec::Stop::End || out.size() != 2) return kReplacement;
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(out[i])); };
  return byte(1) << 8 | byte(0);
}

}  // namespace

// 60 lead bytes give 15360 pairs, decoded once: a few milliseconds, against
// a converter's call for every character of a long printout.
Result<> Cp932Decoder::open() {
  Cp932Codec codec;
  if (Result<> opened = codec.open("UTF-16LE"); !opened) return opened;
  pairs_.assign(256 * 256, 0);
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    single_[byte] = decode_one(codec, std::string_view(&c, 1));
    if (single_[byte] != kLead) continue;
    for (int trail = 0; trail < 256; ++trail) {
      const char pair[2] = {c, static_cast<char>(trail)};
      const char32_t code = decode_one(codec, std::string_view(pair, 2));
      if (code != kLead && code != kReplacement) pairs_[byte * 256 + trail] = code;
    }
  }
  return done;
}

line_printer::Character Cp932Decoder::decode(std::string_view bytes) const {
  const unsigned char first = static_cast<unsigned char>(bytes[0]);
  if (single_[first] != kLead) return {single_[first], 1};
  if (bytes.size() >= 2) {
    const unsigned char second = static_cast<unsigned char>(bytes[1]);
    if (const char32_t code = pairs_[first * 256 + second]) return {code, 2};
  }
  return {kReplacement, 1};
}

void Cp932Decoder::print_sheets(std::string_view stream, std::function<void(line_printer::Sheet&&)> take) const {
  line_printer::LinePrinter printer(std::move(take));
  for (std::size_t at = 0; at < stream.size();) {
    const line_printer::Character character = decode(stream.substr(at));
    printer.put(character);
    at += character.bytes;
  }
  printer.finish();
}

}  // namespace windload::os
