// The floor for the table benchmark: the least a program can do to put the
// same bytes out with one write(2) per record. It reads a recorded run (its
// bytes, and the size of each write(2) it made) and writes those bytes to the
// standard output again, piece by piece, and nothing else.
//
//   floor OUTPUT_FILE WRITE_SIZES_FILE > /dev/null

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string read_file(const char* path) {
  std::string bytes;
  if (std::FILE* file = std::fopen(path, "rb")) {
    char block[1 << 16];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, n);
    std::fclose(file);
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: floor OUTPUT_FILE WRITE_SIZES_FILE\n", stderr);
    return 2;
  }
  const std::string bytes = read_file(argv[1]);
  const std::string sizes = read_file(argv[2]);

  std::size_t at = 0;
  for (const char* next = sizes.c_str(); *next != '\0';) {
    char* end;
    const std::size_t size = std::strtoul(next, &end, 10);
    if (end == next) break;
    next = end;
    if (at + size > bytes.size() || ::write(STDOUT_FILENO, bytes.data() + at, size) != static_cast<ssize_t>(size)) {
      std::fputs("floor: the recorded sizes do not match the recorded bytes\n", stderr);
      return 1;
    }
    at += size;
  }
  return at == bytes.size() ? 0 : 1;
}
