# The build of the Python module d2o for pip: CMake configures this tree with the module as its
# one optional part and builds the module's target; setuptools packs the result. The version is
# the project's, from CMakeLists.txt.
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = Path(__file__).resolve().parent


def project_version():
    """The VERSION of the project() call in CMakeLists.txt."""
    text = (SOURCE / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(d2o\s+VERSION\s+([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    """Builds the extension d2o as the CMake target d2o_python, for the running interpreter, in
    build_temp below out/pip, beside the presets' build trees (kept, so that a second
    `pip install .` builds only what changed)."""

    def build_extension(self, ext):
        build = Path(self.build_temp).resolve() / "cmake"
        subprocess.run(
            ["cmake", "-S", str(SOURCE), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
             f"-DPython3_EXECUTABLE={sys.executable}", "-DD2O_BUILD_PYTHON=ON",
             "-DD2O_BUILD_TABLE=OFF", "-DD2O_BUILD_BENCHMARKS=OFF", "-DBUILD_TESTING=OFF"],
            check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        subprocess.run(
            ["cmake", "--build", str(build), "--target", "d2o_python", "--parallel", jobs],
            check=True)
        module = Path(self.get_ext_fullpath(ext.name))
        module.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(build / "python" / module.name, module)


setup(
    version=project_version(),
    packages=[],
    ext_modules=[Extension("d2o", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": str(SOURCE / "out" / "pip")}},
)
