# Numeric core: rounding, straight-line laws, matrices, rotations, direction
# angles and the random generator.
add_library(orva_numeric STATIC
  ${CMAKE_CURRENT_LIST_DIR}/GeneralUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomG.cpp
)
target_include_directories(orva_numeric PUBLIC ${CMAKE_SOURCE_DIR}/src)

orva_test(test_numeric
  SOURCES ${CMAKE_SOURCE_DIR}/tests/core/test_random.cpp
          ${CMAKE_SOURCE_DIR}/tests/core/test_general_utils.cpp
  LIBS orva_numeric)
