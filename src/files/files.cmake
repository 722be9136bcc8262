# Files and export: the parameter file, the BMP image, the DXF dialogs,
# the save driver and the saving-error prompt.
file(GLOB ORVA_FILES_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(orva_files STATIC ${ORVA_FILES_SOURCES})
target_include_directories(orva_files PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_files PUBLIC orva_dialogs orva_broadleaf orva_conifer orva_palm)

set(ORVA_FT ${CMAKE_SOURCE_DIR}/tests/files)
orva_test(test_files
  SOURCES ${ORVA_FT}/test_param_file_format.cpp ${ORVA_FT}/test_bmp_image.cpp ${ORVA_FT}/test_saving_error_prompt.cpp
          ${ORVA_FT}/test_dxf_estimate.cpp ${ORVA_FT}/test_file_edges.cpp
  LIBS orva_files)

# The DXF export from the menu against the whole program: dialog, save
# driver, written files read back by the independent reader.
orva_test(test_dxf_export
  SOURCES ${CMAKE_SOURCE_DIR}/tests/app/files_fixture.cpp ${ORVA_FT}/test_dxf_export.cpp
  LIBS orva_app)
target_compile_definitions(test_dxf_export PRIVATE
  ORVA_DXF_READBACK="${CMAKE_SOURCE_DIR}/tests/machinery/dxf_readback.py")

orva_bench(bench_dxf_export
  SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_dxf_export.cpp ${CMAKE_SOURCE_DIR}/tests/app/files_fixture.cpp
  LIBS orva_app)

orva_test(test_dxf_dialog_controls
  SOURCES ${CMAKE_SOURCE_DIR}/tests/app/files_fixture.cpp ${ORVA_FT}/test_dxf_dialog_controls.cpp
  LIBS orva_app)
target_compile_definitions(test_dxf_dialog_controls PRIVATE
  ORVA_DXF_READBACK="${CMAKE_SOURCE_DIR}/tests/machinery/dxf_readback.py")

orva_bench(bench_dxf_walks
  SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_dxf_walks.cpp ${CMAKE_SOURCE_DIR}/tests/app/files_fixture.cpp
  LIBS orva_app)
