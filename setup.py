"""Builds the compiled module of the Python package with the project's own
CMake build (CANOPYPS_PYTHON), for the Python that runs this script, and puts
it into the package. The rest of the package is described in pyproject.toml."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = Path(__file__).resolve().parent


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        # A folder of its own in the checkout, so that a second install
        # compiles only what changed.
        build = Path(os.environ.get("CANOPYPS_PYTHON_BUILD", SOURCE / "build-python" / "cmake"))
        subprocess.check_call(["cmake", "-S", str(SOURCE), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                               "-DCANOPYPS_TESTS=OFF", "-DCANOPYPS_PYTHON=ON",
                               f"-DPython_EXECUTABLE={sys.executable}"])
        jobs = str(os.cpu_count() or 2)
        subprocess.check_call(["cmake", "--build", str(build), "--target", "canopyps_python", "-j", jobs])
        built = next((build / "python" / "canopyps").glob("_canopyps*.so"))
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


# setuptools' own folders go under build-python too: build/ is CMake's.
(SOURCE / "build-python").mkdir(exist_ok=True)
setup(ext_modules=[Extension("canopyps._canopyps", sources=[])], cmdclass={"build_ext": CMakeBuild},
      options={"build": {"build_base": "build-python/setuptools"}, "egg_info": {"egg_base": "build-python"}})
