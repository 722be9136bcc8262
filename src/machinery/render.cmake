# Canvas rendering primitives, segment ring geometry, element orientation,
# polygon emitters and the per-mode segment sinks.
add_library(orva_render STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Rendering1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadTRutil2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SegmentRing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Orientation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Emitters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Envelope1.cpp
)
target_include_directories(orva_render PUBLIC ${CMAKE_SOURCE_DIR}/src)
# The sinks write through the DXF writer and widen the walk's extents.
target_link_libraries(orva_render PUBLIC orva_dxf orva_view orva_numeric)

orva_test(test_render
  SOURCES ${CMAKE_SOURCE_DIR}/tests/machinery/test_rendering.cpp
          ${CMAKE_SOURCE_DIR}/tests/machinery/test_geometry.cpp
          ${CMAKE_SOURCE_DIR}/tests/machinery/test_emitters.cpp
          ${CMAKE_SOURCE_DIR}/tests/machinery/test_wrap_guard.cpp
  LIBS orva_render orva_view orva_palette)

orva_bench(bench_render
  SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_render.cpp
  LIBS orva_render orva_view orva_palette)
