// Where a channel's bytes finally go: each piece handed on is passed to the
// device whole, in one write.
#pragma once

#include <string_view>

#include "os/stream.h"

namespace windload {

class ByteSink {
 public:
  virtual ~ByteSink() = default;

  // Passes `bytes` on whole; a device that refuses them raises Refusal.
  virtual void put(std::string_view bytes) = 0;
};

// A file or pipe takes the byte stream unchanged.
class StreamSink : public ByteSink {
 public:
  explicit StreamSink(os::Stream stream) : stream_(stream) {}
  void put(std::string_view bytes) override;

 private:
  os::Stream stream_;
};

}  // namespace windload
