// Module functions called by CPython directly (python/function.h).
#include "python/function.h"

#include <pybind11/pybind11.h>

#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace py = pybind11;

namespace python {

namespace {

// The current exception as a Python exception, as pybind11 translates the exceptions of its own
// functions: the module's translators first, then the global ones.
void translate_current_exception() {
  if (py::detail::apply_exception_translators(
          py::detail::get_local_internals().registered_exception_translators))
    return;
  if (py::detail::apply_exception_translators(
          py::detail::get_internals().registered_exception_translators))
    return;
  PyErr_SetString(PyExc_SystemError, "exception escaped from the exception translators");
}

PyObject* call_body(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  const auto* body = static_cast<const Body*>(PyCapsule_GetPointer(self, nullptr));
  if (!body) return nullptr;
  try {
    return (*body)({args, static_cast<std::size_t>(PyVectorcall_NARGS(nargs)), kwnames})
        .release()
        .ptr();
  } catch (...) {
    translate_current_exception();
    return nullptr;
  }
}

}  // namespace

void def_function(py::module_& module, const char* name, const std::string& doc, Body body) {
  // The method's definition and docstring are kept for the life of the process, as CPython's
  // functions keep theirs.
  auto* definition =
      new PyMethodDef{name, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(call_body)),
                      METH_FASTCALL | METH_KEYWORDS, strdup(doc.c_str())};
  py::capsule owner(new Body(std::move(body)),
                    [](void* pointer) { delete static_cast<Body*>(pointer); });
  PyObject* function = PyCFunction_NewEx(definition, owner.ptr(), module.attr("__name__").ptr());
  if (!function) throw py::error_already_set();
  module.add_object(name, py::reinterpret_steal<py::object>(function));
}

}  // namespace python
