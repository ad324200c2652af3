// What a stream does the same way on every system, on the reads of its side.
#include "os/stream.h"

namespace windload::os {

Result<std::string> Stream::read_all() const {
  std::string all;
  char chunk[1 << 16];
  for (;;) {
    const ReadResult read = read_some(chunk, sizeof chunk);
    if (!read) return failed(read.error());
    if (*read == 0) return all;
    all.append(chunk, *read);
  }
}

}  // namespace windload::os
