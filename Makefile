# Orva Studio: the two commands of the README, plus the benchmarks.
MAKEFLAGS += --no-print-directory
#   make run    install what is missing, build the program alone, start it
#   make test   install what is missing, build the program and every test, run them
#   make bench  install what is missing, build and run the benchmarks
#   make deps   install what is missing (as root; otherwise name the apt-get
#               install to run), as the others do first
#   make test-sanitize  the tests again in an address and undefined-behaviour
#               checking build of its own (build-asan, -O1, no benchmarks), but
#               the three below and the whole-program runs (CMakeLists.txt);
#               any report fails. Its runtimes come with g++ (libasan, libubsan).
#               The sweep that opens every editor row (EveryEditor) runs in the
#               plain suite only: under the checks it alone takes longer than
#               all the rest, and each editor's own tests run checked. So does
#               the steppers' test under Xvfb (X11Stepper): it redraws a dense
#               tree dozens of times, which the checked build draws many times
#               slower, and the platform code it drives runs checked in the
#               platform's own tests. So do the tests of the window on two
#               monitors (X11Monitors.*) and of modifiers held into the
#               window (X11Modifiers): Qt's X11 backend in their process
#               leaves a block of the system's D-Bus library that the leak
#               check reports, and the platform code they drive runs checked
#               in the platform's own tests too. So does its Wayland twin
#               (WaylandModifiers), the whole program on Qt's Wayland plugin
#               in its process, for the same reason. So does the test of keys
#               held on Xvfb (X11HeldKeys): the whole program on Qt's X11
#               backend in its process, as in those, holding each key with
#               every core busy; the key filter it drives runs checked in
#               the platform's own tests.
#   make test-debian13  as root on Debian 12: `make test` on Debian 13, as
#               root and then as the normal user nobody, in a Debian 13 root
#               made once with debootstrap and kept (DEBIAN13_ROOT), where a
#               clone of this checkout's HEAD is tested (.ci/test-debian13).
#               DEBIAN13_AS=root or =nobody runs one of the two.
#   Each test's time limit (TEST_TIMEOUT seconds) only ends a test that hangs:
#   no test waits on the clock, and the limit is many times what the slowest
#   test takes here, so a machine many times slower still passes.
#   Both test runs happen in a temporary folder of their own, made under
#   TMPDIR and removed afterwards; anything a test left in it (even one that
#   was killed) is named and fails the run. Every test process also makes a
#   runtime folder of its own there (tests/test_env.cpp).

BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
# qt6-wayland: Qt's Wayland plugin, which Debian's Qt only recommends, so that
# the program runs natively on a Wayland desktop wherever make set it up;
# weston: the compositor the Wayland tests run on.
# xserver-xorg-video-dummy (it brings Xorg), x11-xserver-utils (xrandr): the
# X server with two monitors that the test of the window's place runs on;
# openbox: the window manager that frames the window in that test's framed
# scene (skipped without it).
# shared-mime-info (update-mime-database), desktop-file-utils
# (update-desktop-database): the programs that build the user's MIME and
# desktop entry databases from the file type and entry each start writes, so
# that the desktop knows .orv files and opens them with the program; the
# test of that runs them.
# libxcb-xtest0-dev: the X server's test extension, through which the tests
# of modifiers held into the window and of held keys press keys and click
# under Xvfb as a user's hands would: held in the server's own state and
# focus, which an event sent to a window does not change.
# libxcb-xkb-dev: the XKB request by which the program asks an X server to
# send a held key's repeats as presses alone, so that it tells them from
# presses.
PACKAGES := cmake make g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev \
            fonts-dejavu-core python3 python3-ezdxf xvfb xauth libxcb1-dev qt6-wayland weston \
            xserver-xorg-video-dummy x11-xserver-utils openbox shared-mime-info desktop-file-utils \
            libxcb-xtest0-dev libxcb-xkb-dev

TEST_TIMEOUT ?= 3600
SANITIZE_BUILD ?= build-asan
SANITIZE_SKIP  ?= EveryEditor|X11Stepper|X11Monitors|X11Modifiers|WaylandModifiers|X11HeldKeys
DEBIAN13_ROOT  ?= build-debian13
DEBIAN13_AS    ?= root nobody
# Leaks are checked; the only ones forgiven are the system font library's own.
SANITIZE_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
                LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer-leaks.supp:print_suppressions=0 \
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# $(call in_own_tmpdir,COMMAND): COMMAND with TMPDIR a new folder under
# TMPDIR, which must be empty when it ends; its status, else 1 for a leftover.
in_own_tmpdir = run=$$(mktemp -d "$${TMPDIR:-/tmp}/orva-suite-XXXXXX") || exit 1; \
	TMPDIR=$$run $(1); status=$$?; left=$$(ls -A "$$run"); rm -rf "$$run"; \
	if [ -n "$$left" ]; then echo "Tests left behind in the temporary folder:" $$left; exit 1; fi; \
	exit $$status

# $(call headless,PROGRAM): PROGRAM on an Xvfb display of its own, for a
# machine without a display. Ctrl-C reaches the whole foreground group: the
# program ends at once (its default, even where Ctrl-C came in ignored), and
# this shell ignores it and ends Xvfb after the program, waits for it and
# removes the display's key, so the run ends quietly; so it does when the
# terminal closes or all are terminated. Xvfb picks a free display itself
# (-displayfd) and leaves no lock file; it takes every key in its file at its
# start, whatever display the key names, and the program's key for the
# display Xvfb picked is added once that is known.
headless = dir=$$(mktemp -d "$${TMPDIR:-/tmp}/orva-xvfb-XXXXXX") || exit 1; xvfb=; \
	trap 'kill $$xvfb 2>/dev/null; wait; rm -rf "$$dir"' EXIT; trap '' INT; trap 'exit 129' HUP; trap 'exit 143' TERM; \
	mkfifo "$$dir/display" && touch "$$dir/auth" && cookie=$$(mcookie) && xauth -q -f "$$dir/auth" add :0 . "$$cookie" || exit 1; \
	Xvfb -displayfd 3 -auth "$$dir/auth" -nolisten tcp -screen 0 1280x1024x24 3>"$$dir/display" >/dev/null 2>&1 & xvfb=$$!; \
	read n <"$$dir/display"; [ -n "$$n" ] || { echo "Xvfb did not start"; exit 1; }; \
	xauth -q -f "$$dir/auth" add ":$$n" . "$$cookie"; \
	DISPLAY=:$$n XAUTHORITY="$$dir/auth" env --default-signal=INT $(1); status=$$?; \
	[ $$status -eq 130 ] && exit 0; exit $$status

# Why each skipped test was skipped, from ctest's log of the run (ctest
# itself names them "Skipped" and no more).
skip_reasons = awk '/^\[ RUN      \] /{t=$$4} /: Skipped$$/{getline r; if (!(t in why)) {why[t]=r; n++; order[n]=t}} \
	END{if (n) {print "Skipped, and why:"; for (i = 1; i <= n; i++) print "  " order[i] ": " why[order[i]]}}' \
	Testing/Temporary/LastTest.log 2>/dev/null

.PHONY: deps configure build run test bench test-sanitize test-debian13 clean

# One dpkg-query for all the packages: it names each installed one; one it
# does not know it leaves out (and then exits non-zero), so each package
# that it does not name as installed is missing.
deps:
	@installed=" $$(dpkg-query -W -f='$${Package} $${Status}\n' $(PACKAGES) 2>/dev/null | \
	  awk '$$3 == "ok" && $$4 == "installed" { printf "%s ", $$1 }')"; \
	missing=""; \
	for p in $(PACKAGES); do \
	  case "$$installed" in *" $$p "*) ;; *) missing="$$missing $$p" ;; esac; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >/dev/null || exit 1; \
	  else \
	    echo "Missing packages; as root run: apt-get install$$missing"; exit 1; \
	  fi; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) >/dev/null

# The default set: the program and every test (the benchmarks only on request).
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target orva
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: starting under Xvfb"; $(call headless,./$(BUILD)/orva); \
	else ./$(BUILD)/orva; fi

test: build
	@cd $(BUILD) && ( $(call in_own_tmpdir,QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout $(TEST_TIMEOUT)) ); \
	status=$$?; $(skip_reasons); exit $$status

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DORVA_SANITIZE=ON >/dev/null
	@$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && ( $(call in_own_tmpdir,$(SANITIZE_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout $(TEST_TIMEOUT) -E '$(SANITIZE_SKIP)') ); \
	status=$$?; $(skip_reasons); exit $$status

test-debian13:
	@JOBS=$(JOBS) DEBIAN13_AS="$(DEBIAN13_AS)" .ci/test-debian13 $(DEBIAN13_ROOT)

bench: configure
	@cmake --build $(BUILD) --target bench_all -j $(JOBS)
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && [ -f "$$b" ] && echo "== $$b" && QT_QPA_PLATFORM=offscreen $$b; done; true

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
