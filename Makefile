# The two commands: `make play` and `make test`.
JOBS ?= $(shell nproc)
PLAY_DIR := build/play
TEST_DIR := build/test

.PHONY: all deps play build-play test build-test bench clean fuzz

all: build-play

deps:
	@bash scripts/install-deps.sh

# Only the program and its content: the tests are built by `make test`, the benchmarks by
# `make bench`.
build-play: deps
	cmake -S . -B $(PLAY_DIR) -DCMAKE_BUILD_TYPE=Release -DORVEX_SANITIZE=OFF -DORVEX_TESTS=OFF -DORVEX_BENCH=ON
	cmake --build $(PLAY_DIR) -j $(JOBS) --target wyckholt demo_content

play: build-play
	$(PLAY_DIR)/wyckholt

build-test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DORVEX_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

# The rendering tests draw small frames: two llvmpipe threads each keep the many parallel
# test processes light. The leak check skips thread-local storage (use_tls=0): scanning the
# TLS of Mesa's dlopen'd driver crashes LeakSanitizer's tracer at exit now and then.
test: build-test
	cd $(TEST_DIR) && \
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0:use_tls=0 \
	LP_NUM_THREADS=2 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --output-on-failure -j $(JOBS)
	@# CI also runs every fuzz target briefly, so a reader regression fails the build.
	@if [ -n "$$CI" ]; then $(MAKE) fuzz FUZZ_SECONDS=10; fi

# The libFuzzer targets (tests/fuzz) in their own clang build, FUZZ_SECONDS each.
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_FUZZ=ON -DORVEX_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets demo_content
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh $(FUZZ_DIR)

bench: build-play
	cmake --build $(PLAY_DIR) -j $(JOBS) --target benchmarks
	@for b in $(PLAY_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
