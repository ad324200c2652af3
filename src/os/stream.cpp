// What a stream does the same way on every system, on the reads of its side.
#include "os/stream.h"

namespace windload::os {

Outcome Stream::read_all(std::string& out) const {
  char chunk[1 << 16];
  for (;;) {
    const ReadResult read = read_some(chunk, sizeof chunk);
    if (read.error) return read.error;
    if (read.count == 0) return {};
    out.append(chunk, read.count);
  }
}

}  // namespace windload::os
