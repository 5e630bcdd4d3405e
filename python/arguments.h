// The one rule for the arguments of both modules, d2o and d2o.iapws2017, applied once per
// argument and call (never per element of an array):
//
// - a number argument is a real number: a Python float or int, a NumPy integer or floating
//   scalar, or a 0-d NumPy array of one; d2o.iapws2017 also takes arrays (NumPy arrays, lists)
//   of integer or floating dtype. A bool (Python's, NumPy's, an array of them) is not a number.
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

namespace python {

// Where an argument goes, for the messages: the function's qualified name
// ("d2o.iapws2017.density") and the argument's ("T").
struct Place {
  const char* function;
  const char* argument;
};

// A real number's value as a double: exact for a float, the nearest double for an int or a
// NumPy scalar (as float() gives). Anything else is refused as above; an array with dimensions
// too, with TypeError (the legacy functions take no arrays). Needs no NumPy.
double real_number(pybind11::handle value, const Place& place);

// A number argument of d2o.iapws2017: a real number (as real_number: scalar is true, value set)
// or an array of integer or floating dtype (scalar false, array the NumPy array: the argument
// itself, or np.asarray of a list). A real number never imports NumPy.
struct RealArgument {
  bool scalar = true;
  double value = 0;
  pybind11::object array;
};
RealArgument real_number_or_array(pybind11::handle value, const Place& place);

// errors=: true for 'ignore', false for 'raise'.
bool ignore_errors(pybind11::handle errors, const char* function);

// An argument passed through as the object given, converted in the function's body; Tag::name
// names its type in the function's signature.
template <class Tag>
struct Given {
  pybind11::handle value;
};

struct NumberTag {
  static constexpr auto name = pybind11::detail::const_name("float");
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
