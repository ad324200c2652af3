// What the end-to-end tests' commands need on Windows that cmd.exe cannot do:
//   command_tool cat        the standard input to the standard output, exactly
//   command_tool head N     its first N bytes, then the end, the rest unread
//   command_tool sleep N FILE   "command_tool: sleeping" on its standard output
//                           once it runs, N seconds, then FILE made: a slow
//                           command that leaves FILE only when it was not
//                           ended before
//   command_tool /s /c ...  as the command interpreter (COMSPEC): its command
//                           line after its own name, appended to the file
//                           that COMMAND_TOOL_RECORD names
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool write_all(HANDLE out, const char* bytes, DWORD count) {
  for (DWORD done = 0; done < count;) {
    DWORD written = 0;
    if (!WriteFile(out, bytes + done, count - done, &written, nullptr)) return false;
    done += written;
  }
  return true;
}

// Copies up to `limit` bytes; false when a write fails.
bool copy(unsigned long long limit) {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  char buffer[1 << 16];
  while (limit > 0) {
    const DWORD wanted = static_cast<DWORD>(limit < sizeof buffer ? limit : sizeof buffer);
    DWORD count = 0;
    if (!ReadFile(in, buffer, wanted, &count, nullptr) || count == 0) return true;
    if (!write_all(out, buffer, count)) return false;
    limit -= count;
  }
  return true;
}

// The command line as the tool was given it, after its own name (quoted or
// not) and the blanks that follow it, in UTF-8.
std::string arguments_as_given() {
  const wchar_t* line = GetCommandLineW();
  const bool quoted = *line == L'"';
  for (++line; *line && (quoted ? *line != L'"' : *line != L' '); ++line) {
  }
  if (quoted && *line) ++line;
  while (*line == L' ') ++line;
  const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line, -1, text.data(), size, nullptr, nullptr);
  return text;
}

bool record_command_line() {
  wchar_t path[MAX_PATH];
  if (!GetEnvironmentVariableW(L"COMMAND_TOOL_RECORD", path, MAX_PATH)) return false;
  const HANDLE file =
      CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const std::string line = arguments_as_given() + "\n";
  const bool written = write_all(file, line.data(), static_cast<DWORD>(line.size()));
  CloseHandle(file);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "cat") == 0) return copy(~0ull) ? 0 : 1;
  if (argc == 3 && std::strcmp(argv[1], "head") == 0) return copy(std::strtoull(argv[2], nullptr, 10)) ? 0 : 1;
  if (argc >= 2 && std::strcmp(argv[1], "/s") == 0) return record_command_line() ? 0 : 1;
  if (argc == 4 && std::strcmp(argv[1], "sleep") == 0) {
    static constexpr char kSleeping[] = "command_tool: sleeping\r\n";
    if (!write_all(GetStdHandle(STD_OUTPUT_HANDLE), kSleeping, sizeof kSleeping - 1)) return 1;
    Sleep(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10) * 1000));
    const HANDLE file = CreateFileA(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(file);
    return 0;
  }
  return 2;
}
