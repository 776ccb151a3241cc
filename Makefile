# One command to run the bundled example, one to build and pass the tests.
#   make run    builds the three programs (no tests, no GoogleTest) and runs the soybean example
#               and the imported plant of examples/mesh
#   make test   builds and runs the tests, plainly and under ASan/UBSan, then fuzzes the readers
#   make python installs the Python package canopyps into build-python/venv (offline)
# Each target first checks the Debian packages it needs (tools/need-packages.sh):
# as root it installs the missing ones, otherwise it prints the apt-get line and stops.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
OUT ?= out
BENCH_BUILD ?= build-bench
BENCH_LATTICE ?= 200

# clang's fuzzer runtime comes in a package named after clang's major version
# (Debian 12: clang 14, libclang-rt-14-dev); tools/run-fuzz.sh checks it again.
CLANG_MAJOR := $(shell clang++ -dumpversion 2>/dev/null | cut -d. -f1)
ifeq ($(CLANG_MAJOR),)
CLANG_MAJOR := 14
endif

# Pairs of (command on PATH or file that must exist, Debian package).
NEED := bash tools/need-packages.sh
# Assimp (libassimp-dev) reads the meshes canopyps-import converts: a need of
# building the programs, so every target that configures the project checks it.
# Embree 3 (libembree-dev) is stream mode's BVH engine; a build without it
# still works, tracing stream mode on the grid.
# Ceres Solver (libceres-dev) solves the leaf fits of canopyps fit; the build
# goes on without it, and the fit command then says it needs it. RE2 runs
# the importer's name patterns (--leaf-from) in time linear in the name.
# node and npm bundle three.js into canopyps-view's web page at build time;
# zlib deflates the page's data.
RUN_NEEDS := cmake cmake g++ g++ make make \
  '/usr/lib/*/cmake/assimp-*/assimpConfig.cmake' libassimp-dev \
  /usr/include/Random123/philox.h librandom123-dev \
  /usr/include/toml++/toml.h libtomlplusplus-dev \
  /usr/include/embree3/rtcore.h libembree-dev \
  '/usr/lib/*/cmake/Ceres/CeresConfig.cmake' libceres-dev \
  /usr/include/zlib.h zlib1g-dev node nodejs npm npm \
  /usr/include/re2/re2.h libre2-dev
# Debian's chromium, headless, for the browser tests of the web page and the
# bench's page timing (playwright-core drives it; no browser is downloaded).
WEB_NEEDS := chromium chromium
# GNU parallel runs a season's job list in the tests (they skip without it).
GTEST_NEEDS := '/usr/lib/*/cmake/GTest/GTestConfig.cmake' libgtest-dev parallel parallel
# A one-node Slurm cluster that the tests start in their own folder runs a
# season's job array (they skip without it, and fail so in CI).
SLURM_NEEDS := /usr/sbin/slurmctld slurmctld /usr/sbin/slurmd slurmd sbatch slurm-client /usr/sbin/munged munge
# The Python package: Debian's python3 with pybind11, numpy, pandas, pytest and
# matplotlib (the example's plot); venv and pip for make python.
PYTHON ?= /usr/bin/python3
PYTHON_NEEDS := /usr/bin/python3 python3 '/usr/include/python3*/Python.h' python3-dev \
  /usr/include/pybind11/pybind11.h pybind11-dev \
  /usr/lib/python3/dist-packages/numpy python3-numpy /usr/lib/python3/dist-packages/pandas python3-pandas \
  /usr/lib/python3/dist-packages/pytest python3-pytest /usr/lib/python3/dist-packages/matplotlib python3-matplotlib
PIP_NEEDS := /usr/lib/python3/dist-packages/pip python3-pip /usr/lib/python3/dist-packages/setuptools python3-setuptools \
  /usr/lib/python3/dist-packages/wheel python3-wheel \
  '/usr/lib/python3*/ensurepip/__init__.py' python3-venv
FUZZ_NEEDS := clang++ clang \
  '/usr/lib/llvm-$(CLANG_MAJOR)/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a' libclang-rt-$(CLANG_MAJOR)-dev

.PHONY: all build run test test-packages test-release test-asan fuzz bench validate python clean

all: build

# The programs only (canopyps, canopyps-view, canopyps-import): the tests are off here, so no
# GoogleTest is needed. make test turns them on in the same folder; switching
# costs a CMake re-run, nothing is compiled again.
build:
	@$(NEED) "make $(if $(filter run,$(MAKECMDGOALS)),run,build)" $(RUN_NEEDS)
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCANOPYPS_WERROR=ON -DCANOPYPS_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash tools/run-example.sh $(BUILD)/canopyps $(OUT)

# The fuzzers run after both test builds, not alongside them.
test: test-release test-asan
	$(MAKE) fuzz

test-packages:
	@$(NEED) "make test" $(RUN_NEEDS) $(GTEST_NEEDS) $(SLURM_NEEDS) $(FUZZ_NEEDS) $(PYTHON_NEEDS) $(WEB_NEEDS)

# The release build also builds the Python module and runs its pytest tests.
test-release: test-packages
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCANOPYPS_WERROR=ON -DCANOPYPS_TESTS=ON \
	  -DCANOPYPS_PYTHON=ON -DPython_EXECUTABLE=$(PYTHON)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: test-packages
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCANOPYPS_WERROR=ON -DCANOPYPS_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Each file reader under libFuzzer (clang, ASan, UBSan) for FUZZ_SECONDS.
fuzz:
	@$(NEED) "make fuzz" $(RUN_NEEDS) $(FUZZ_NEEDS)
	JOBS=$(JOBS) bash tools/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Optimised benchmark build and report (build-bench/report.txt); installs
# Embree 3 when missing. BENCH_LATTICE: rays per side of the whole-day lattices.
bench:
	@$(NEED) "make bench" $(RUN_NEEDS) python3 python3 $(WEB_NEEDS)
	@bash tools/bench.sh $(BENCH_BUILD) $(BENCH_LATTICE)

# The validation page: the light model against analytic results on random
# canopies, written to docs/validation.md with its figures; then the
# near-infrared band's soybean day (tools/nir-soybean.py) adds its section.
validate:
	@$(NEED) "make validate" $(RUN_NEEDS) python3 python3
	cmake -S . -B build-validate -DCMAKE_BUILD_TYPE=Release -DCANOPYPS_WERROR=ON -DCANOPYPS_TESTS=OFF -DCANOPYPS_VALIDATE=ON
	cmake --build build-validate -j $(JOBS) --target canopyps_validate canopyps-import canopyps
	build-validate/canopyps-import mesh examples/mesh/plant.obj -o build-validate/plant_canopy.txt --units m --up y \
	  --leaf-from 'leaf_(\d+)' --optics examples/mesh/optics.csv --depth-over-ground box \
	  --box-file build-validate/plant_box.txt > /dev/null
	build-validate/canopyps_validate docs build-validate/plant_canopy.txt build-validate/plant_box.txt
	python3 tools/nir-soybean.py build-validate/canopyps examples/soybean docs build-validate/nir-soybean

# The Python package, installed offline into a virtual environment that sees
# Debian's numpy and pandas: build-python/venv/bin/python then imports canopyps.
# In an environment of your own: pip install --no-build-isolation .
python:
	@$(NEED) "make python" $(RUN_NEEDS) $(PYTHON_NEEDS) $(PIP_NEEDS)
	@test -x build-python/venv/bin/python || $(PYTHON) -m venv --system-site-packages build-python/venv
	build-python/venv/bin/python -m pip install --no-build-isolation --no-index .
	@echo "canopyps is installed in build-python/venv: build-python/venv/bin/python examples/python/daily_course.py"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) build-validate build-python
