# The two commands of the README: `make play` and `make test`.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test play package clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

play: build
	cd $(BUILD)/bin && ./stinkbane

# A Debian package of the installed game: $(BUILD)/stinkbane_<version>_<arch>.deb
package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD)

# The browser build (see web/): `make web` builds build-web/site/, `make serve-web` serves it.
WEB_BUILD ?= build-web
WEB_PORT ?= 8017
.PHONY: web serve-web web-deps
# The browser's tools are needed by `make web` and the test run, not by `make play`.
web-deps:
	@scripts/install-deps.sh --web
# The test run plays the browser build too: built here, with every core, before the tests start.
test: web
web: web-deps build
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DINK_HOST_BIN=$(abspath $(BUILD))/bin
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

serve-web: web
	@echo "Stinkbane in your browser: http://127.0.0.1:$(WEB_PORT)/"
	/usr/bin/python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/site
