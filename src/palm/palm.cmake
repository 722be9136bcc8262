# The palm generator: its entries for every display mode and the DXF passes.
file(GLOB ORVA_Palm_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(orva_palm STATIC ${ORVA_Palm_SOURCES})
target_include_directories(orva_palm PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_palm PUBLIC orva_machinery)
