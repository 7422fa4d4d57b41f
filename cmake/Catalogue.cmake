# The title catalogue is compiled in from a plain UTF-8 text file (resources/catalogue.txt shows
# its form). tools/catalogue_source.cpp, built for the build machine, checks the file and writes
# it out as a C++ source; a row it cannot take stops the build, naming the file and the line.
#
# orivreg_add_catalogue(<target> <file>) makes <target> a static library holding the catalogue of
# <file>. A program takes the catalogue of the library named by its ORIVREG_CATALOGUE_LIBRARY
# property, or else the publisher's (orivreg_catalogue, from ORIVREG_CATALOGUE).
if(NOT TARGET orivreg_catalogue_source)
    add_executable(orivreg_catalogue_source
        ${CMAKE_CURRENT_LIST_DIR}/../tools/catalogue_source.cpp)
    target_compile_features(orivreg_catalogue_source PRIVATE cxx_std_20)
    target_compile_options(orivreg_catalogue_source PRIVATE -Wall -Wextra -Wpedantic)
    set_target_properties(orivreg_catalogue_source PROPERTIES AUTOMOC OFF AUTORCC OFF)
endif()

function(orivreg_add_catalogue target file)
    get_filename_component(file "${file}" ABSOLUTE)
    if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
        message(FATAL_ERROR "Title catalogue ${file}: no such file")
    endif()
    set(source ${CMAKE_CURRENT_BINARY_DIR}/generated/${target}.cpp)
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/generated)
    add_custom_command(OUTPUT ${source}
        COMMAND orivreg_catalogue_source ${file} ${source}
        DEPENDS orivreg_catalogue_source ${file}
        COMMENT "Checking and compiling the title catalogue ${file}"
        VERBATIM)
    add_library(${target} STATIC ${source})
    target_compile_features(${target} PRIVATE cxx_std_20)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src)
endfunction()
