BUILD_DIR ?= build
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: all deps configure build run test bench install package screenshots clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/tablescope/tablescope samples/Northwind.mdb

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@while read -r b; do \
	    [ -n "$$b" ] || continue; \
	    echo "== $$b"; \
	    $(BUILD_DIR)/bench-bin/$$b || exit 1; \
	done < $(BUILD_DIR)/bench-list.txt

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: build
	cd $(BUILD_DIR) && cpack --config CPackConfig.cmake

screenshots: build
	@bash scripts/install-deps.sh --screenshots
	bash scripts/screenshots.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
