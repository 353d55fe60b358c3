# Thin wrapper over CMake: make run · make test · make build · make bench · make install · make deb
BUILD      ?= build
ASAN_BUILD ?= build-asan
PREFIX     ?= $(HOME)/.local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# Extra CMake settings, e.g. make test CMAKE_ARGS=-DAMPWORKS_WERROR=ON; given, they configure again.
CMAKE_ARGS ?=

.PHONY: build run test test-asan bench install deb clean

build:
	@test -f $(BUILD)/CMakeCache.txt -a -z "$(CMAKE_ARGS)" || cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/ampworks

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-asan

test-asan:
	@test -f $(ASAN_BUILD)/CMakeCache.txt -a -z "$(CMAKE_ARGS)" || cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DAMPWORKS_SANITIZE=ON -DAMPWORKS_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: build
	python3 bench/terminal_bench.py ./$(BUILD)/ampworks
	python3 bench/conduit_bench.py ./$(BUILD)/ampworks
	python3 bench/calc_bench.py ./$(BUILD)/ampworks

install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

deb: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
