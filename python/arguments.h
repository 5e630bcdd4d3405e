// The one rule for the arguments of both modules, d2o and d2o.iapws2017, applied once per
// argument and call (never per element of an array):
//
// - a number argument is a real number: a Python float or int, a NumPy integer or floating
//   scalar, or a 0-d NumPy array of one; or an array (NumPy arrays, lists, tuples) of integer
//   or floating dtype. A bool (Python's, NumPy's, an array of them) is not a number.
//   Anything else (complex, decimal.Decimal, fractions.Fraction, str, bytes, None, any other
//   object) is a TypeError naming the function, the argument and the type given, never the
//   value; an int too large for a double (10**400) is an OverflowError.
// - errors= is 'raise' or 'ignore': another str is a ValueError, anything that is not a str
//   (None, b'ignore') a TypeError, both listing the two.
//
// The functions take their arguments as Python objects (Given below), so that the messages
// can name them, and convert them here.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <span>

#include "python/function.h"

namespace python {

// What a refusal says an argument must be: d2o.iapws2017's messages say "a real number or an
// array of them", d2o's keep the words they had before its functions took arrays, "a real
// number".
enum class Words { number, number_or_array };

// Where an argument goes, for the messages: the function's qualified name
// ("d2o.iapws2017.density"), the argument's ("T") and the words of its module.
struct Place {
  const char* function;
  const char* argument;
  Words words;
};

// A number argument: a real number (scalar true, value its value: exact for a float, the
// nearest double for an int or a NumPy scalar, as float() gives) or an array of integer or
// floating dtype (scalar false, array the NumPy array: the argument itself, or np.asarray of a
// list). A real number never imports NumPy; anything else is refused as above, without NumPy if
// it cannot be imported.
struct RealArgument {
  bool scalar = true;
  double value = 0;
  pybind11::object array;
};
RealArgument real_number_or_array(pybind11::handle value, const Place& place);

// The arguments of a call of function(names..., *, errors='raise'): values[i] the object given
// for names[i], spelled[i] the name it was given by (names[i], or the alias), errors that for
// errors= (left as it is if not given). A keyword alias, if not null,
// is another name of names[aliased] (the legacy spelling P of a pressure p). Too many, too few,
// unknown or doubled arguments are a TypeError as Python words them.
struct Signature {
  const char* function;
  std::span<const char* const> names;
  const char* alias = nullptr;
  std::size_t aliased = 0;
};
void parse_call(const Signature& signature, const Call& call, std::span<pybind11::handle> values,
                std::span<const char*> spelled, pybind11::handle& errors);

// errors=: true for 'ignore', false for 'raise' or a null handle (not given).
bool ignore_errors(pybind11::handle errors, const char* function);

// An argument passed through as the object given, converted in the function's body; Tag::name
// names its type in the function's signature.
template <class Tag>
struct Given {
  pybind11::handle value;
};

struct NumberTag {
  static constexpr auto name = pybind11::detail::const_name("float | numpy.ndarray");
};
struct ErrorsTag {
  static constexpr auto name = pybind11::detail::const_name("str");
};
using NumberArgument = Given<NumberTag>;
using ErrorsArgument = Given<ErrorsTag>;

}  // namespace python

namespace pybind11::detail {

template <class Tag>
struct type_caster<python::Given<Tag>> {
  PYBIND11_TYPE_CASTER(python::Given<Tag>, Tag::name);

  bool load(handle source, bool) {
    value.value = source;
    return static_cast<bool>(source);
  }

  static handle cast(const python::Given<Tag>& given, return_value_policy, handle) {
    return given.value.inc_ref();
  }
};

}  // namespace pybind11::detail
