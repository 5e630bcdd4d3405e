// The fatal conditions of the program, each with the three values of its report: the run-time
// error code, the message and the status. This is the one list of them: the console, the property
// routines, the library's public errors and the tests all take the triples from here.
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

struct FatalCondition {
  std::uint16_t code;
  std::string_view message;  // at most 78 characters, shown as is
  std::uint16_t status;      // 0 for the floating-point conditions; the kind number for input
};

namespace fatal {

// Floating-point conditions: an elementary function outside its domain or range, or a condition
// of plain arithmetic. Status 0; each message but the last ends with one blank.
inline constexpr FatalCondition real_divide_by_zero{2100, "REAL divide by zero ", 0};
inline constexpr FatalCondition real_math_overflow{2101, "REAL math overflow ", 0};
inline constexpr FatalCondition exp_argument_range{2103, "EXP argument range ", 0};
inline constexpr FatalCondition sqrt_of_negative{2104, "SQRT of negative argument ", 0};
inline constexpr FatalCondition ln_of_non_positive{2105, "LN of non-positive argument ", 0};
inline constexpr FatalCondition negative_real_power{2133, "negative REAL to REAL power ", 0};
inline constexpr FatalCondition real_indefinite{
    2136, "REAL Indefinite (uninitialized or previous error)", 0};

// Console input: the kind of failure and the file USER; the status is the kind number.
inline constexpr FatalCondition data_format{1236, "Data format error in file USER", 14};
inline constexpr FatalCondition line_too_long{1273, "Data format error in file USER", 14};
inline constexpr FatalCondition end_of_input{1298, "Operation error in file USER", 3};
inline constexpr FatalCondition list_asterisk{1281, "List directed error in file USER", 17};
inline constexpr FatalCondition list_second_repeat{1282, "List directed error in file USER", 17};
inline constexpr FatalCondition list_bad_repeat{1283, "List directed error in file USER", 17};

// Every condition once, floating-point first.
inline constexpr FatalCondition all[] = {
    real_divide_by_zero, real_math_overflow,  exp_argument_range, sqrt_of_negative,
    ln_of_non_positive,  negative_real_power, real_indefinite,    data_format,
    line_too_long,       end_of_input,        list_asterisk,      list_second_repeat,
    list_bad_repeat,
};

// True for the floating-point conditions (status 0), false for console input.
constexpr bool is_floating_point(const FatalCondition& condition) {
  return condition.status == 0;
}

}  // namespace fatal
}  // namespace console
