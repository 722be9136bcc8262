# The shared modelling machinery: generator laws, orientation and segment
# geometry, the trunk and segment walkers with their per-mode sinks, element
# lists and painters, the palette, canvas rendering, the leaf library, the saw
# cuts, the crown envelope, the trunk mold, the wind model, and the DXF writer
# with its passes, leaf blocks and plates.
file(GLOB ORVA_MACHINERY_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(orva_machinery STATIC ${ORVA_MACHINERY_SOURCES})
target_include_directories(orva_machinery PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_machinery PUBLIC orva_base)

set(ORVA_MT ${CMAKE_SOURCE_DIR}/tests/machinery)
orva_test(test_laws SOURCES ${ORVA_MT}/test_laws.cpp LIBS orva_machinery)
orva_test(test_dxf
  SOURCES ${ORVA_MT}/test_dxf.cpp ${ORVA_MT}/test_dxf_passes.cpp ${ORVA_MT}/test_flibrary.cpp
  LIBS orva_machinery)
target_compile_definitions(test_dxf PRIVATE ORVA_DXF_READBACK="${ORVA_MT}/dxf_readback.py")
orva_test(test_plate_preview SOURCES ${ORVA_MT}/test_plate_preview.cpp LIBS orva_machinery)
orva_test(test_render
  SOURCES ${ORVA_MT}/test_rendering.cpp ${ORVA_MT}/test_geometry.cpp ${ORVA_MT}/test_emitters.cpp
          ${ORVA_MT}/test_wrap_guard.cpp
  LIBS orva_machinery)
orva_test(test_walkers
  SOURCES ${CMAKE_SOURCE_DIR}/tests/support/ScriptedStopPoll.cpp ${ORVA_MT}/test_trunk_walk.cpp ${ORVA_MT}/test_trunk_mold.cpp
          ${ORVA_MT}/test_bough_walk.cpp ${ORVA_MT}/test_walk_wind.cpp ${ORVA_MT}/test_element_lists.cpp
          ${ORVA_MT}/test_segment_out.cpp
  LIBS orva_machinery)

orva_bench(bench_laws SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_laws.cpp LIBS orva_machinery)
orva_bench(bench_dxf SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_dxf.cpp LIBS orva_machinery)
orva_bench(bench_render SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_render.cpp LIBS orva_machinery)
orva_bench(bench_walkers SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_walkers.cpp LIBS orva_machinery)
orva_bench(bench_saw SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_saw.cpp LIBS orva_machinery)
