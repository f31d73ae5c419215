# make run: install what is missing, build, and play. make test: install, build, run every test.
BUILD ?= build
CONFIG ?= Release
JOBS ?= $(shell nproc)

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZERS = fuzz_level_file fuzz_game_data fuzz_rich_text fuzz_replay_script fuzz_pref_value fuzz_ad_settings

.PHONY: run test build deps configure bench fuzz clean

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

# Every fuzz target for FUZZ_SECONDS each, from its seed corpus; stops at the first finding.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMERBAKE_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZERS)
	scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZERS)

clean:
	rm -rf $(BUILD)
