// A module function that CPython calls directly (vectorcall), without pybind11's dispatch of
// arguments, for the functions of both modules that take numbers: a scalar call costs what its
// own conversion costs. Exceptions thrown by the body become Python exceptions through the
// translators registered with pybind11 (d2o.Error among them).
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <functional>
#include <string>

namespace python {

// The arguments of a call as CPython passes them: nargs positional ones, then the values of the
// keywords named by kwnames (a tuple, or null).
struct Call {
  PyObject* const* args;
  std::size_t nargs;
  PyObject* kwnames;
};

using Body = std::function<pybind11::object(const Call&)>;

// Adds the function name to module, its docstring doc (which may begin with its signature as
// "name(a, b)\n--\n\n"), calling body. The function and its body live as long as the module.
void def_function(pybind11::module_& module, const char* name, const std::string& doc, Body body);

}  // namespace python
