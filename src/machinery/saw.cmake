# The saw tool (saw line, search walk, storing and removing cuts, count box,
# calculating sign) and the wind load model with the wind bending. The crown
# envelope is compiled with the rendering library; the cut look-ups with the
# walkers.
add_library(orva_wind STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Wind1.cpp
)
target_include_directories(orva_wind PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_wind PUBLIC orva_render orva_numeric)

# The broadleaf start-up sets the wind model's settings, and the redraw entry
# clears the wind switch before every drawing.
target_link_libraries(orva_tables PUBLIC orva_wind)
target_link_libraries(orva_view INTERFACE orva_wind)

add_library(orva_saw STATIC
  ${CMAKE_CURRENT_LIST_DIR}/SawTool.cpp
)
target_include_directories(orva_saw PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_saw PUBLIC orva_walkers orva_view orva_palette orva_platform orva_numeric)

orva_test(test_saw
  SOURCES ${CMAKE_SOURCE_DIR}/tests/machinery/saw_standins.cpp
          ${CMAKE_SOURCE_DIR}/tests/machinery/test_saw.cpp
          ${CMAKE_SOURCE_DIR}/tests/machinery/test_envelope.cpp
          ${CMAKE_SOURCE_DIR}/tests/machinery/test_wind.cpp
  LIBS orva_saw orva_wind orva_render orva_view orva_palette)
target_compile_definitions(test_saw PRIVATE
  ORVA_DXF_READBACK="${CMAKE_SOURCE_DIR}/tests/machinery/dxf_readback.py")

orva_bench(bench_saw
  SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_saw.cpp
  LIBS orva_walkers)
