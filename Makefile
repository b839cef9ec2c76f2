# The two set-up commands of the README, and a few more for developers.
#   make play   install what is missing, build in release, start the game
#   make test   install what is missing, build with sanitizers, run every test
#   make bench  build the benchmarks in release and run them
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),ON,OFF)
CMAKE_COMMON := -G Ninja -DSLIMEMINE_WERROR=$(WERROR)

.PHONY: play test bench deps release build-test fuzz clean

deps:
	@tools/install-deps.sh

release: deps
	@cmake -S . -B build/release $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DSLIMEMINE_TESTS=OFF >/dev/null
	@cmake --build build/release -j $(JOBS)

play: release
	@tools/play.sh build/release

build-test: deps
	@cmake -S . -B build/test $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DSLIMEMINE_SANITIZE=ON >/dev/null
	@cmake --build build/test -j $(JOBS)

test: build-test
	@cd build/test && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps
	@cmake -S . -B build/bench $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DSLIMEMINE_TESTS=OFF -DSLIMEMINE_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/*_bench; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done

fuzz:
	@tools/install-deps.sh --with-fuzz
	@CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLIMEMINE_FUZZ=ON -DSLIMEMINE_APP=OFF -DSLIMEMINE_TESTS=OFF >/dev/null
	@cmake --build build/fuzz -j $(JOBS)

clean:
	rm -rf build
