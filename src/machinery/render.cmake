# Canvas rendering primitives, segment ring geometry, element orientation,
# polygon emitters and the per-mode segment sinks.
add_library(orva_render STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Rendering1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BroadTRutil2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SegmentRing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Orientation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Emitters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Envelope1.cpp
)
target_include_directories(orva_render PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_render PUBLIC orva_numeric)
