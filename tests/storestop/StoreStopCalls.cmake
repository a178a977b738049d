# Fails, naming each file, when a download notes or tells a stop by the database's refusal of every
# record from one on anywhere but the one place made for it (SHARED): there the refusal a download's
# gathering took is both noted on its summary and told, so that no download notes one refusal and
# tells another, or notes without telling. Outside SHARED, no source calls DownloadStopReport::tell
# (qualified, through a using-declaration, or after "using namespace DownloadStopReport") or a
# summary's noteStoreRefusal (through "." or "->", or as &DownloadSummary::noteStoreRefusal). The
# function's own definitions (in DownloadStopReport's namespace, in DownloadSummary) call nothing.
# SHARED itself must call both. Comments and string literals are not read.
#
#   cmake -DSOURCE_DIR=<dir> -DSHARED=<file below SOURCE_DIR> [-DEXPECTED=<files>] -P StoreStopCalls.cmake
#
# With EXPECTED, the offending files must be exactly those given (the check's own test).

cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/../SourceChecks.cmake)

source_checks_folders(StoreStopCalls SOURCE_DIR)
if(NOT SHARED OR NOT EXISTS "${SOURCE_DIR}/${SHARED}")
    message(FATAL_ERROR "StoreStopCalls: SHARED must name the file, below SOURCE_DIR, that notes and tells the stop")
endif()

set(tell_patterns
    "DownloadStopReport[ \t\n]*::[ \t\n]*tell([^A-Za-z0-9_]|$)"
    "using[ \t\n]+namespace[ \t\n]+DownloadStopReport([^A-Za-z0-9_]|$)")
set(note_patterns
    "(\\.|->)[ \t\n]*noteStoreRefusal[ \t\n]*\\("
    "DownloadSummary[ \t\n]*::[ \t\n]*noteStoreRefusal([^A-Za-z0-9_]|$)")

# code_of(<file>): the file's text without comments and with its string literals emptied, in `code`.
function(code_of file)
    source_checks_read("${SOURCE_DIR}" "${file}")
    string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" text "${source_text}")
    set(code "${text}" PARENT_SCOPE)
endfunction()

# matches_any(<out> <text> <patterns...>): the first pattern's match, or "".
function(matches_any out text)
    set(found "")
    foreach(pattern IN LISTS ARGN)
        if(text MATCHES "${pattern}")
            set(found "${CMAKE_MATCH_0}")
            break()
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

code_of("${SHARED}")
matches_any(shared_tells "${code}" ${tell_patterns})
matches_any(shared_notes "${code}" ${note_patterns})
if(NOT shared_tells OR NOT shared_notes)
    message(FATAL_ERROR "StoreStopCalls: ${SHARED} must both note the refusal on the summary and tell it")
endif()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT files)
set(offenders "")
foreach(file IN LISTS files)
    if(file STREQUAL SHARED)
        continue()
    endif()
    code_of("${file}")
    matches_any(found "${code}" ${tell_patterns} ${note_patterns})
    if(found)
        list(APPEND offenders "${file}")
        message(STATUS "${file}: notes or tells a download's stop itself (${found})")
    endif()
endforeach()

source_checks_finish(StoreStopCalls "${offenders}"
    "source(s) note or tell a download stopped by the database themselves; call DownloadStoreStop::tell (${SHARED}) instead")
