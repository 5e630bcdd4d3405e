// The functions and result classes of d2o.iapws2017 (State, Saturation, the Helmholtz energy,
// and the functions of the legacy names), each taking scalars or NumPy arrays.
#pragma once

#include <pybind11/pybind11.h>

// Adds them to the submodule m. The rows' classes are bound before, by the module.
void bind_iapws2017_functions(pybind11::module_& m);
