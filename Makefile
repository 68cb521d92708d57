# Zerrow: `make run` builds and starts the program, `make test` runs every test.
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
ASAN_BUILD ?= build-asan
PUBLIC_STRINGS_BUILD ?= build-public-strings
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
EXAMPLE ?= examples/french.zrc
SOURCES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)

.PHONY: all deps run-deps configure build run test test-asan test-public-strings format format-check fuzz bench install package clean

all: build

# What building and running need; `deps` adds what tests, fuzzers and benchmarks need.
run-deps:
	scripts/install-deps run

deps:
	scripts/install-deps test

# Warnings fail the builds that the tests run on.
configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DZERROW_TESTS=ON -DZERROW_WERROR=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program: neither the tests nor their packages.
run: run-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DZERROW_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target zerrow
	$(BUILD)/src/app/zerrow $(EXAMPLE)

# Into PREFIX (/usr/local unless told), below DESTDIR when one is set.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package in $(BUILD)/, checked by lintian.
package: build
	cd $(BUILD) && cpack -G DEB
	lintian --fail-on error $(BUILD)/zerrow_*.deb

test: format-check build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 120

# The whole suite again in a tree of its own built with AddressSanitizer,
# UndefinedBehaviorSanitizer and leak detection; any report fails its test.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan-suppressions.txt

# Built with clang, so that both compilers' warnings fail CI.
test-asan: deps
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZERROW_SANITIZE=ON \
	  -DZERROW_WERROR=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen $(SANITIZER_ENV) \
	  ctest --output-on-failure -j $(JOBS) --timeout 300

# The stack-file tests again with a card side's strings made on Qt's public
# API only (src/core/StringBlock.h), so that version keeps building and working.
test-public-strings: deps
	cmake -S . -B $(PUBLIC_STRINGS_BUILD) -DCMAKE_BUILD_TYPE=Release -DZERROW_TESTS=ON \
	  -DZERROW_WERROR=ON -DZERROW_PUBLIC_QT_STRINGS=ON
	cmake --build $(PUBLIC_STRINGS_BUILD) -j $(JOBS) --target test_core
	QT_QPA_PLATFORM=offscreen $(PUBLIC_STRINGS_BUILD)/tests/test_core

format: deps
	clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES) || \
	  (echo "Unformatted code: run 'make format'."; exit 1)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZERROW_FUZZ=ON -DZERROW_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) \
	  --target fuzz_zrc fuzz_zrs fuzz_profile fuzz_sound fuzz_picture fuzz_exchange make_fuzz_seeds
	scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Benchmarks in their own Release build, each figure beside its floor, then a
# timing of the program's start. Every program runs; the target fails when a
# benchmark's own check of its result failed.
BENCH_FLAGS ?= --benchmark_min_time=0.1 --benchmark_repetitions=5 \
  --benchmark_enable_random_interleaving=true --benchmark_display_aggregates_only=true
bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DZERROW_BENCH=ON -DZERROW_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@status=0; \
	for b in bench_stackfiles bench_settings bench_study bench_studywindow bench_print bench_keys bench_authoring bench_topics bench_convert; do \
	  QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/$$b $(BENCH_FLAGS) || status=1; done; \
	$(BENCH_BUILD)/bench/bench_sound || status=1; \
	scripts/time-startup $(BENCH_BUILD)/src/app/zerrow || status=1; \
	exit $$status

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(ASAN_BUILD)
