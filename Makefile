# The two commands of the README: `make run` and `make test`. Both install what
# is missing, configure and build first, optimised with assertions on (the
# `debug` preset builds for a debugger in build-debug/). `make run` is for
# playing: it installs and builds the game alone, and `make test` adds the rest
# to the same build folder.
BUILD_DIR := build
JOBS := $(shell nproc)
XVFB := $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24")

.PHONY: all deps configure build game run test test-asan bench fuzz soak soak-window clean

all: build

deps:
	@./tools/setup-deps test

# A build folder configured before the default preset became optimised is
# configured again; one that `make run` configured gets its tests.
configure: deps
	@grep -qs '^CMAKE_BUILD_TYPE:STRING=RelWithDebInfo$$' $(BUILD_DIR)/CMakeCache.txt && \
	! grep -qs '^FRUTTY_GAME_ONLY:BOOL=ON$$' $(BUILD_DIR)/CMakeCache.txt || cmake --preset default -DFRUTTY_GAME_ONLY=OFF

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# A folder that `make test` configured keeps its tests; of those, only the game is built.
game:
	@./tools/setup-deps run
	@grep -qs '^CMAKE_BUILD_TYPE:STRING=RelWithDebInfo$$' $(BUILD_DIR)/CMakeCache.txt || \
	cmake --preset default -DFRUTTY_GAME_ONLY=ON
	cmake --build $(BUILD_DIR) -j $(JOBS) --target frutty-duel

run: game
	./$(BUILD_DIR)/bin/frutty-duel $(ARGS)

test: build
	cd $(BUILD_DIR) && $(XVFB) ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@test -f build-asan/build.ninja || cmake --preset asan
	cmake --build build-asan -j $(JOBS)
	cd build-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp ctest -LE gui --output-on-failure -j $(JOBS)
	# The GL driver and the X libraries leak a few bytes from modules they unload,
	# which no stack can name; GUI tests run with every check but the leak check.
	cd build-asan && ASAN_OPTIONS=detect_leaks=0 $(XVFB) ctest -L gui --output-on-failure -j $(JOBS)

BENCH_TARGETS := frutty-duel frutty-bench startup-bench bare-window
bench: deps
	@test -f build-release/build.ninja || cmake --preset release
	cmake --build build-release -j $(JOBS) --target $(BENCH_TARGETS)
	./tools/run-bench build-release

# Not part of `make test`: libFuzzer targets (clang) for every parser of
# stored or outside input, a fixed number of executions each.
FUZZ_TARGETS := fuzz-stored-collections fuzz-selection-keys fuzz-remote-config fuzz-player-name fuzz-replay-file fuzz-text-layout
fuzz: deps
	@test -f build-fuzz/build.ninja || cmake --preset fuzz
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	./tools/run-fuzz build-fuzz

# Not part of `make test`: the sanitizer build autoplays 1,000 levels from a
# fresh install and reports the peak memory at levels 10, 100 and 1,000.
soak: deps
	@test -f build-asan/build.ninja || cmake --preset asan
	cmake --build build-asan -j $(JOBS) --target frutty-duel
	./tools/run-soak build-asan $(or $(LEVELS),1000)

# Not part of `make test`: a fresh install autoplayed in a window (under Xvfb
# without a display) at the game's pace, about a minute a level; fails when the
# resident memory at the last level is over 5 % above level 5's.
soak-window: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target frutty-duel
	./tools/run-soak-window $(BUILD_DIR) $(or $(LEVELS),30)

clean:
	rm -rf build build-debug build-release build-asan build-fuzz build-web

# The browser build: build-web/page/ is a static folder (index.html, the .js,
# the .wasm and the packed data) that any file server can serve.
# Emscripten's JavaScript optimiser needs Debian's acorn, which node finds only here.
WEB_ENV := NODE_PATH=/usr/share/nodejs
WEB_PORT ?= 8026

.PHONY: web-deps web web-serve test-web bench-web

web-deps:
	@./tools/setup-web-deps > /dev/null

web: web-deps
	@test -f build-web/build.ninja || $(WEB_ENV) cmake --preset web
	$(WEB_ENV) cmake --build build-web -j $(JOBS) --target frutty-duel

web-serve: web
	@echo "Frutty Duel in the browser: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build-web/page

test-web: web
	./tools/run-web-tests build-web/page

# Beside the optimised desktop game that `make bench` measures.
bench-web: web
	@test -f build-release/build.ninja || cmake --preset release
	cmake --build build-release -j $(JOBS) --target frutty-duel
	./tools/run-web-bench build-web/page build-release

# Installs the optimised game with its launcher entry, icons, metadata and
# manual page under $(PREFIX) (inside $(DESTDIR) when packaging); uninstall
# removes exactly what the last install put there.
PREFIX ?= /usr/local
INSTALL_BUILD_DIR := build-release

.PHONY: install uninstall

install: deps
	@test -f $(INSTALL_BUILD_DIR)/build.ninja || cmake --preset release
	cmake --build $(INSTALL_BUILD_DIR) -j $(JOBS) --target frutty-duel frutty-desktop-files
	DESTDIR="$(DESTDIR)" cmake --install $(INSTALL_BUILD_DIR) --prefix "$(PREFIX)"

uninstall:
	@if test -f $(INSTALL_BUILD_DIR)/build.ninja; then cmake --build $(INSTALL_BUILD_DIR) --target uninstall; \
	else echo "Nothing to uninstall: no install from $(INSTALL_BUILD_DIR)"; fi

# The Debian package, built by dpkg-buildpackage in this tree; the .deb lands
# beside the tree, in its parent folder, as Debian's tools place it.
.PHONY: deb test-package

deb:
	@./tools/setup-deps package
	dpkg-buildpackage -us -uc -b --jobs-try=$(JOBS)
	@echo "make deb: $(abspath ..)/frutty-duel_$$(dpkg-parsechangelog -S Version)_$$(dpkg --print-architecture).deb"

# Not part of `make test` (a second build of the game, and root for dpkg -i):
# make deb, lintian, install, two levels played from /usr/games, removal.
test-package:
	@./tools/setup-deps package
	sh tests/desktop/PackageTest.sh $(CURDIR)
