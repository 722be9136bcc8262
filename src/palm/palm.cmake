# The palm generator: working values, trunk and crownshaft derivation and
# walkers, crown and frond zone, fronds and leaflets, ring builders and the run
# entry points for every display mode and the DXF passes.
file(GLOB ORVA_Palm_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(orva_palm STATIC ${ORVA_Palm_SOURCES})
target_include_directories(orva_palm PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_palm PUBLIC orva_machinery)

set(ORVA_PT ${CMAKE_SOURCE_DIR}/tests/palm)
# The tests and benches start from the default palm set of the application.
set(ORVA_PALM_DEFAULTS ${CMAKE_SOURCE_DIR}/src/app/PalmDefaults.cpp ${CMAKE_SOURCE_DIR}/src/app/BroadDefaults.cpp)
orva_test(test_palm
  SOURCES ${CMAKE_SOURCE_DIR}/tests/support/ScriptedStopPoll.cpp
          ${CMAKE_SOURCE_DIR}/tests/support/CanvasWindowFixed.cpp ${ORVA_PALM_DEFAULTS} ${ORVA_PT}/test_palm_values.cpp
          ${ORVA_PT}/test_palm_walk.cpp ${ORVA_PT}/test_palm_polygons.cpp ${ORVA_PT}/test_palm_dxf.cpp
          ${ORVA_PT}/test_palm_render.cpp ${ORVA_PT}/test_palm_textures.cpp ${ORVA_PT}/test_palm_texture_dxf.cpp
          ${ORVA_PT}/test_palm_texture_render.cpp ${ORVA_PT}/test_palm_edges.cpp
          ${ORVA_PT}/test_palm_fingerprints.cpp
  LIBS orva_palm)
target_compile_definitions(test_palm PRIVATE
  ORVA_DXF_READBACK="${CMAKE_SOURCE_DIR}/tests/machinery/dxf_readback.py")

orva_bench(bench_palm SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_palm.cpp ${ORVA_PALM_DEFAULTS} LIBS orva_palm)
orva_bench(bench_palm_dxf SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_palm_dxf.cpp ${ORVA_PALM_DEFAULTS} LIBS orva_palm)
orva_bench(bench_palm_render SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_palm_render.cpp ${ORVA_PALM_DEFAULTS}
  LIBS orva_palm)
# The palm as the program shows it: kind switch, canvas, saw and Ctrl+click.
orva_test(test_palm_app SOURCES ${ORVA_PT}/test_palm_app.cpp LIBS orva_app)
orva_bench(bench_palm_textures SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_palm_textures.cpp ${ORVA_PALM_DEFAULTS}
  LIBS orva_palm)
