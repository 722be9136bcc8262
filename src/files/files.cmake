# Files and export: the parameter file (.orv) with its save and load, the
# canvas image as BMP, and the saving-error prompt.
add_library(orva_files STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ParamFileFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParamFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParamFileCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasBmpCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileBytes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SavingErrorPrompt.cpp
)
target_include_directories(orva_files PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_files PUBLIC orva_tables orva_platform)

orva_test(test_files_format
  SOURCES ${CMAKE_SOURCE_DIR}/tests/files/test_param_file_format.cpp
          ${CMAKE_SOURCE_DIR}/tests/files/test_bmp_image.cpp
  LIBS orva_files)

orva_test(test_files_load
  SOURCES ${CMAKE_SOURCE_DIR}/tests/files/files_fixture.cpp
          ${CMAKE_SOURCE_DIR}/tests/files/test_param_file_load.cpp
          ${CMAKE_SOURCE_DIR}/tests/files/test_param_file_fuzz.cpp
          ${CMAKE_SOURCE_DIR}/tests/files/test_file_commands.cpp
  LIBS orva_files)
add_dependencies(test_files_load orva_view orva_panel)
target_link_libraries(test_files_load PRIVATE
  "-Wl,--whole-archive,$<TARGET_FILE:orva_view>,$<TARGET_FILE:orva_panel>,--no-whole-archive"
  orva_view orva_panel orva_saw orva_wind orva_genstubs orva_broadleaf orva_shell)
