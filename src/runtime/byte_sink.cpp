#include "runtime/byte_sink.h"

#include "runtime/fatal_error.h"

namespace windload {

namespace {

// Apart, so that a write the stream takes costs no more than its call.
[[noreturn, gnu::noinline]] void refuse_write(const os::SystemError& error) { throw refused_write(error); }

}  // namespace

void StreamSink::put(std::string_view bytes) {
  if (const os::Result<> written = stream_.write_all(bytes); !written) refuse_write(written.error());
}

}  // namespace windload
