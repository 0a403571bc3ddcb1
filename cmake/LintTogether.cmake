# Reading the sources as few units as can be, for clang-tidy and cppcheck.
#
# Both spend most of their time in Qt's headers, which they would read again for every file. So
# each target that calls zindlets_lint_together() is built without them, and lists its sources
# instead; zindlets_add_lint_unit(), called once at the end of the top file, makes a library of
# those sources that is compiled only to be read, as two unity units: the game's and the tests'.
# Without clang-tidy or cppcheck configured, both functions do nothing.

set(ZINDLETS_LINT_TOGETHER OFF)
if(CMAKE_CXX_CLANG_TIDY OR CMAKE_CXX_CPPCHECK)
    set(ZINDLETS_LINT_TOGETHER ON)
endif()

# Takes target's own sources, definitions, include folders and moc files into the unit to be read.
function(zindlets_lint_together target)
    if(NOT ZINDLETS_LINT_TOGETHER)
        return()
    endif()
    set_target_properties(${target} PROPERTIES CXX_CLANG_TIDY "" CXX_CPPCHECK "")
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir})
        # Ours alone: what Qt generates into the build folder is not ours to lint.
        cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${source}" generated)
        if(source MATCHES "\\.cpp$" AND NOT generated)
            set_property(GLOBAL APPEND PROPERTY ZINDLETS_LINT_SOURCES ${source})
        endif()
    endforeach()
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    if(definitions)
        set_property(GLOBAL APPEND PROPERTY ZINDLETS_LINT_DEFINITIONS ${definitions})
    endif()
    # Its own include folders too, the private ones among them.
    get_target_property(includes ${target} INCLUDE_DIRECTORIES)
    if(includes)
        set_property(GLOBAL APPEND PROPERTY ZINDLETS_LINT_INCLUDES ${includes})
    endif()
    # The reading takes the moc files that the target's own build makes.
    set_property(GLOBAL APPEND PROPERTY ZINDLETS_LINT_MOC ${target}_autogen)
    set_property(GLOBAL APPEND PROPERTY ZINDLETS_LINT_MOC_INCLUDES ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include)
endfunction()

# The library that is read: unoptimised, and each test program's main under a name of its own.
# The tests restate some of the game's constants under the game's names: a unit of their own.
function(zindlets_add_lint_unit)
    if(NOT ZINDLETS_LINT_TOGETHER)
        return()
    endif()
    # Compiled only to be read: unoptimised, and each test program's main under a name of its own.
    # The tests restate some of the game's constants under the game's names: a unit of their own.
    get_property(sources GLOBAL PROPERTY ZINDLETS_LINT_SOURCES)
    get_property(definitions GLOBAL PROPERTY ZINDLETS_LINT_DEFINITIONS)
    get_property(moc GLOBAL PROPERTY ZINDLETS_LINT_MOC)
    get_property(moc_includes GLOBAL PROPERTY ZINDLETS_LINT_MOC_INCLUDES)
    get_property(includes GLOBAL PROPERTY ZINDLETS_LINT_INCLUDES)
    add_library(zindlets_lint OBJECT ${sources})
    target_link_libraries(zindlets_lint PRIVATE zindlets_ui Qt6::Test Qt6::GuiPrivate)
    target_compile_definitions(zindlets_lint PRIVATE ${definitions} ZINDLETS_TESTS_IN_ONE_UNIT)
    target_compile_options(zindlets_lint PRIVATE -O0)
    target_include_directories(zindlets_lint PRIVATE ${moc_includes} ${includes})
    add_dependencies(zindlets_lint ${moc})
    set_target_properties(zindlets_lint PROPERTIES AUTOMOC OFF UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    set(tests_dir ${PROJECT_SOURCE_DIR}/tests)
    foreach(source IN LISTS sources)
        set(group game)
        cmake_path(IS_PREFIX tests_dir "${source}" test)
        if(test)
            set(group tests)
        endif()
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
    endforeach()
endfunction()
