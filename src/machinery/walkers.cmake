# Trunk walkers, trunk mold, trunk sinks, bough and branch segment walkers,
# the render mode's element lists and node store, and the saw look-ups.
add_library(orva_walkers STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Saw1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElementLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mold1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrunkWalk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadBGutil2.cpp
)
target_include_directories(orva_walkers PUBLIC ${CMAKE_SOURCE_DIR}/src)
# The walkers bend their segments by the wind model while its switch is on.
target_link_libraries(orva_walkers PUBLIC orva_render orva_wind orva_laws orva_dxf orva_view orva_numeric orva_platform)

orva_test(test_walkers
  SOURCES ${CMAKE_SOURCE_DIR}/tests/machinery/walkers_standins.cpp
          ${CMAKE_SOURCE_DIR}/tests/machinery/test_trunk_walk.cpp
          ${CMAKE_SOURCE_DIR}/tests/machinery/test_trunk_mold.cpp
          ${CMAKE_SOURCE_DIR}/tests/machinery/test_bough_walk.cpp
          ${CMAKE_SOURCE_DIR}/tests/machinery/test_walk_wind.cpp
          ${CMAKE_SOURCE_DIR}/tests/machinery/test_element_lists.cpp
  LIBS orva_walkers)

orva_bench(bench_walkers
  SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_walkers.cpp
  LIBS orva_walkers)
