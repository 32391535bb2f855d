# tarnwick_layer(<path> SOURCES <file>... [USES <target>...] [PRIVATELY_USES <target>...])
#
# Makes the current folder a library whose headers are included as "<path>/header.h". The target is
# named after the path: engine/text gives engine_text.
# Its include directory holds nothing but a link to that folder, so including a header of a layer
# that is not among one's USES does not compile.
function(tarnwick_layer path)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;USES;PRIVATELY_USES")
    string(REPLACE "/" "_" name "${path}")

    set(include_dir "${PROJECT_BINARY_DIR}/layers/${name}")
    get_filename_component(link_dir "${include_dir}/${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${link_dir}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${include_dir}/${path}" SYMBOLIC)

    add_library(${name} STATIC ${layer_SOURCES})
    target_include_directories(${name} PUBLIC "${include_dir}")
    target_link_libraries(${name} PUBLIC ${layer_USES} PRIVATE ${layer_PRIVATELY_USES})
endfunction()
