// The arguments of both modules (python/arguments.h): one conversion per argument and call.
#include "python/arguments.h"

#include <pybind11/pybind11.h>

#include <algorithm>
#include <string>

namespace py = pybind11;

namespace python {

namespace {

// What the argument must be, in the words of its module.
const char* expected(const Place& place) {
  return place.words == Words::number ? "a real number" : "a real number or an array of them";
}

// The type's name, such as "complex", "decimal.Decimal" or "numpy.complex128": never the value.
std::string type_name(py::handle value) {
  return Py_TYPE(value.ptr())->tp_name;
}

[[noreturn]] void refuse(const Place& place, const std::string& given) {
  throw py::type_error(std::string(place.function) + "() argument '" + place.argument +
                       "' must be " + expected(place) + ", not " + given);
}

double int_value(py::handle value, const Place& place) {
  const double x = PyLong_AsDouble(value.ptr());
  if (x == -1.0 && PyErr_Occurred()) {
    if (!PyErr_ExceptionMatches(PyExc_OverflowError)) throw py::error_already_set();
    PyErr_Clear();
    PyErr_SetString(PyExc_OverflowError, (std::string(place.function) + "() argument '" +
                                          place.argument + "': int too large to convert to float")
                                             .c_str());
    throw py::error_already_set();
  }
  return x;
}

// NumPy, or a null object where it cannot be imported (then no NumPy object exists).
py::object numpy_if_importable() {
  PyObject* numpy = PyImport_ImportModule("numpy");
  if (!numpy) {
    if (!PyErr_ExceptionMatches(PyExc_ImportError)) throw py::error_already_set();
    PyErr_Clear();
    return {};
  }
  return py::reinterpret_steal<py::object>(numpy);
}

bool isinstance_of(py::handle value, const py::object& numpy, const char* type) {
  const int is = PyObject_IsInstance(value.ptr(), numpy.attr(type).ptr());
  if (is < 0) throw py::error_already_set();
  return is == 1;
}

// Integer or floating: kinds 'i', 'u' and 'f'; not 'b' (bool), 'c' (complex), 'O' (object),
// 'U' and 'S' (str and bytes), 'M' and 'm' (dates and times), 'V'.
bool real_dtype(py::handle array) {
  const std::string kind = py::str(array.attr("dtype").attr("kind"));
  return kind == "i" || kind == "u" || kind == "f";
}

std::string of_dtype(py::handle value, py::handle array) {
  return type_name(value) + " of dtype " + std::string(py::str(array.attr("dtype")));
}

// The value of a NumPy scalar or 0-d array of real dtype, as float() gives it.
double numpy_value(py::handle value) {
  const double x = PyFloat_AsDouble(value.ptr());
  if (x == -1.0 && PyErr_Occurred()) throw py::error_already_set();
  return x;
}

int ndim(py::handle array) {
  return array.attr("ndim").cast<int>();
}

}  // namespace

RealArgument real_number_or_array(py::handle value, const Place& place) {
  PyObject* v = value.ptr();
  if (PyFloat_Check(v)) return {true, PyFloat_AS_DOUBLE(v), {}};
  if (PyBool_Check(v)) refuse(place, "bool");
  if (PyLong_Check(v)) return {true, int_value(value, place), {}};
  const py::object numpy = numpy_if_importable();
  if (!numpy) refuse(place, type_name(value));
  if (isinstance_of(value, numpy, "generic")) {
    if (!real_dtype(value)) refuse(place, type_name(value));
    return {true, numpy_value(value), {}};
  }
  // An array as it is; anything else as NumPy makes an array of it: a list or tuple of
  // numbers, or a 0-d array of an object that is no number (a str, None, a Decimal).
  const bool is_array = isinstance_of(value, numpy, "ndarray");
  py::object array =
      is_array ? py::reinterpret_borrow<py::object>(value) : numpy.attr("asarray")(value);
  const bool dimensions = ndim(array) != 0;
  if (!real_dtype(array))
    refuse(place, is_array || dimensions ? of_dtype(value, array) : type_name(value));
  if (!dimensions) return {true, numpy_value(array), {}};
  return {false, 0, std::move(array)};
}

void parse_call(const Signature& signature, const Call& call, std::span<py::handle> values,
                std::span<const char*> spelled, py::handle& errors) {
  const std::string function = signature.function;
  const std::size_t n = signature.names.size();
  if (call.nargs > n)
    throw py::type_error(function + "() takes " + std::to_string(n) + " positional argument" +
                         (n == 1 ? "" : "s") + " but " + std::to_string(call.nargs) +
                         " were given");
  for (std::size_t i = 0; i < n; ++i) {
    values[i] = i < call.nargs ? call.args[i] : nullptr;
    spelled[i] = signature.names[i];
  }
  const std::size_t keywords = call.kwnames ? PyTuple_GET_SIZE(call.kwnames) : 0;
  for (std::size_t k = 0; k < keywords; ++k) {
    PyObject* key = PyTuple_GET_ITEM(call.kwnames, k);
    PyObject* value = call.args[call.nargs + k];
    auto is = [key](const char* name) { return PyUnicode_CompareWithASCIIString(key, name) == 0; };
    if (is("errors")) {
      errors = value;
      continue;
    }
    std::size_t i = 0;
    while (i < n && !is(signature.names[i])) ++i;
    if (i == n && signature.alias && is(signature.alias)) {
      i = signature.aliased;
      spelled[i] = signature.alias;
    }
    if (i == n)
      throw py::type_error(function + "() got an unexpected keyword argument " +
                           std::string(py::repr(key)));
    if (values[i])
      throw py::type_error(function + "() got multiple values for argument '" + signature.names[i] +
                           "'");
    values[i] = value;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (!values[i])
      throw py::type_error(function + "() missing required argument '" + signature.names[i] + "'");
}

bool ignore_errors(py::handle errors, const char* function) {
  PyObject* e = errors.ptr();
  if (!e) return false;
  if (PyUnicode_Check(e)) {
    if (PyUnicode_CompareWithASCIIString(e, "raise") == 0) return false;
    if (PyUnicode_CompareWithASCIIString(e, "ignore") == 0) return true;
  }
  const std::string expected =
      std::string(function) + "() argument 'errors' must be 'raise' or 'ignore', not ";
  if (!PyUnicode_Check(e)) throw py::type_error(expected + type_name(errors));
  // The str's first characters, as a plain str's repr shows them.
  constexpr Py_ssize_t kShown = 30;
  const Py_ssize_t length = PyUnicode_GetLength(e);
  if (length < 0) throw py::error_already_set();
  const py::object head =
      py::reinterpret_steal<py::object>(PyUnicode_Substring(e, 0, std::min(length, kShown)));
  if (!head) throw py::error_already_set();
  throw py::value_error(expected + std::string(py::repr(head)) + (length > kShown ? "..." : ""));
}

}  // namespace python
