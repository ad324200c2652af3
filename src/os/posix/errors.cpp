#include "os/posix/errors.h"

#include <errno.h>
#include <locale.h>
#include <string.h>

namespace windload::os::posix {

namespace {

// The "C" locale's text, so that a cause line does not follow the user's
// language.
std::string english_text(int error) {
  const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c_locale == static_cast<locale_t>(0)) return "error " + std::to_string(error);
  std::string text = strerror_l(error, c_locale);
  freelocale(c_locale);
  return text;
}

}  // namespace

SystemError error_from_errno(int error) {
  return {.code = error,
          .device_full = error == ENOSPC || error == EDQUOT || error == EFBIG,
          .reader_gone = error == EPIPE,
          .text = english_text(error)};
}

SystemError last_error() { return error_from_errno(errno); }

}  // namespace windload::os::posix
