# The floor every part stands on: shared records, numeric and geometric
# utilities with the random generator, extents and the walk start, the window
# guard, the abort poll, and the state headers the whole program reads.
file(GLOB ORVA_BASE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(orva_base STATIC ${ORVA_BASE_SOURCES})
target_include_directories(orva_base PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_base PUBLIC orva_platform)

orva_test(test_base
  SOURCES ${CMAKE_SOURCE_DIR}/tests/base/test_random.cpp
          ${CMAKE_SOURCE_DIR}/tests/base/test_general_utils.cpp
  LIBS orva_base)
