#include "runtime/byte_sink.h"

#include "runtime/fatal_error.h"

namespace windload {

void StreamSink::put(std::string_view bytes) {
  if (const os::Result<> written = stream_.write_all(bytes); !written) throw refused_write(written.error());
}

}  // namespace windload
