# tarnwick_layer(<name> SOURCES <file>... [USES <target>...] [PRIVATELY_USES <target>...])
#
# Makes the current folder the library <name>, whose headers are included as "<name>/header.h".
# Its include directory holds nothing but a link to that folder, so including a header of a layer
# that is not among one's USES does not compile.
function(tarnwick_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;USES;PRIVATELY_USES")

    set(include_dir "${PROJECT_BINARY_DIR}/layers/${name}")
    file(MAKE_DIRECTORY "${include_dir}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${include_dir}/${name}" SYMBOLIC)

    add_library(${name} STATIC ${layer_SOURCES})
    target_include_directories(${name} PUBLIC "${include_dir}")
    target_link_libraries(${name} PUBLIC ${layer_USES} PRIVATE ${layer_PRIVATELY_USES})
endfunction()
