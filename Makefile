# The two commands of the README. Each installs what it needs first (scripts/install-deps.sh:
# run for building and running, test for the tests, fuzz for the fuzzing compiler).
PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: deps build run test bench bench-smoke asan fuzz package clean

# The needs of the target asked for; a prerequisite (build, deps) inherits them.
NEEDS ?= run test
run package: NEEDS = run
asan: NEEDS = run test
fuzz: NEEDS = run fuzz

deps:
	bash scripts/install-deps.sh $(NEEDS)

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

# Needs a graphical session (or: xvfb-run make run).
run: build
	./build/$(PRESET)/src/losar

test: build
	QT_QPA_PLATFORM=offscreen ctest --preset $(PRESET) -j $(JOBS)

bench: build
	./build/$(PRESET)/bench/losar_bench

# Every benchmark once with a tiny time, no measurement: one that crashes fails, and one that hangs
# (a question nobody answers, a wait that never ends) is stopped after ten minutes and fails too.
bench-smoke: build
	timeout --kill-after=30 600 ./build/$(PRESET)/bench/losar_bench --benchmark_min_time=0.001

# The tests again under AddressSanitizer and UBSan (a debug build of its own).
asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ctest --preset asan -j $(JOBS)

# Every reader under libFuzzer with AddressSanitizer and UBSan, FUZZ_SECONDS (default 60) each.
fuzz: deps
	bash scripts/fuzz.sh

# The Debian packages losar-cli and losar of the release build, in build/$(PRESET).
package: build
	cmake --build --preset $(PRESET) --target package

clean:
	rm -rf build
