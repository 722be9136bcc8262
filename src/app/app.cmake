# The application: start-up and main window, menus, window zones and click
# routing, splash, clipboard, the default parameter sets and panel tables,
# the control panels, view point, zoom and translate, the saw tool, the
# redraw entry with the kind dispatch; and the program itself.
file(GLOB ORVA_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(REMOVE_ITEM ORVA_APP_SOURCES ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
add_library(orva_app STATIC ${ORVA_APP_SOURCES})
target_include_directories(orva_app PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_app PUBLIC orva_files orva_editors orva_dialogs orva_broadleaf orva_conifer orva_palm
                      orva_machinery orva_base orva_platform)

add_executable(orva ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(orva PRIVATE orva_app)
set_target_properties(orva PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The program needs none of QtGui's entries for QtTest, which no public
# header declares: a Qt without one would end it at the first call. The
# test hooks that call them are linked into the tests alone, and the key
# filter looks its one up as it starts.
add_test(NAME ProgramNeedsNoEntryForQtTest
         COMMAND sh -c "! nm -D --undefined-only \"$1\" | grep -E 'qt_handleKeyEvent|qt_sendShortcutOverrideEvent'"
                 sh $<TARGET_FILE:orva>)

set(ORVA_AT ${CMAKE_SOURCE_DIR}/tests/app)
orva_test(test_tables SOURCES ${ORVA_AT}/test_tables.cpp LIBS orva_app)
# Every text of every window against its box.
orva_test(test_text_fit SOURCES ${ORVA_AT}/test_text_fit.cpp LIBS orva_app)
# Plain-text dump of every default row and button, for a second reader.
add_executable(dump_tables ${ORVA_AT}/dump_tables.cpp)
target_link_libraries(dump_tables PRIVATE orva_app)
target_include_directories(dump_tables PRIVATE ${CMAKE_SOURCE_DIR}/src)

orva_test(test_view
  SOURCES ${ORVA_AT}/test_viewpoint.cpp ${ORVA_AT}/test_extents.cpp ${ORVA_AT}/test_guard.cpp
          ${ORVA_AT}/test_redraw.cpp ${ORVA_AT}/test_zoom.cpp ${ORVA_AT}/test_text.cpp
          ${ORVA_AT}/ViewStandIns.cpp ${CMAKE_SOURCE_DIR}/tests/support/HeadlessShell.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ViewPoint.cpp ${CMAKE_CURRENT_LIST_DIR}/Zoom.cpp
          ${CMAKE_CURRENT_LIST_DIR}/Redraw.cpp ${CMAKE_CURRENT_LIST_DIR}/ValueBoxes.cpp
          ${CMAKE_CURRENT_LIST_DIR}/KindDispatch.cpp
  LIBS orva_files orva_broadleaf orva_conifer orva_palm orva_machinery)
orva_test(test_panel SOURCES ${ORVA_AT}/test_panel.cpp LIBS orva_app)
# The shell's own files against recording doubles of everything it routes to.
orva_test(test_shell
  SOURCES ${ORVA_AT}/test_shell.cpp ${ORVA_AT}/shell_doubles.cpp ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WindowZones.cpp ${CMAKE_CURRENT_LIST_DIR}/Splash.cpp
          ${CMAKE_CURRENT_LIST_DIR}/Clipboard.cpp
  LIBS orva_dialogs orva_editors orva_machinery orva_base orva_platform)
# Single instance across processes: copies of the program started, stopped
# at chosen moments and ended by the test.
add_executable(instance_program ${ORVA_AT}/instance_program.cpp)
target_link_libraries(instance_program PRIVATE orva_app)
target_include_directories(instance_program PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
orva_test(test_single_instance SOURCES ${ORVA_AT}/test_single_instance.cpp LIBS orva_platform WAITS)
target_compile_definitions(test_single_instance PRIVATE ORVA_EXE="$<TARGET_FILE:orva>"
                           ORVA_INSTANCE_EXE="$<TARGET_FILE:instance_program>")
add_dependencies(test_single_instance orva instance_program)

set(ORVA_MT ${CMAKE_SOURCE_DIR}/tests/machinery)
orva_test(test_palette SOURCES ${ORVA_MT}/test_palette.cpp LIBS orva_app)
orva_test(test_saw
  SOURCES ${ORVA_MT}/saw_standins.cpp ${CMAKE_SOURCE_DIR}/tests/support/HeadlessShell.cpp
          ${CMAKE_SOURCE_DIR}/tests/support/CanvasWindowFixed.cpp ${ORVA_MT}/test_saw.cpp ${ORVA_MT}/test_envelope.cpp
          ${ORVA_MT}/test_wind.cpp ${CMAKE_CURRENT_LIST_DIR}/SawTool.cpp
          ${CMAKE_CURRENT_LIST_DIR}/Redraw.cpp ${CMAKE_CURRENT_LIST_DIR}/ValueBoxes.cpp
          ${CMAKE_CURRENT_LIST_DIR}/KindDispatch.cpp
  LIBS orva_files orva_broadleaf orva_conifer orva_palm orva_machinery)
target_compile_definitions(test_saw PRIVATE ORVA_DXF_READBACK="${ORVA_MT}/dxf_readback.py")

# Parameter files against the whole program state: load steps, commands
# with their dialogs, and the fuzzed load.
orva_test(test_param_files
  SOURCES ${ORVA_AT}/files_fixture.cpp ${ORVA_AT}/test_param_file_load.cpp ${ORVA_AT}/test_param_file_fuzz.cpp
          ${ORVA_AT}/test_file_commands.cpp
  LIBS orva_app)

# The three save commands through the real file dialog, played as a user
# would (the replace question).
orva_test(test_save_dialogs SOURCES ${ORVA_AT}/files_fixture.cpp ${ORVA_AT}/test_save_dialogs.cpp LIBS orva_app)

# Saw cuts on the real trees through the saw tool, saved and loaded back.
orva_test(test_saw_files SOURCES ${ORVA_AT}/test_saw_files.cpp LIBS orva_app)

# The steppers under the X11 backend: the whole program under Xvfb, its input
# sent by the test as X events, so that presses and releases arrive through
# the backend when a user's would (xcb comes with Qt's X11 backend). It runs
# in a temporary folder of its own and fails if it leaves anything there.
find_path(ORVA_XCB_INCLUDE xcb/xcb.h REQUIRED)
find_library(ORVA_XCB_LIBRARY xcb REQUIRED)
add_executable(test_x11_stepper ${ORVA_AT}/test_x11_stepper.cpp ${CMAKE_SOURCE_DIR}/tests/test_env.cpp)
target_link_libraries(test_x11_stepper PRIVATE orva_app ${ORVA_XCB_LIBRARY} GTest::gtest GTest::gtest_main)
target_include_directories(test_x11_stepper PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests
                           ${ORVA_XCB_INCLUDE})
target_compile_definitions(test_x11_stepper PRIVATE ORVA_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
add_test(NAME X11Stepper COMMAND ${CMAKE_COMMAND} -P ${ORVA_IN_FRESH_TMPDIR}
         xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:test_x11_stepper>)
set_tests_properties(X11Stepper PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" COST ${ORVA_LONG_TEST_COST})

# The whole program under Xvfb (started with the server's arguments `xvfb`)
# on the X11 backend, its input sent through the server's test extension
# (libxcb-xtest): the test `name`, the program `target` of `source`. It runs
# in a temporary folder of its own and fails if it leaves anything there.
find_path(ORVA_XCB_XTEST_INCLUDE xcb/xtest.h REQUIRED)
find_library(ORVA_XCB_XTEST_LIBRARY xcb-xtest REQUIRED)
function(orva_xtest_test name target source xvfb)
  add_executable(${target} ${source} ${CMAKE_SOURCE_DIR}/tests/test_env.cpp)
  target_link_libraries(${target} PRIVATE orva_app ${ORVA_XCB_XTEST_LIBRARY} ${ORVA_XCB_LIBRARY}
                        GTest::gtest GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests
                             ${ORVA_XCB_INCLUDE} ${ORVA_XCB_XTEST_INCLUDE})
  target_compile_definitions(${target} PRIVATE ORVA_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -P ${ORVA_IN_FRESH_TMPDIR}
           xvfb-run -a -s "${xvfb}" $<TARGET_FILE:${target}>)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" COST ${ORVA_LONG_TEST_COST})
endfunction()

# Modifiers held into the window.
orva_xtest_test(X11Modifiers test_x11_modifiers ${ORVA_AT}/test_x11_modifiers.cpp "-screen 0 1280x1024x24")

# A key held down with every core busy, the server's auto-repeat starting
# after 150 ms and repeating every 30 ms.
orva_xtest_test(X11HeldKeys test_x11_held_keys ${ORVA_AT}/test_x11_held_keys.cpp
                "-screen 0 1280x1024x24 -ardelay 150 -arinterval 30")

# A second start raising the running program with a dialog open, under the
# X11 backend (Xvfb, no window manager); the stacking and the focus are read
# from the server.
add_executable(test_x11_instance_raise ${ORVA_AT}/test_x11_instance_raise.cpp ${CMAKE_SOURCE_DIR}/tests/test_env.cpp)
target_link_libraries(test_x11_instance_raise PRIVATE ${ORVA_XCB_LIBRARY} GTest::gtest GTest::gtest_main)
target_include_directories(test_x11_instance_raise PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests
                           ${ORVA_XCB_INCLUDE})
target_compile_definitions(test_x11_instance_raise PRIVATE ORVA_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
                           ORVA_INSTANCE_EXE="$<TARGET_FILE:instance_program>")
add_dependencies(test_x11_instance_raise instance_program)
add_test(NAME X11InstanceRaise COMMAND ${CMAKE_COMMAND} -P ${ORVA_IN_FRESH_TMPDIR}
         xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:test_x11_instance_raise>)
set_tests_properties(X11InstanceRaise PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" COST ${ORVA_LONG_TEST_COST})

# The main window on two monitors of a real X server: Xorg with its dummy
# video driver, started by the test as root (it is skipped otherwise), the
# monitors set with xrandr; one scene under openbox, skipped where it is
# missing. Each test of it runs alone, as gtest_discover_tests runs the
# others (with their pattern for a skipped test), in a temporary folder of
# its own, and fails if it leaves anything there. They are listed here by
# name, and X11Monitors.Listed fails where the program holds others.
find_program(ORVA_XORG Xorg)
find_program(ORVA_XRANDR xrandr)
find_program(ORVA_XAUTH xauth)
find_program(ORVA_OPENBOX openbox)
find_file(ORVA_XORG_DUMMY dummy_drv.so PATHS /usr/lib/xorg/modules/drivers NO_DEFAULT_PATH)
add_executable(test_x11_monitors ${ORVA_AT}/test_x11_monitors.cpp ${CMAKE_SOURCE_DIR}/tests/test_env.cpp)
target_link_libraries(test_x11_monitors PRIVATE orva_app ${ORVA_XCB_LIBRARY} GTest::gtest GTest::gtest_main)
target_include_directories(test_x11_monitors PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests
                           ${ORVA_XCB_INCLUDE})
target_compile_definitions(test_x11_monitors PRIVATE ORVA_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
                           ORVA_XORG="${ORVA_XORG}" ORVA_XRANDR="${ORVA_XRANDR}" ORVA_XAUTH="${ORVA_XAUTH}"
                           ORVA_XORG_DUMMY="${ORVA_XORG_DUMMY}" ORVA_OPENBOX="${ORVA_OPENBOX}")
set(monitors_tests
    X11Monitors.TheWindowLiesWhereTheProgramPutsItAndDrawsWhollyOnTheMonitors
    X11Monitors.UnderAWindowManagerTheWindowIsItsFrame)
foreach(test ${monitors_tests})
  add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} -P ${ORVA_IN_FRESH_TMPDIR} $<TARGET_FILE:test_x11_monitors>
                                --gtest_filter=${test})
  set_tests_properties(${test} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" COST ${ORVA_LONG_TEST_COST})
endforeach()
string(REPLACE ";" "," listed "${monitors_tests}")
add_test(NAME X11Monitors.Listed COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:test_x11_monitors>
                                         -DLISTED=${listed} -P ${CMAKE_SOURCE_DIR}/tests/listed_tests.cmake)

# The program under a Wayland compositor: weston's headless backend, started
# by the test for its run, with copies of the program (wayland_program,
# instance_program) on Qt's Wayland plugin. It runs in a temporary folder of
# its own and fails if it leaves anything there.
find_program(ORVA_WESTON weston)
add_executable(wayland_program ${ORVA_AT}/wayland_program.cpp)
target_link_libraries(wayland_program PRIVATE orva_app)
target_include_directories(wayland_program PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
add_executable(test_wayland ${ORVA_AT}/test_wayland.cpp ${CMAKE_SOURCE_DIR}/tests/test_env.cpp)
target_link_libraries(test_wayland PRIVATE GTest::gtest GTest::gtest_main)
target_include_directories(test_wayland PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(test_wayland PRIVATE ORVA_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
                           ORVA_WESTON_EXE="${ORVA_WESTON}" ORVA_INSTANCE_EXE="$<TARGET_FILE:instance_program>"
                           ORVA_WAYLAND_PROGRAM_EXE="$<TARGET_FILE:wayland_program>")
add_dependencies(test_wayland instance_program wayland_program)
add_test(NAME Wayland COMMAND ${CMAKE_COMMAND} -P ${ORVA_IN_FRESH_TMPDIR} $<TARGET_FILE:test_wayland>)
set_tests_properties(Wayland PROPERTIES COST ${ORVA_LONG_TEST_COST})

# Modifiers under a real Wayland compositor: weston on its X11 backend inside
# Xvfb, which takes the X server's test extension as its seat's keyboard and
# pointer (its headless backend gives clients no keyboard), the whole program
# in the test's process on Qt's Wayland plugin, and weston's event demo as
# another client to hold the keyboard.
find_program(ORVA_EVENTDEMO weston-eventdemo)
orva_xtest_test(WaylandModifiers test_wayland_modifiers ${ORVA_AT}/test_wayland_modifiers.cpp
                "-screen 0 1400x1000x24")
target_compile_definitions(test_wayland_modifiers PRIVATE ORVA_WESTON_EXE="${ORVA_WESTON}"
                           ORVA_EVENTDEMO_EXE="${ORVA_EVENTDEMO}")
# Alone: once, among all the other tests, the program saw no pointer motion
# over its panel for a minute (alone, and beside the other window-system
# tests, it passed every run).
set_tests_properties(WaylandModifiers PROPERTIES RUN_SERIAL TRUE)
