# The two commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test clean bench fuzz package

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/src/app/plumade

MATH_GUESS_SETS = tests/data/bracket_groups.tsv tests/data/bracket_groups_held_out.tsv

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(BUILD_DIR)/tests/cleanup/math_guess_figures $(MATH_GUESS_SETS)

clean:
	rm -rf $(BUILD_DIR)

# Benchmarks and fuzzing, each in a build folder of its own.
BENCH_BUILD_DIR ?= $(BUILD_DIR)-bench
FUZZ_BUILD_DIR ?= $(BUILD_DIR)-fuzz
FUZZ_SECONDS ?= 60

bench: deps
	cmake -S . -B $(BENCH_BUILD_DIR) -DPLUMADE_BUILD_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD_DIR) -j $(JOBS) --target run_benchmarks

# Each fuzzer runs FUZZ_SECONDS; what it finds goes to $(FUZZ_BUILD_DIR)/fuzz/findings/.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -DPLUMADE_BUILD_FUZZERS=ON -DPLUMADE_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target prepare_markdown_fuzzer version_fuzzer plumade_fuzz_seeds
	cd $(FUZZ_BUILD_DIR)/fuzz && for target in prepare_markdown version; do \
	  mkdir -p corpus/$$target findings && \
	  ./$${target}_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=16384 -print_final_stats=1 \
	    -artifact_prefix=findings/$$target- corpus/$$target seeds/$$target || exit 1; \
	done

# The Debian package plumade_<version>_amd64.deb, built in a folder of its own.
PACKAGE_BUILD_DIR ?= $(BUILD_DIR)-package

package: deps
	CMAKE_FLAGS="$(CMAKE_FLAGS)" scripts/build-package.sh $(PACKAGE_BUILD_DIR)
