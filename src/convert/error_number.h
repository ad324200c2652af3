// The numbers of the run-time errors and the message that goes with each.
#pragma once

#include <string_view>

namespace windload {

enum class ErrorNumber : int {
  IntegerOverflow = 6100,
  IntegerBadByte = 6101,
  RealSecondPoint = 6102,
  RealBytesLeftOver = 6103,
  RealOverflow = 6104,
  IntegerSecondHash = 6302,
  IntegerBadRadix = 6303,
  LineTooLong = 6407,
  WriteRefused = 6421,
  DeviceFull = 6422,
  ReadFailed = 6500,
  EndOfInput = 6501,
};

// One short line naming the cause, for the fatal error report.
std::string_view error_message(ErrorNumber number);

}  // namespace windload
