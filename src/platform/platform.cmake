# The platform layer: our window-system layer over Qt 6 Widgets (the only
# code that includes Qt), with the program's resources compiled in.
add_library(orva_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PlatformStubs.cpp
)
target_include_directories(orva_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_platform PUBLIC Qt6::Widgets Qt6::Network)
