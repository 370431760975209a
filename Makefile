# The two commands of the README. Both install what they need first.
BUILD ?= build
JOBS ?= $(shell nproc)
# The end-to-end tests mostly wait for the screen, a window manager or a
# voice: three times as many tests as cores run at once (on two cores the
# suite takes about 130 s so, against about 200 s with twice as many).
TEST_JOBS ?= $(shell echo $$(( $$(nproc) * 3 )))
# CI sets WERROR=ON: a warning fails its build.
WERROR ?= OFF

.PHONY: deps configure build run test bench package srpm screenshots clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVELA_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-quiz $(BUILD)

# A test that fails is run once more and counts as failed only when it fails
# again: the real-window tests share two cores with the rest of the suite,
# and an X server or compositor that falls behind now and then must not fail
# the run; a fault fails both times. The first failure's output is printed,
# and scripts/run-tests names every test that passed only on its second try
# (and why each skipped test skipped) just before CTest's summary.
# TEST_ARGS passes more options to CTest, e.g. TEST_ARGS='-E e2e_'.
TEST_ARGS ?=
test: build
	@scripts/run-tests $(BUILD) -j $(TEST_JOBS) $(TEST_ARGS)

# The benchmarks in $(BUILD)/bench, which the scripts in bench/ run.
bench: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVELA_WERROR=$(WERROR) -DDORVELA_BENCHMARKS=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The Debian package dorvela_<version>_<arch>.deb and the RPM beside it in the build folder.
package: build
	@cd $(BUILD) && cpack

# The source RPM build/dorvela-<version>-1.src.rpm, which rpmbuild --rebuild
# makes into an RPM on the distribution it is for.
srpm: configure
	@cmake --build $(BUILD) --target srpm

# The README's pictures in docs/screenshots/, taken by the end-to-end suite.
screenshots: build
	@DORVELA_SCREENSHOTS=$(CURDIR)/docs/screenshots ctest --test-dir $(BUILD) --output-on-failure -R e2e_readme_screenshots

clean:
	rm -rf $(BUILD)
