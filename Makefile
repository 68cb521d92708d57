# Zerrow: `make run` builds and starts the program, `make test` runs every test.
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
EXAMPLE ?= examples/french.zrc
SOURCES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)

.PHONY: all deps configure build run test format format-check fuzz bench clean

all: build

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/app/zerrow $(EXAMPLE)

test: format-check build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 120

format: deps
	clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES) || \
	  (echo "Unformatted code: run 'make format'."; exit 1)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZERROW_FUZZ=ON -DZERROW_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_zrc fuzz_zrs fuzz_profile fuzz_sound fuzz_picture
	scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Benchmarks in their own Release build, then a timing of the program's start.
bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DZERROW_BENCH=ON -DZERROW_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	for b in bench_stackfiles bench_settings bench_study bench_print bench_keys; do \
	  $(BENCH_BUILD)/bench/$$b --benchmark_min_time=0.2 || exit 1; done
	scripts/time-startup $(BENCH_BUILD)/src/app/zerrow

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
