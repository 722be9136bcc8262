# The broadleaf generator: working values, entry points and walk set-up, and
# the element walk from trunk to twigs for lines, wire frame, envelope, saw
# search and the DXF passes, with the leaf stems and leaves.
add_library(orva_broadleaf STATIC
  ${CMAKE_CURRENT_LIST_DIR}/BroadParams2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Broad2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadTR2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadBG2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadBR2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadTW2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadSTutil2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadST2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadLF2.cpp
)
target_include_directories(orva_broadleaf PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_broadleaf PUBLIC orva_walkers orva_render orva_laws orva_dxf orva_palette orva_view
                      orva_numeric orva_platform)

orva_test(test_broadleaf
  SOURCES ${CMAKE_SOURCE_DIR}/tests/broadleaf/broadleaf_standins.cpp
          ${CMAKE_SOURCE_DIR}/tests/broadleaf/test_broadleaf_values.cpp
          ${CMAKE_SOURCE_DIR}/tests/broadleaf/test_broadleaf_walk.cpp
          ${CMAKE_SOURCE_DIR}/tests/broadleaf/test_broadleaf_trunk.cpp
          ${CMAKE_SOURCE_DIR}/tests/broadleaf/test_broadleaf_bough.cpp
          ${CMAKE_SOURCE_DIR}/tests/broadleaf/test_broadleaf_twig.cpp
          ${CMAKE_SOURCE_DIR}/tests/broadleaf/test_broadleaf_branch.cpp
          ${CMAKE_SOURCE_DIR}/tests/broadleaf/test_broadleaf_leaves.cpp
  LIBS orva_broadleaf orva_tables)
target_compile_definitions(test_broadleaf PRIVATE
  ORVA_DXF_READBACK="${CMAKE_SOURCE_DIR}/tests/machinery/dxf_readback.py")

orva_bench(bench_broadleaf
  SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_broadleaf.cpp
  LIBS orva_broadleaf orva_tables)

orva_bench(bench_broadleaf_dxf
  SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_broadleaf_dxf.cpp
  LIBS orva_broadleaf orva_tables)
