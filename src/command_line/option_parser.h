// The one rule by which every command of the system reads its command line,
// each command with its own table of options:
//   - a long option is written in full, --NAME=VALUE or --NAME VALUE;
//   - a short one is -X, its value -XVALUE or -X VALUE;
//   - an option given twice counts once, the last one;
//   - "-" and every argument that does not begin with "-" is an operand.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace windload::command_line {

enum class Form {
  flag,    // given or not: --csv
  value,   // takes a value: --v0=34, --v0 34, -o FILE, -oFILE
  action,  // the command does this in place of its work, and the reading ends there: --help
};

struct Option {
  std::string_view name;     // with its dashes: "--v0", "-o"
  Form form;
  std::string_view allowed;  // for a value, what it may be: named when the value is missing
};

struct Syntax {
  std::span<const Option> options;
  bool double_dash_ends_options = false;  // "--" makes every later argument an operand
};

struct GivenOption {
  std::string_view name;
  std::string_view value;  // "" for a flag
};

struct ParsedArguments {
  std::optional<std::string_view> action;  // the action that ended the reading
  std::vector<GivenOption> given;          // each option in the order given
  std::vector<std::string_view> operands;  // likewise

  // The last value given to the option `name`, "" for a flag; nullopt when
  // it was not given.
  std::optional<std::string_view> value(std::string_view name) const;
  bool has(std::string_view name) const { return value(name).has_value(); }
  int times_given(std::string_view name) const;
};

// Reads the arguments up to the end or up to the first action. Throws
// UsageError for an unknown option, a value missing at the end of the line,
// or a value given to an option that takes none.
ParsedArguments parse_arguments(std::span<const std::string_view> arguments, const Syntax& syntax);

}  // namespace windload::command_line
