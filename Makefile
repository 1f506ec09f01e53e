# The two commands: `make play` and `make test`.
JOBS ?= $(shell nproc)
PLAY_DIR := build/play
TEST_DIR := build/test

.PHONY: all deps play build-play test build-test bench clean fuzz soak whole-game

all: build-play

deps:
	@bash scripts/install-deps.sh

# Only the program and its content: the tests are built by `make test`, the benchmarks by
# `make bench`.
build-play: deps
	cmake -S . -B $(PLAY_DIR) -DCMAKE_BUILD_TYPE=Release -DORVEX_SANITIZE=OFF -DORVEX_TESTS=OFF -DORVEX_BENCH=ON
	cmake --build $(PLAY_DIR) -j $(JOBS) --target wyckholt demo_content

# GAME_LANG=ru plays the Russian install, written beside the English one.
GAME_LANG ?= en
play: build-play
	$(if $(filter-out en,$(GAME_LANG)),WYCKHOLT_HOME=$(abspath $(PLAY_DIR))/home-$(GAME_LANG)) $(PLAY_DIR)/wyckholt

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

# The libFuzzer targets (tests/fuzz) in their own clang build, FUZZ_SECONDS each, FUZZ_JOBS
# at a time.
FUZZ_DIR ?= build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_FUZZ=ON -DORVEX_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets demo_content
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) bash scripts/fuzz.sh $(FUZZ_DIR)

# The soak by hand: an hour (SOAK_SECONDS) of random input through the test double and then
# through X, under the sanitizers, each printing its memory every minute.
SOAK_SECONDS ?= 3600
soak: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DORVEX_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS) --target test_soak wyckholt demo_content
	cd $(TEST_DIR) && SOAK_SECONDS=$(SOAK_SECONDS) \
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0:use_tls=0 \
	LP_NUM_THREADS=2 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --output-on-failure -V --timeout $$(( $(SOAK_SECONDS) * 4 + 600 )) -R '^Soak\.'
	SOAK_SECONDS=$(SOAK_SECONDS) ASAN_OPTIONS=detect_leaks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	bash tests/e2e/soak.sh $(TEST_DIR)/wyckholt

# The kill run, by hand: KILL_CASES cases of the whole game killed with SIGKILL during a robot's
# play under Xvfb, the cases' table printed (and kept in KILL_TABLE when set); KILL_SEED
# repeats a run, KILL_SPAN (s) bounds the moments.
# Every demo file damaged in all four ways (make test takes one way a file), in its own build.
.PHONY: broken-content
broken-content: deps
	cmake -S . -B build/broken -DCMAKE_BUILD_TYPE=Debug -DORVEX_SANITIZE=ON -DORVEX_BENCH=OFF -DORVEX_BROKEN_CONTENT_ALL=ON
	cmake --build build/broken -j $(JOBS) --target test_app
	cd build/broken && \
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0:use_tls=0 \
	LP_NUM_THREADS=2 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --output-on-failure -j $(JOBS) -R BrokenContent

.PHONY: kill-run
KILL_CASES ?= 100
kill-run: build-test
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	bash tests/e2e/kill_saves.sh $(CURDIR)/$(TEST_DIR)/wyckholt $(KILL_CASES) $(KILL_SEED)

# The whole game by hand: all eight days played by the robot on the test build, under the
# sanitizers; its screenshots and contact sheet in build/whole-game.
whole-game: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DORVEX_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS) --target wyckholt demo_content
	mkdir -p build/whole-game
	LEVELS=8 E2E_SHOTS=$(abspath build/whole-game) ASAN_OPTIONS=detect_leaks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	bash tests/e2e/whole_game.sh $(TEST_DIR)/wyckholt

bench: build-play
	cmake --build $(PLAY_DIR) -j $(JOBS) --target benchmarks
	@for b in $(PLAY_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
