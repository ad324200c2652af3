// The program's place among the system's: its own path, its settings, paths.
#pragma once

#include <string>
#include <string_view>

namespace windload::os {

// The directory of the program's own executable; empty when it is not known.
std::string program_directory();

// `path` up to its last separator: "." for a bare name, "/" for the root.
std::string directory_of(std::string_view path);
// The last part of `path`.
std::string name_of(std::string_view path);
// `name` in `directory`.
std::string path_in(std::string_view directory, std::string_view name);

bool is_executable(const std::string& path);

// Whether a program `name` is found along PATH, as a child started with
// search_path would find it.
bool found_on_path(std::string_view name);

// An environment variable of the program; empty when it is unset.
std::string environment_value(const char* name);

}  // namespace windload::os
