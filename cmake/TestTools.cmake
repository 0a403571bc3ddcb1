# Tests that need more than the game's own packages (scripts/packages-play.txt): validators,
# lintian, Qt's private headers. A build for playing configures without them and leaves those
# tests out, saying so; with ZINDLETS_TEST_TOOLS_REQUIRED (the test presets, and so CI) a missing
# one stops the configuration instead, so that no test is lost there unseen.
option(ZINDLETS_TEST_TOOLS_REQUIRED "Stop configuring when a test's tool is missing, instead of leaving the test out" OFF)

function(zindlets_test_tool_missing what tests)
    if(ZINDLETS_TEST_TOOLS_REQUIRED)
        message(FATAL_ERROR "${what} not found, which ${tests} need: install scripts/packages-test.txt")
    endif()
    message(STATUS "${what} not found: leaving out ${tests} (scripts/packages-test.txt has it)")
endfunction()

# Sets `var` to the program's path; where it is missing, to a false value, having said so.
function(zindlets_find_test_tool var program tests)
    find_program(${var} ${program})
    if(NOT ${var})
        zindlets_test_tool_missing(${program} "${tests}")
    endif()
endfunction()

# Sets `var` true where the target's include folders are all there: Qt declares its private
# modules whether or not their headers (qt6-base-private-dev) are installed.
function(zindlets_have_headers var target tests)
    get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
    set(found TRUE)
    foreach(dir IN LISTS dirs)
        if(NOT IS_DIRECTORY "${dir}")
            set(found FALSE)
        endif()
    endforeach()
    if(NOT found)
        zindlets_test_tool_missing("${target}'s headers" "${tests}")
    endif()
    set(${var} ${found} PARENT_SCOPE)
endfunction()
