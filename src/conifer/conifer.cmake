# The conifer generator (it builds on the broadleaf one): working values,
# entry points, the element walk from trunk to twigs for lines, wire frame,
# envelope, saw search and the DXF passes, with the needles and the
# conifer's segment sinks, and the render mode in painter's order.
file(GLOB ORVA_Conifer_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(orva_conifer STATIC ${ORVA_Conifer_SOURCES})
target_include_directories(orva_conifer PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_conifer PUBLIC orva_machinery)
target_link_libraries(orva_conifer PUBLIC orva_broadleaf)

set(ORVA_CT ${CMAKE_SOURCE_DIR}/tests/conifer)
# The tests start from the default conifer set of the application.
set(ORVA_CONIFER_DEFAULTS ${CMAKE_SOURCE_DIR}/src/app/BroadDefaults.cpp ${CMAKE_SOURCE_DIR}/src/app/ConiferDefaults.cpp)
orva_test(test_conifer
  SOURCES ${ORVA_CT}/conifer_standins.cpp ${ORVA_CONIFER_DEFAULTS} ${ORVA_CT}/test_conifer_values.cpp
          ${ORVA_CT}/test_conifer_needles.cpp ${ORVA_CT}/test_conifer_walk.cpp
          ${ORVA_CT}/test_conifer_picture.cpp ${ORVA_CT}/test_conifer_dxf.cpp
          ${ORVA_CT}/test_conifer_render.cpp ${ORVA_CT}/test_conifer_edges.cpp
          ${ORVA_CT}/test_conifer_fingerprints.cpp
  LIBS orva_conifer)
target_compile_definitions(test_conifer PRIVATE
  ORVA_DXF_READBACK="${CMAKE_SOURCE_DIR}/tests/machinery/dxf_readback.py")

orva_bench(bench_conifer SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_conifer.cpp ${ORVA_CONIFER_DEFAULTS} LIBS orva_conifer)

# The conifer's row of the application's kind dispatch.
orva_test(test_conifer_dispatch SOURCES ${ORVA_CT}/test_conifer_dispatch.cpp LIBS orva_app)

orva_bench(bench_conifer_render SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_conifer_render.cpp ${ORVA_CONIFER_DEFAULTS}
  LIBS orva_conifer)
