# The two commands of the README. Each installs what it needs first.
PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: deps build run test bench asan fuzz package clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/$(PRESET)/src/losar

test: build
	QT_QPA_PLATFORM=offscreen ctest --preset $(PRESET) -j $(JOBS)

bench: build
	./build/$(PRESET)/bench/losar_bench

# The tests again under AddressSanitizer and UBSan (a debug build of its own).
asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ctest --preset asan -j $(JOBS)

# Every reader under libFuzzer with AddressSanitizer and UBSan, FUZZ_SECONDS (default 60) each.
fuzz: deps
	bash scripts/fuzz.sh

# A Debian package of the release build.
package: build
	cmake --build --preset $(PRESET) --target package

clean:
	rm -rf build
