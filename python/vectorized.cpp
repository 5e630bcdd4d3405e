// The broadcasting of the arguments and the index of a failed element (python/vectorized.h).
#include "python/vectorized.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <string>

namespace py = pybind11;

namespace python {

Broadcast::Broadcast(std::span<const RealArgument> arguments) {
  const py::module_ numpy = py::module_::import("numpy");
  py::tuple inputs(arguments.size());
  for (std::size_t i = 0; i < arguments.size(); ++i)
    inputs[i] = arguments[i].scalar ? py::float_(arguments[i].value) : arguments[i].array;
  const py::tuple broadcast = numpy.attr("broadcast_arrays")(*inputs);
  for (const py::handle each : broadcast) {
    py::array_t<double, py::array::c_style | py::array::forcecast> array(
        py::reinterpret_borrow<py::object>(each));
    data_.push_back(array.data());
    if (arrays_.empty()) {
      shape_.assign(array.shape(), array.shape() + array.ndim());
      size_ = static_cast<std::size_t>(array.size());
    }
    arrays_.push_back(std::move(array));
  }
}

d2o::Error at_index(const d2o::Error& error, std::size_t k, const Shape& shape) {
  // The index of each dimension, the last varying fastest.
  std::vector<std::size_t> index(shape.size());
  for (std::size_t d = shape.size(); d-- > 0;) {
    const auto extent = static_cast<std::size_t>(shape[d]);
    index[d] = k % extent;
    k /= extent;
  }
  std::string where = "at index (";
  for (std::size_t d = 0; d < index.size(); ++d)
    where += (d ? ", " : "") + std::to_string(index[d]);
  where += index.size() == 1 ? ",): " : "): ";
  return d2o::Error(error.kind(), where + error.what(), error.code(), where + error.message(),
                    error.status(), error.diagnostic(), error.refusal(), error.solid());
}

std::string signature_doc(const char* name, std::span<const char* const> names, const char* doc) {
  std::string text = std::string(name) + "(";
  for (const char* each : names) text += std::string(each) + ", ";
  return text + "*, errors='raise')\n--\n\n" + doc;
}

}  // namespace python
