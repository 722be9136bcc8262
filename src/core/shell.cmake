# The application shell: entry and main window, start-up order, menus and
# toggles, cursors, window zones and click routing, splash and About,
# clipboard copy and the document-type registration; and the program itself.
add_library(orva_shell STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Orva.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Interface1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AboutORVA1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Edit1.cpp
)
target_include_directories(orva_shell PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_shell PUBLIC orva_platform orva_numeric orva_palette orva_tables)

# Weak stand-ins for what the shell calls in parts built elsewhere; linked
# last so that any real definition wins.
add_library(orva_shell_seams STATIC ${CMAKE_CURRENT_LIST_DIR}/ShellSeams.cpp)
target_include_directories(orva_shell_seams PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_shell_seams PUBLIC orva_platform orva_shell)
# The two call each other; the link line repeats the pair.
target_link_libraries(orva_shell PUBLIC orva_shell_seams)
set_property(TARGET orva_shell PROPERTY LINK_INTERFACE_MULTIPLICITY 3)

add_executable(orva ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
# The parts with real definitions of names the shell's weak stand-ins also
# define are linked whole: otherwise the linker, already satisfied by a
# stand-in, would never pull the real object out of its archive.
set(ORVA_WHOLE orva_view orva_panel orva_saw orva_wind)
set(ORVA_WHOLE_FILES "")
foreach(lib ${ORVA_WHOLE})
  list(APPEND ORVA_WHOLE_FILES "$<TARGET_FILE:${lib}>")
endforeach()
list(JOIN ORVA_WHOLE_FILES "," ORVA_WHOLE_FILES)
add_dependencies(orva ${ORVA_WHOLE})
target_link_libraries(orva PRIVATE
  "-Wl,--whole-archive,${ORVA_WHOLE_FILES},--no-whole-archive"
  ${ORVA_WHOLE} orva_genstubs orva_broadleaf orva_shell)
set_target_properties(orva PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

orva_test(test_shell
  SOURCES ${CMAKE_SOURCE_DIR}/tests/core/test_shell.cpp
  LIBS orva_shell)
target_compile_definitions(test_shell PRIVATE ORVA_EXE="$<TARGET_FILE:orva>")
add_dependencies(test_shell orva)
