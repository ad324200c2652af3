// The same-linked floor for the table benchmark, beside floor.c: the least a
// program can do to put the same bytes out with one write(2) per record. It maps a recorded run (its
// bytes, and the size of each write(2) it made, as 32-bit numbers) and writes
// those bytes to the standard output again, piece by piece, and nothing else.
//
// It is a C++ program as the program is: its errors are exceptions, which is
// what makes the linker bring in the C++ runtime, so that, with the program's
// link options, the floor loads the runtime just as the program does and its
// start-up costs the same.
//
//   bench_floor_linked OUTPUT_FILE WRITE_SIZES_FILE > /dev/null

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// The file's bytes, mapped: no copy to read them.
std::string_view map_file(const char* path) {
  const int fd = ::open(path, O_RDONLY);
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0) throw std::runtime_error(std::string("cannot read ") + path);
  const auto size = static_cast<std::size_t>(status.st_size);
  void* bytes = size ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
  ::close(fd);
  if (bytes == MAP_FAILED) throw std::runtime_error(std::string("cannot map ") + path);
  return bytes ? std::string_view(static_cast<const char*>(bytes), size) : std::string_view();
}

void write_again(std::string_view bytes, std::string_view sizes) {
  std::size_t at = 0;
  for (std::size_t next = 0; next + sizeof(std::uint32_t) <= sizes.size(); next += sizeof(std::uint32_t)) {
    std::uint32_t size;
    std::memcpy(&size, sizes.data() + next, sizeof size);
    if (at + size > bytes.size() || ::write(STDOUT_FILENO, bytes.data() + at, size) != static_cast<ssize_t>(size))
      throw std::runtime_error("the recorded sizes do not match the recorded bytes");
    at += size;
  }
  if (at != bytes.size()) throw std::runtime_error("the recorded sizes do not cover the recorded bytes");
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 3) {
    std::fputs("usage: bench_floor_linked OUTPUT_FILE WRITE_SIZES_FILE\n", stderr);
    return 2;
  }
  const std::string_view bytes = map_file(argv[1]);
  const std::string_view sizes = map_file(argv[2]);
  write_again(bytes, sizes);
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "bench_floor_linked: %s\n", error.what());
  return 1;
}
