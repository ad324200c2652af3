#include "print/typeface.h"

#include FT_ADVANCES_H
#include FT_MODULE_H
#include <cairo-ft.h>

#include <cstdlib>
#include <string>

#include "os/file.h"
#include "print/failure.h"

namespace windload::print {

namespace {

const char* freetype_error_text(FT_Error error) {
#undef FTERRORS_H_
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERRORDEF(e, v, s) \
  case v:                    \
    return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
  return "unknown error";
}

[[noreturn]] void fail(const FontFile& file, const std::string& what) {
  throw Failure(font_name(file) + ": " + what);
}

// FreeType says only "cannot open resource" for a file it cannot read:
// the system says why.
void check_readable(const FontFile& file) {
  if (const os::Result<> readable = os::check_readable_file(file.path); !readable) fail(file, readable.error().text);
}

void* allocate(FT_Memory, long size) { return std::malloc(static_cast<std::size_t>(size)); }
void release(FT_Memory, void* block) { std::free(block); }
void* reallocate(FT_Memory, long, long size, void* block) {
  return std::realloc(block, static_cast<std::size_t>(size));
}

// The library's memory functions must stay while any face does, and cairo
// may keep a face to the end of the run: they are a constant of the program.
// FreeType's interface takes them without const; it only reads them.
constexpr FT_MemoryRec_ kMemoryFunctions{nullptr, allocate, release, reallocate};

FT_Memory memory_functions() { return const_cast<FT_Memory>(&kMemoryFunctions); }

const cairo_user_data_key_t kFaceKey{};

void release_face(void* data) {
  const FT_Face face = static_cast<FT_Face>(data);
  const FT_Library library = face->glyph->library;
  FT_Done_Face(face);
  FT_Done_Library(library);
}

}  // namespace

// FT_Init_FreeType's steps, with memory functions that outlive the library.
FontLibrary::FontLibrary() {
  if (const FT_Error error = FT_New_Library(memory_functions(), &library_)) {
    throw Failure(std::string("FreeType: ") + freetype_error_text(error));
  }
  FT_Add_Default_Modules(library_);
  FT_Set_Default_Properties(library_);
}

FontLibrary::~FontLibrary() { FT_Done_Library(library_); }

Typeface::Typeface(const FontLibrary& library, const FontFile& file) {
  check_readable(file);
  if (const FT_Error error = FT_New_Face(library.get(), file.path.c_str(), file.face_index, &face_)) {
    fail(file, std::string("not a font FreeType can load (") + freetype_error_text(error) + ")");
  }
  if (!FT_IS_SCALABLE(face_) || face_->units_per_EM == 0) {
    FT_Done_Face(face_);
    fail(file, "not a scalable font");
  }
  FT_Select_Charmap(face_, FT_ENCODING_UNICODE);
  // The face now belongs to cairo, which may keep it after this object is
  // gone; it releases the face, and the library's share in it, at the end.
  FT_Reference_Library(library.get());
  cairo_face_ = cairo_ft_font_face_create_for_ft_face(face_, FT_LOAD_NO_HINTING);
  cairo_font_face_set_user_data(cairo_face_, &kFaceKey, face_, release_face);
}

Typeface::~Typeface() { cairo_font_face_destroy(cairo_face_); }

unsigned Typeface::glyph(char32_t code) const { return FT_Get_Char_Index(face_, code); }

double Typeface::advance(unsigned glyph) const {
  FT_Fixed units = 0;
  FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &units);
  return static_cast<double>(units) / face_->units_per_EM;
}

double Typeface::ascent_share() const {
  const double height = face_->ascender - face_->descender;
  return height > 0 ? face_->ascender / height : 0.8;
}

}  // namespace windload::print
