# The palette and colour ramps of the colour model.
add_library(orva_palette STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DialogsCC1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaletteBrushes.cpp
)
target_include_directories(orva_palette PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_palette PUBLIC orva_numeric orva_platform)

orva_test(test_palette
  SOURCES ${CMAKE_SOURCE_DIR}/tests/machinery/test_palette.cpp
  LIBS orva_palette orva_tables)
