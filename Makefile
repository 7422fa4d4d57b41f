# Set-up, build, run and test in one command each; see README.md.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_BUILD_DIR ?= build-asan
SANITIZERS ?= address;undefined
# The fuzz targets of fuzz/, built with clang; each runs this many seconds.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30

.PHONY: all run test test-sanitizers test-fuzz build program package configure deps-run deps-test \
	deps-package format \
	check-format check-layers clean

all: build

deps-run:
	@scripts/install-deps.sh run

deps-test:
	@scripts/install-deps.sh test

deps-package:
	@scripts/install-deps.sh package

configure:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The program and the two texts copied beside it, without the test programs: what `run` needs.
program: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target orivreg

# The Debian package of the program alone, built with dpkg-buildpackage from the tracked
# sources: $(BUILD_DIR)/orivreg_<version>_<arch>.deb.
package: deps-package
	JOBS=$(JOBS) scripts/build-package.sh $(BUILD_DIR)

run: deps-run
	@$(MAKE) --no-print-directory program
	$(BUILD_DIR)/orivreg

test: deps-test
	@$(MAKE) --no-print-directory check-format check-layers
	@$(MAKE) --no-print-directory build
	scripts/run-tests.sh $(BUILD_DIR)
	@$(MAKE) --no-print-directory test-sanitizers test-fuzz

test-sanitizers: deps-test
	cmake -S . -B $(SANITIZE_BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	    -DORIVREG_SANITIZE='$(SANITIZERS)' $(CMAKE_ARGS)
	cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)
	scripts/run-tests.sh $(SANITIZE_BUILD_DIR)

test-fuzz: deps-test
	cmake -S fuzz -B $(FUZZ_BUILD_DIR) -DCMAKE_CXX_COMPILER=clang++ \
	    -DORIVREG_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)
	scripts/run-tests.sh $(FUZZ_BUILD_DIR)

# Every C++ source of the program, its tests, benchmarks, fuzz targets and build tools, in the
# repository's style.
FORMATTED_SOURCES = $(shell find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) | sort)

format:
	clang-format -i $(FORMATTED_SOURCES)

# Fails, naming each place, where a source is not formatted as `make format` leaves it.
check-format:
	@clang-format --dry-run -Werror $(FORMATTED_SOURCES) && echo "Every source is formatted."

# Fails, naming each include, where a file of src/ includes a folder above or beside its own.
check-layers:
	python3 scripts/check-layers.py

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR) $(FUZZ_BUILD_DIR)
