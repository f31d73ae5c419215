# make run: install what is missing, build, and play. make test: install, build, run every test.
BUILD ?= build
CONFIG ?= Release
JOBS ?= $(shell nproc)

.PHONY: run test build deps configure bench clean

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(CONFIG)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run-game $(BUILD)/app/glimmerbake

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/glimmerbake_bench
	$(BUILD)/app/glimmerbake --bench-frames 60 --window 720x1280

clean:
	rm -rf $(BUILD)
