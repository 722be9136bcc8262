# The broadleaf render mode: painter's-order lists and node passes over the
# broadleaf walks, and the element painters (also used by the conifer).
add_library(orva_broadleaf_render STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Broad2R.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadTR2R.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadBG2R.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadBR2R.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadTW2R.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadLF2R.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadTRutil2R.cpp
)
target_include_directories(orva_broadleaf_render PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_broadleaf_render PUBLIC orva_broadleaf)

orva_test(test_broadleaf_render
  SOURCES ${CMAKE_SOURCE_DIR}/tests/broadleaf/broadleaf_standins.cpp
          ${CMAKE_SOURCE_DIR}/tests/broadleaf/test_broadleaf_render.cpp
          ${CMAKE_SOURCE_DIR}/tests/broadleaf/test_broadleaf_fingerprints.cpp
  LIBS orva_broadleaf_render orva_tables)

orva_bench(bench_broadleaf_render
  SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_broadleaf_render.cpp
  LIBS orva_broadleaf_render orva_tables)
