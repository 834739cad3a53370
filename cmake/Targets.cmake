# The three kinds of target that a folder can be.

include(GoogleTest)

# The sources of the current folder and its subfolders, less those named in EXCEPT.
function(pelvar_folder_sources result)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" EXCEPT)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
    list(REMOVE_ITEM sources ${arg_EXCEPT} "")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# pelvar_library(name USES targets... [EXCEPT files...]): the folder as a static library.
function(pelvar_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;EXCEPT")
    pelvar_folder_sources(sources EXCEPT ${arg_EXCEPT})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_USES})
endfunction()

# pelvar_loadable(name SOURCES files... USES targets...): bin/<name>.so, loaded by name.
# It stays mapped after dlclose, since Qt may still hold pointers to its code.
function(pelvar_loadable name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_library(${name} MODULE ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES PREFIX "")
    target_link_libraries(${name} PRIVATE ${arg_USES})
    target_link_options(${name} PRIVATE LINKER:-z,nodelete LINKER:--exclude-libs,ALL)
    add_dependencies(programs ${name})
endfunction()

# pelvar_tests(name USES targets... [NEEDS targets...] [EXCEPT files...]): the folder as a test
# program. NEEDS names the programs and libraries that it runs or loads.
function(pelvar_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;NEEDS;EXCEPT")
    pelvar_folder_sources(sources EXCEPT ${arg_EXCEPT})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_USES} test_main)
    if(arg_NEEDS)
        add_dependencies(${name} ${arg_NEEDS})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES LABELS ${name})
endfunction()
