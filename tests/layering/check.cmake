# The game's library stays apart from the window: run as a test, `cmake -P` with
#   BUILD_DIR  the build folder
#   ALLOWED    the probe that includes what a file of the game may include: it must build
#   REFUSED    probes as "target|header": each must fail to build for its one header, not found
#   SOURCES    the game library's files, headers too
#   PROGRAM    a test program that links the game's library alone, and READELF to read it
# Each probe is a file compiled as a file of the game's library is, with its include folders.

function(build target result output)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${out}" PARENT_SCOPE)
endfunction()

set(faults "")
build(${ALLOWED} code out)
if(NOT code EQUAL 0)
    string(APPEND faults "${ALLOWED} should build, and does not:\n${out}\n")
endif()
foreach(probe IN LISTS REFUSED)
    string(REPLACE "|" ";" fields "${probe}")
    list(GET fields 0 target)
    list(GET fields 1 header)
    build(${target} code out)
    string(REPLACE "." "\\." pattern "${header}")
    # As g++ says it, then as clang++ does.
    if(code EQUAL 0)
        string(APPEND faults "${target}: a file of the game's library includes ${header}, and builds\n")
    elseif(NOT out MATCHES "${pattern}: No such file or directory" AND NOT out MATCHES "'${pattern}' file not found")
        string(APPEND faults "${target} fails, but not for want of ${header}:\n${out}\n")
    else()
        message(STATUS "${header}: not found from the game's library, as it should be")
    endif()
endforeach()

# Qt's folder of every module is on the path beside QtCore's own: <QtGui/QColor> would be found.
foreach(source IN LISTS SOURCES)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*<Qt[A-Za-z]+/")
    list(FILTER includes EXCLUDE REGEX "<QtCore/")
    if(includes)
        string(APPEND faults "${source} includes another module of Qt than QtCore: ${includes}\n")
    endif()
endforeach()

# What the program that tests the rules loads: QtCore, and nothing of the window.
execute_process(COMMAND ${READELF} -d ${PROGRAM} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
    string(APPEND faults "${READELF} cannot read ${PROGRAM}:\n${out}\n")
elseif(NOT out MATCHES "libQt6Core\\.so")
    string(APPEND faults "${PROGRAM} does not link QtCore, which this check expects:\n${out}\n")
else()
    foreach(library Qt6Gui Qt6Widgets Qt6DBus)
        if(out MATCHES "lib${library}\\.so")
            string(APPEND faults "${PROGRAM} links lib${library}, through the game's library\n")
        endif()
    endforeach()
endif()

if(faults)
    message(FATAL_ERROR "${faults}")
endif()
