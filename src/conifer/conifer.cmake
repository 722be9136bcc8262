# The conifer generator (it builds on the broadleaf one): its entries for every display mode and the DXF passes.
file(GLOB ORVA_Conifer_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(orva_conifer STATIC ${ORVA_Conifer_SOURCES})
target_include_directories(orva_conifer PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_conifer PUBLIC orva_machinery)
target_link_libraries(orva_conifer PUBLIC orva_broadleaf)
