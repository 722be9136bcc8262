# The palm generator: working values, trunk and crownshaft derivation and
# walkers, crown and frond zone, fronds and leaflets, ring builders and the
# run entry points.
add_library(orva_palm STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PalmValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PalmLaws.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PalmTrunkValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PalmCrown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PalmRings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PalmTrunk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PalmFronds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PalmLeaflets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PalmEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PalmPendingWalks.cpp
)
target_include_directories(orva_palm PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_palm PUBLIC orva_broadleaf orva_walkers orva_render orva_laws orva_dxf orva_palette
                      orva_view orva_numeric orva_platform)

orva_test(test_palm
  SOURCES ${CMAKE_SOURCE_DIR}/tests/palm/palm_standins.cpp
          ${CMAKE_SOURCE_DIR}/tests/palm/test_palm_values.cpp
          ${CMAKE_SOURCE_DIR}/tests/palm/test_palm_walk.cpp
  LIBS orva_palm orva_tables)

orva_bench(bench_palm
  SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_palm.cpp
  LIBS orva_palm orva_tables)
