# cmake -DSOURCES=<list> -DROOT=<dir> -DQT_INCLUDE_DIR=<dir> -DQWT_INCLUDE_DIR=<dir> [-DEXPECTED=<files>]
#       -P check_includes.cmake
# Fails, naming each file and the chain of includes, when a source of a library without widgets
# includes a header of QtWidgets, QtPrintSupport or Qwt, a form's ui_*.h, or a header of a widgets
# library, directly or through the project's headers. A widget header included there would compile
# (Qt5::Core's include folder holds <QtWidgets/...>) and only fail, if at all, when linked.
#   SOURCES          lines "core <library> <file>" and "widgets <library> <file>", files relative
#                    to ROOT (written by tests/layers/CMakeLists.txt)
#   ROOT             the folder the project's includes are relative to (Source)
#   QT_INCLUDE_DIR   Qt's include folder (that holds QtWidgets/ and QtPrintSupport/)
#   QWT_INCLUDE_DIR  Qwt's include folder
#   EXPECTED         the offending files must be exactly these (the check's own test)
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/../SourceChecks.cmake)

source_checks_folders(check_includes ROOT QT_INCLUDE_DIR QWT_INCLUDE_DIR)
if(NOT EXISTS "${SOURCES}")
    message(FATAL_ERROR "check_includes: no list of sources: ${SOURCES}")
endif()

# Headers a library without widgets may not include, by the name an #include gives.
set(forbidden_headers)
foreach(module QtWidgets QtPrintSupport)
    file(GLOB names RELATIVE "${QT_INCLUDE_DIR}/${module}" "${QT_INCLUDE_DIR}/${module}/*")
    if(NOT names)
        message(FATAL_ERROR "check_includes: no headers in ${QT_INCLUDE_DIR}/${module}")
    endif()
    list(APPEND forbidden_headers ${names})
endforeach()
file(GLOB names RELATIVE "${QWT_INCLUDE_DIR}" "${QWT_INCLUDE_DIR}/*")
list(APPEND forbidden_headers ${names})
set(forbidden_pattern "^(QtWidgets/|QtPrintSupport/|qwt/|qwt-qt5/|qwt[_.])|(^|/)ui_[A-Za-z0-9_]+\\.h$")

file(STRINGS "${SOURCES}" lines)
set(core_files)
foreach(line IN LISTS lines)
    if(line MATCHES "^(core|widgets) ([^ ]+) ([^ ]+)$")
        string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_3}" id)
        set(kind_${id} ${CMAKE_MATCH_1})
        set(library_${id} ${CMAKE_MATCH_2})
        if(CMAKE_MATCH_1 STREQUAL "core")
            list(APPEND core_files ${CMAKE_MATCH_3})
        endif()
    endif()
endforeach()
if(NOT core_files)
    message(FATAL_ERROR "check_includes: ${SOURCES} names no source of a library without widgets")
endif()

# check_file(<file>): sets the global property fault_<id> of the file to the first forbidden
# include it reaches, as the chain that reaches it, or to "" when it reaches none. Project headers
# are followed depth first; each file is read once.
function(check_file file)
    string(MAKE_C_IDENTIFIER "${file}" id)
    get_property(known GLOBAL PROPERTY fault_${id} SET)
    if(known)
        return()
    endif()
    # Set before the includes are followed: a cycle ends here.
    set_property(GLOBAL PROPERTY fault_${id} "")
    if(DEFINED kind_${id} AND kind_${id} STREQUAL "widgets")
        return()
    endif()
    source_checks_read("${ROOT}" "${file}")
    foreach(included IN LISTS source_includes)
        if(included MATCHES "${forbidden_pattern}" OR included IN_LIST forbidden_headers)
            set_property(GLOBAL PROPERTY fault_${id} "${file} includes <${included}>")
            return()
        endif()
    endforeach()
    foreach(header IN LISTS source_headers)
        string(MAKE_C_IDENTIFIER "${header}" header_id)
        if(DEFINED kind_${header_id} AND kind_${header_id} STREQUAL "widgets")
            set_property(GLOBAL PROPERTY fault_${id} "${file} includes ${header}, a header of ${library_${header_id}}")
            return()
        endif()
        check_file("${header}")
        get_property(fault GLOBAL PROPERTY fault_${header_id})
        if(fault)
            set_property(GLOBAL PROPERTY fault_${id} "${file} includes ${header}, which reaches: ${fault}")
            return()
        endif()
    endforeach()
endfunction()

set(offenders)
foreach(file IN LISTS core_files)
    check_file("${file}")
    string(MAKE_C_IDENTIFIER "${file}" id)
    get_property(fault GLOBAL PROPERTY fault_${id})
    if(fault)
        list(APPEND offenders "${file}")
        message("${library_${id}}: ${fault}")
    endif()
endforeach()

source_checks_finish(check_includes "${offenders}"
    "source(s) of libraries without widgets include widgets; move the code that needs them into the folder's widgets library")
if(NOT DEFINED EXPECTED)
    list(LENGTH core_files count)
    message(STATUS "${count} sources of libraries without widgets, none includes widgets")
endif()
