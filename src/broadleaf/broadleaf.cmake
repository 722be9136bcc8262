# The broadleaf generator: working values, entry points and walk set-up, the
# element walk from trunk to leaves for every output, and the painter's-order
# render mode.
file(GLOB ORVA_BROADLEAF_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(orva_broadleaf STATIC ${ORVA_BROADLEAF_SOURCES})
target_include_directories(orva_broadleaf PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_broadleaf PUBLIC orva_machinery)

set(ORVA_BT ${CMAKE_SOURCE_DIR}/tests/broadleaf)
set(ORVA_SUPPORT ${CMAKE_SOURCE_DIR}/tests/support/ScriptedStopPoll.cpp
                 ${CMAKE_SOURCE_DIR}/tests/support/CanvasWindowFixed.cpp)
# The tests start from the default broadleaf set of the application.
set(ORVA_BROAD_DEFAULTS ${CMAKE_SOURCE_DIR}/src/app/BroadDefaults.cpp)
orva_test(test_broadleaf
  SOURCES ${ORVA_SUPPORT} ${ORVA_BROAD_DEFAULTS} ${ORVA_BT}/test_broadleaf_values.cpp
          ${ORVA_BT}/test_broadleaf_walk.cpp ${ORVA_BT}/test_broadleaf_trunk.cpp
          ${ORVA_BT}/test_broadleaf_bough.cpp ${ORVA_BT}/test_broadleaf_twig.cpp
          ${ORVA_BT}/test_broadleaf_branch.cpp ${ORVA_BT}/test_broadleaf_leaves.cpp
          ${ORVA_BT}/test_broadleaf_dxf_one_walk.cpp
  LIBS orva_broadleaf)
target_compile_definitions(test_broadleaf PRIVATE
  ORVA_DXF_READBACK="${CMAKE_SOURCE_DIR}/tests/machinery/dxf_readback.py")
orva_test(test_broadleaf_render
  SOURCES ${ORVA_SUPPORT} ${ORVA_BT}/test_broadleaf_render.cpp
          ${ORVA_BT}/test_broadleaf_modes.cpp ${ORVA_BT}/test_broadleaf_fingerprints.cpp
          ${ORVA_BROAD_DEFAULTS}
  LIBS orva_broadleaf)

orva_bench(bench_broadleaf SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_broadleaf.cpp ${ORVA_BROAD_DEFAULTS} LIBS orva_broadleaf)
orva_bench(bench_broadleaf_dxf SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_broadleaf_dxf.cpp ${ORVA_BROAD_DEFAULTS} LIBS orva_broadleaf)
orva_bench(bench_broadleaf_render SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_broadleaf_render.cpp ${ORVA_BROAD_DEFAULTS} LIBS orva_broadleaf)
