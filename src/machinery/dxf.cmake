# DXF writer, DXF colours, layers and units, leaf shape library, leaf blocks
# and plates, and the start and end of the export passes.
add_library(orva_dxf STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DXFLIB.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DXFUtil1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FLibrary2.cpp
)
target_include_directories(orva_dxf PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_dxf PUBLIC orva_numeric)

orva_test(test_dxf
  SOURCES ${CMAKE_SOURCE_DIR}/tests/machinery/test_dxf.cpp
          ${CMAKE_SOURCE_DIR}/tests/machinery/test_dxf_passes.cpp
          ${CMAKE_SOURCE_DIR}/tests/machinery/test_flibrary.cpp
  LIBS orva_dxf)
target_compile_definitions(test_dxf PRIVATE
  ORVA_DXF_READBACK="${CMAKE_SOURCE_DIR}/tests/machinery/dxf_readback.py")

orva_bench(bench_dxf
  SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_dxf.cpp
  LIBS orva_dxf)

# The plate preview of the plates dialog draws on the platform layer.
add_library(orva_dxfpreview STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DXFPlatePreview.cpp
)
target_include_directories(orva_dxfpreview PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_dxfpreview PUBLIC orva_dxf orva_palette orva_platform orva_numeric)

orva_test(test_plate_preview
  SOURCES ${CMAKE_SOURCE_DIR}/tests/machinery/test_plate_preview.cpp
  LIBS orva_dxfpreview)
