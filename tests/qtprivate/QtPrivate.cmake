# Fails, naming each file, when a source reaches into what Qt keeps outside its public API: a
# declaration of one of its internal functions or variables (a name beginning with "qt_", such as
# qt_defaultDpiY, declared extern or with Qt's export macro), or a private header ("private/…",
# "…_p.h"). Such a symbol may change or go in any Qt release without a word; the program uses the
# public figure it stands for. Comments and string literals are not read.
#
#   cmake -DSOURCE_DIR=<dir> [-DEXPECTED=<files>] -P QtPrivate.cmake
#
# With EXPECTED, the offending files must be exactly those given (the check's own test).

cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/../SourceChecks.cmake)

source_checks_folders(QtPrivate SOURCE_DIR)

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT files)
set(offenders "")
foreach(file IN LISTS files)
    source_checks_read("${SOURCE_DIR}" "${file}")
    set(offends FALSE)
    # String literals are texts, not declarations.
    string(REGEX REPLACE "\"[^\"\n]*\"" "\"\"" code "${source_text}")
    if(code MATCHES "(extern|Q_[A-Z]+_EXPORT)[^;{}()]*[^A-Za-z0-9_]qt_[A-Za-z0-9_]+[ \t\r\n]*[(;\\[]")
        set(offends TRUE)
    endif()
    foreach(included IN LISTS source_includes)
        if(included MATCHES "(^|/)private/" OR included MATCHES "_p\\.h$")
            set(offends TRUE)
        endif()
    endforeach()
    if(offends)
        list(APPEND offenders "${file}")
    endif()
endforeach()

source_checks_finish(QtPrivate "${offenders}" "sources reach into Qt's private API; use the public figure it stands for")
