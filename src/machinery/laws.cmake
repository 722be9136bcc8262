# Generator laws: lengths, spacing, pruning, trunk width, leaf twist, the
# behind-the-parent decision and angle laws.
add_library(orva_laws STATIC
  ${CMAKE_CURRENT_LIST_DIR}/GeneralUtils2.cpp
)
target_include_directories(orva_laws PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_laws PUBLIC orva_numeric)

orva_test(test_laws
  SOURCES ${CMAKE_SOURCE_DIR}/tests/machinery/test_laws.cpp
  LIBS orva_laws)

orva_bench(bench_laws
  SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_laws.cpp
  LIBS orva_laws)
