# NumHop: the quick start and the test targets.
BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_WEB  ?= build-web
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
# WERROR=ON (as .ci/run sets it) or OFF turns warnings into errors or back; left unset, the
# build keeps what it was configured with. The build folders are configured on every run, so
# a setting given here always reaches them.
WERROR     ?=
CMAKE_FLAGS = -G Ninja $(if $(WERROR),-DNUMHOP_WERROR=$(WERROR))
# The browser build's libraries, built by emscripten from Debian's sources (docs/web.md).
WEB_DEPS   ?= build-web/deps

.PHONY: setup configure build play install screenshots test test-asan web bench simulate format format-check clean web-libs

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the game itself: the tests and benchmarks build with `make test` and `make bench`.
play: configure
	cmake --build $(BUILD) --target numhop -j $(JOBS)
	./$(BUILD)/numhop

# The binary, its launcher entry, AppStream metainfo and icons under PREFIX (/usr/local by
# default; `make install PREFIX=~/.local` needs no root).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# intercept_tls_get_addr=0: GCC 12's leak checker, scanning the thread-local blocks of the
# libraries a GL test loads, can meet an entry that is no block at all and crash at exit
# ("Tracer caught signal 11"), depending on where the heap happens to lie. Without the
# interception those blocks are not scanned; nothing else changes.
test-asan: setup
	@cmake -S . -B $(BUILD_ASAN) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DNUMHOP_SANITIZE=ON \
		-DNUMHOP_LINK_COMPILE_COMMANDS=OFF >/dev/null
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

# PNGs of the main screens in docs/screenshots/, each from a seeded script in the window on
# an Xvfb of its own.
screenshots: build
	bash scripts/screenshots.sh ./$(BUILD)/numhop docs/screenshots

# The Google Benchmarks, then the window beside gnome-2048 under Xvfb (bench/README.md).
bench: build
	bash scripts/setup.sh bench
	./$(BUILD)/bench/numhop_bench
	python3 bench/window_bench.py --numhop ./$(BUILD)/numhop

# Simulated careers (docs/simulate.md): SIM_PLAYERS greedy players of SIM_LEVELS levels each
# into build/simulate/, the figures in levels.csv and summary.md, the plots beside them.
SIM_PLAYERS ?= 100
SIM_LEVELS  ?= 200
SIM_POLICY  ?= greedy
SIM_OUT     ?= $(BUILD)/simulate
# Debian's own python3, which python3-matplotlib is installed for (a python3 of pyenv or a
# virtualenv earlier on the PATH would not see it).
SIM_PYTHON  ?= /usr/bin/python3
simulate: build
	bash scripts/setup.sh simulate
	./$(BUILD)/numhop simulate --players $(SIM_PLAYERS) --levels $(SIM_LEVELS) \
		--policy $(SIM_POLICY) --jobs $(JOBS) --seed 1 --out $(SIM_OUT)
	$(SIM_PYTHON) scripts/simulate_plots.py $(SIM_OUT)

# clang-format 14 (Debian 12) over the tracked sources: format-check changes nothing and fails
# on a file that differs; format rewrites them all.
format-check:
	@bash scripts/setup.sh format
	@bash scripts/format.sh --check

format:
	@bash scripts/setup.sh format
	@bash scripts/format.sh

# The browser build's static libraries in $(WEB_DEPS); a second run does nothing.
web-libs:
	@bash scripts/setup.sh web
	@bash scripts/web/build_libs.sh $(WEB_DEPS)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) compile_commands.json

# The browser build (docs/web.md): $(BUILD_WEB)/web holds the player's page, numhop.js, .wasm
# and .data; $(BUILD_WEB)/web-test the same page with the program of the page's tests (the
# address's options, the report).
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
.PHONY: web-texts web-serve test-web bench-web

# The fonts of the browser build are cut to what numhop_texts, a desktop program, prints.
web-texts: configure
	cmake --build $(BUILD) --target numhop_texts -j $(JOBS)

# The libraries, then the game for the browser; the fonts are cut to what the desktop's
# numhop_texts prints. `ctest` in $(BUILD_WEB) runs the unit tests under node.
web: web-libs web-texts
	@$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(BUILD_WEB) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release \
		-DNUMHOP_WEB_DEPS=$(abspath $(WEB_DEPS)) \
		-DNUMHOP_TEXTS_TOOL=$(CURDIR)/$(BUILD)/numhop_texts \
		"-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" >/dev/null
	$(EMSCRIPTEN_ENV) cmake --build $(BUILD_WEB) -j $(JOBS)

# Serves the page on 127.0.0.1 and prints the address to open; PORT=0 takes any free port.
PORT ?= 8080
web-serve: web
	@python3 scripts/web/serve.py --dir $(BUILD_WEB)/web --port $(PORT)

# The page in headless Chromium emulating a phone (tests/web/*.test.mjs).
test-web: web
	$(EMSCRIPTEN_ENV) cmake --build $(BUILD_WEB) --target numhop_game_tests numhop_tests -j $(JOBS)
	cd $(BUILD_WEB) && ctest --output-on-failure -j $(JOBS)
	NUMHOP_WEB_DIR=$(CURDIR)/$(BUILD_WEB)/web NUMHOP_WEB_TEST_DIR=$(CURDIR)/$(BUILD_WEB)/web-test \
		NUMHOP_WEB_FONTS=$(CURDIR)/$(BUILD_WEB)/web-fonts \
		node --test --test-timeout=300000 tests/web/*.test.mjs

# The page's bytes (brotli and gzip), its times to the first frame and the board beside a page
# that only clears the screen, on 127.0.0.1 and a slow 4G line, the server's bytes for a first
# visit, and its CPU at rest (bench/web_bench.mjs).
bench-web: web
	@mkdir -p $(BUILD_WEB)/bench-clear
	$(EMSCRIPTEN_ENV) emcc -O2 -I$(WEB_DEPS)/include/SDL2 bench/web/clear.c \
		-L$(WEB_DEPS)/lib -lSDL2 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 \
		-o $(BUILD_WEB)/bench-clear/clear.js
	cp bench/web/clear.html $(BUILD_WEB)/bench-clear/
# Compressed copies as the game's build writes them, so that both pages are served alike.
	cd $(BUILD_WEB)/bench-clear && for f in clear.html clear.js clear.wasm; do \
		brotli -f -n -q 11 -w 24 -o $$f.br $$f && gzip -9 -n -k -f $$f; done
	node bench/web_bench.mjs --web $(BUILD_WEB)/web --web-test $(BUILD_WEB)/web-test \
		--clear $(BUILD_WEB)/bench-clear
