// Built without coverage (-fno-sanitize=fuzzer-no-link): in a file with
// coverage the compiler adds its own references to the section's bounds, and
// a declaration of them here would make it rename and lose its own.
#include "child_coverage.h"

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" {
// The section of the inline 8-bit counters, bounded by the linker.
extern __attribute__((weak)) std::uint8_t __start___sancov_cntrs;
extern __attribute__((weak)) std::uint8_t __stop___sancov_cntrs;
}

namespace child_coverage {

namespace {

// The whole pages that hold the counters, and the shared memory of that size.
std::uintptr_t pages_start = 0;
std::size_t pages_length = 0;
std::uint8_t* shared_pages = nullptr;

std::uint8_t* counters_begin() { return &__start___sancov_cntrs; }
std::uint8_t* counters_end() { return &__stop___sancov_cntrs; }

}  // namespace

void prepare() {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  pages_start = reinterpret_cast<std::uintptr_t>(counters_begin()) & ~(page - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(counters_end()) + page - 1) & ~(page - 1);
  pages_length = end - pages_start;
  void* pages = mmap(nullptr, pages_length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (counters_begin() == counters_end() || pages == MAP_FAILED) std::abort();
  shared_pages = static_cast<std::uint8_t*>(pages);
}

// The pages are copied with whatever else they hold, the counters starting
// from zero: the forking process counts its own runs. The copy reads around
// the counters, where AddressSanitizer sees the red zones of other globals.
__attribute__((no_sanitize("address"))) void share_with_parent() {
  const auto* from = reinterpret_cast<const volatile std::uint8_t*>(pages_start);
  volatile std::uint8_t* to = shared_pages;
  const std::size_t counters = reinterpret_cast<std::uintptr_t>(counters_begin()) - pages_start;
  const std::size_t counters_end_at = reinterpret_cast<std::uintptr_t>(counters_end()) - pages_start;
  for (std::size_t at = 0; at < pages_length; ++at) to[at] = at >= counters && at < counters_end_at ? 0 : from[at];
  if (syscall(SYS_mremap, shared_pages, pages_length, pages_length, MREMAP_MAYMOVE | MREMAP_FIXED, pages_start) == -1) {
    _exit(86);
  }
}

void take_from_child() {
  const std::uint8_t* child = shared_pages + (reinterpret_cast<std::uintptr_t>(counters_begin()) - pages_start);
  for (std::uint8_t* counter = counters_begin(); counter < counters_end(); ++counter, ++child) {
    *counter = std::max(*counter, *child);
  }
}

}  // namespace child_coverage
