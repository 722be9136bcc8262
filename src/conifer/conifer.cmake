# The conifer generator: working values, entry points, the element walk from
# trunk to twigs for lines, wire frame, envelope, saw search and the DXF
# passes, with the needles and the conifer's segment sinks.
add_library(orva_conifer STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ConiferValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConiferNeedles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConiferSinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConiferElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConiferPlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConiferTrunk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConiferBough.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConiferBranch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConiferTwig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConiferEntry.cpp
)
target_include_directories(orva_conifer PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_conifer PUBLIC orva_broadleaf orva_walkers orva_render orva_laws orva_dxf orva_palette
                      orva_view orva_numeric orva_platform)

orva_test(test_conifer
  SOURCES ${CMAKE_SOURCE_DIR}/tests/conifer/conifer_standins.cpp
          ${CMAKE_SOURCE_DIR}/tests/conifer/test_conifer_values.cpp
          ${CMAKE_SOURCE_DIR}/tests/conifer/test_conifer_needles.cpp
          ${CMAKE_SOURCE_DIR}/tests/conifer/test_conifer_walk.cpp
          ${CMAKE_SOURCE_DIR}/tests/conifer/test_conifer_picture.cpp
          ${CMAKE_SOURCE_DIR}/tests/conifer/test_conifer_dxf.cpp
  LIBS orva_conifer orva_tables)
target_compile_definitions(test_conifer PRIVATE
  ORVA_DXF_READBACK="${CMAKE_SOURCE_DIR}/tests/machinery/dxf_readback.py")
