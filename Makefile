# One command to run the bundled example, one to build and pass the tests.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
OUT ?= out
BENCH_BUILD ?= build-bench
BENCH_LATTICE ?= 200

.PHONY: all build run test test-release test-asan fuzz bench clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCANOPYPS_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash tools/run-example.sh $(BUILD)/canopyps $(OUT)

# The fuzzers run after both test builds, not alongside them.
test: test-release test-asan
	$(MAKE) fuzz

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCANOPYPS_WERROR=ON -DCANOPYPS_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Each file reader under libFuzzer (clang, ASan, UBSan) for FUZZ_SECONDS.
fuzz:
	JOBS=$(JOBS) bash tools/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Optimised benchmark build and report (build-bench/report.txt); installs
# Embree 3 when missing. BENCH_LATTICE: rays per side of the whole-day lattices.
bench:
	@bash tools/bench.sh $(BENCH_BUILD) $(BENCH_LATTICE)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
