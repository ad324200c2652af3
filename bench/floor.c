/* The floor for the table benchmark: the least a program can do to put the
 * same bytes out with one write(2) per record. A plain C program linked to
 * the C library alone, so that nothing of its start-up is the program's
 * linking: it reads a recorded run (its bytes, and the size of each write(2)
 * it made, as 32-bit numbers) and writes those bytes to the standard output
 * again, piece by piece, and nothing else. It reads in large blocks into
 * buffers on its stack, so that its peak memory is a process's least and not
 * the recording's size.
 *
 *   bench_floor OUTPUT_FILE WRITE_SIZES_FILE > /dev/null
 */
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

enum { kBlock = 1 << 16 };

struct reader {
  int fd;
  size_t start; /* the bytes not yet taken: buffer[start, end) */
  size_t end;
  char buffer[kBlock];
};

/* 1 when `size` bytes are ready at r->buffer + r->start, reading more as
 * needed; 0 when the file ends first or `size` is more than a block. */
static int ready(struct reader *r, size_t size) {
  if (r->end - r->start >= size) return 1;
  if (size > kBlock) return 0;
  memmove(r->buffer, r->buffer + r->start, r->end - r->start);
  r->end -= r->start;
  r->start = 0;
  while (r->end < size) {
    const ssize_t n = read(r->fd, r->buffer + r->end, kBlock - r->end);
    if (n <= 0) return 0;
    r->end += (size_t)n;
  }
  return 1;
}

static int open_reader(struct reader *r, const char *path) {
  r->fd = open(path, O_RDONLY);
  if (r->fd >= 0) return 1;
  fprintf(stderr, "bench_floor: cannot read %s\n", path);
  return 0;
}

static int write_again(struct reader *bytes_in, struct reader *sizes_in) {
  while (ready(sizes_in, sizeof(uint32_t))) {
    uint32_t size;
    memcpy(&size, sizes_in->buffer + sizes_in->start, sizeof size);
    sizes_in->start += sizeof size;
    if (!ready(bytes_in, size) || write(STDOUT_FILENO, bytes_in->buffer + bytes_in->start, size) != (ssize_t)size) {
      fputs("bench_floor: the recorded sizes do not match the recorded bytes\n", stderr);
      return 0;
    }
    bytes_in->start += size;
  }
  if (ready(bytes_in, 1)) {
    fputs("bench_floor: the recorded sizes do not cover the recorded bytes\n", stderr);
    return 0;
  }
  return 1;
}

int main(int argc, char **argv) {
  if (argc != 3) {
    fputs("usage: bench_floor OUTPUT_FILE WRITE_SIZES_FILE\n", stderr);
    return 2;
  }
  struct reader bytes_in = {0}, sizes_in = {0};
  if (!open_reader(&bytes_in, argv[1]) || !open_reader(&sizes_in, argv[2])) return 1;
  return write_again(&bytes_in, &sizes_in) ? 0 : 1;
}
