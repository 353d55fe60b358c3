# SPDX-License-Identifier: MIT
# Thin wrapper over CMake: make run · make test · make build · make bench · make install · make deb
# · make web · make web-serve
BUILD      ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD  ?= build-web
PORT       ?= 8080
PREFIX     ?= $(HOME)/.local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# Extra CMake settings, e.g. make test CMAKE_ARGS=-DAMPWORKS_WERROR=ON; given, they configure again.
CMAKE_ARGS ?=

# $(call configure,folder,settings for a new folder,settings for a configured one): CMake runs
# when the folder has never been configured, when an earlier run stopped before writing the
# build files, or when there are settings to give. A configured folder keeps its generator.
define configure
	@if [ ! -f $(1)/CMakeCache.txt ]; then \
	    cmake -S . -B $(1) $(GENERATOR) $(2) $(CMAKE_ARGS); \
	elif { [ ! -f $(1)/build.ninja ] && [ ! -f $(1)/Makefile ]; } || [ -n "$(strip $(3) $(CMAKE_ARGS))" ]; then \
	    cmake -S . -B $(1) $(3) $(CMAKE_ARGS); \
	fi
endef
# A folder that make run set up for the program alone gets its tests back.
all_parts = $(if $(shell grep -s '^AMPWORKS_PROGRAM_ONLY:BOOL=ON' $(BUILD)/CMakeCache.txt),-DAMPWORKS_PROGRAM_ONLY=OFF)

.PHONY: deps-program deps-build deps-test program run build test test-asan test-web web web-serve bench install \
        uninstall deb clean

# A static pattern rule: make applies no implicit (deps-%:) rule to a phony target.
deps-program deps-build deps-test: deps-%:
	@tools/check-deps $*

# The program alone (no GoogleTest, benchmarks or fuzzers) in a new folder; in one that
# make build or make test configured, only the program is built, with what make install and
# make deb put beside it (the manual page, the doc folder, the shell completion).
program: deps-program
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DAMPWORKS_PROGRAM_ONLY=ON)
	cmake --build $(BUILD) -j $(JOBS) --target ampworks docs completion

run: program
	./$(BUILD)/ampworks

build: deps-build
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo,$(all_parts))
	cmake --build $(BUILD) -j $(JOBS)

test: deps-test build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory test-web

test-asan: deps-test
	$(call configure,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=Debug -DAMPWORKS_SANITIZE=ON -DAMPWORKS_BENCH=OFF)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The browser build (emscripten): the page in $(WEB_BUILD)/site.
web:
	@command -v emcmake >/dev/null 2>&1 || { echo "make web: emscripten is not installed (apt-get install emscripten)"; exit 1; }
	@test -f $(WEB_BUILD)/CMakeCache.txt || emcmake cmake -S . -B $(WEB_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node)
	cmake --build $(WEB_BUILD) -j $(JOBS) --target site

web-serve: web
	node web/serve.mjs $(WEB_BUILD)/site $(PORT)

# The web tests: the unit tests built to wasm under node, the key mapping, the page in
# headless Chromium. Each part says so when what it needs is missing, and under CI
# (CI=true) a part that cannot run fails.
not_run = { echo "$(1)"; case "$${CI:-}" in ""|false|0) ;; *) echo "make test-web: under CI every web test must run" >&2; exit 1;; esac; }
test-web:
	@if ! command -v node >/dev/null 2>&1; then $(call not_run,web tests skipped: node is not installed); \
	elif ! command -v emcmake >/dev/null 2>&1; then \
	  $(call not_run,web build and browser tests skipped: emscripten is not installed); \
	  node --test web/test/keymap.test.mjs; \
	else \
	  $(MAKE) --no-print-directory web && cmake --build $(WEB_BUILD) -j $(JOBS) --target web_tests && \
	  cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS); \
	fi

bench: program
	python3 bench/terminal_bench.py ./$(BUILD)/ampworks
	python3 bench/conduit_bench.py ./$(BUILD)/ampworks
	python3 bench/calc_bench.py ./$(BUILD)/ampworks
	@if command -v emcmake >/dev/null 2>&1 && command -v node >/dev/null 2>&1; then \
	  $(MAKE) --no-print-directory web >/dev/null && node bench/web_bench.mjs $(WEB_BUILD)/site; \
	else echo "web figures skipped: emscripten or node is not installed"; fi

# The list of what was installed is kept apart: any later cmake --install (the package test
# runs one) writes install_manifest.txt again.
install: program
	cmake --install $(BUILD) --prefix $(PREFIX) --strip
	cp $(BUILD)/install_manifest.txt $(BUILD)/installed-files.txt

# Removes what the last make install put in place.
uninstall:
	@test -f $(BUILD)/installed-files.txt || { echo "nothing to uninstall: no $(BUILD)/installed-files.txt" >&2; exit 1; }
	cmake -P cmake/uninstall.cmake $(BUILD)/installed-files.txt
	rm -f $(BUILD)/installed-files.txt

# The package's folders are made under the usual umask: a stricter one would leave them
# unreadable to all but root once installed (and lintian says so).
deb: program
	cd $(BUILD) && umask 022 && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD)
