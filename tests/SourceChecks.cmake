# What the checks of the sources' text share (include() it in a cmake -P script).

# source_checks_folders(<check> <variable>...): makes each named variable's path absolute in the
# caller's scope, and fails, naming the check and the variable, unless it names a folder.
macro(source_checks_folders check)
    foreach(source_checks_variable ${ARGN})
        get_filename_component(${source_checks_variable} "${${source_checks_variable}}" ABSOLUTE)
        if(NOT IS_DIRECTORY "${${source_checks_variable}}")
            message(FATAL_ERROR "${check}: ${source_checks_variable} must name a folder")
        endif()
    endforeach()
endmacro()

# source_checks_read(<root> <file>): reads <root>/<file> and sets, in the caller's scope:
#   source_text      the file's text without comments
#   source_includes  the names its #include lines give
#   source_headers   the files of <root> among them (found below <root>, else beside the file), as
#                    paths below <root>
function(source_checks_read root file)
    file(READ "${root}/${file}" text)
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX MATCHALL "#[ \t]*include[ \t]*[<\"][^>\"\n]+[>\"]" include_lines "${text}")
    get_filename_component(file_dir "${file}" DIRECTORY)
    set(includes)
    set(headers)
    foreach(line IN LISTS include_lines)
        string(REGEX REPLACE "^#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]$" "\\1" included "${line}")
        list(APPEND includes "${included}")
        if(EXISTS "${root}/${included}" AND NOT IS_DIRECTORY "${root}/${included}")
            list(APPEND headers "${included}")
        elseif(file_dir AND EXISTS "${root}/${file_dir}/${included}")
            list(APPEND headers "${file_dir}/${included}")
        endif()
    endforeach()
    set(source_text "${text}" PARENT_SCOPE)
    set(source_includes "${includes}" PARENT_SCOPE)
    set(source_headers "${headers}" PARENT_SCOPE)
endfunction()

# source_checks_finish(<check> <offenders> <advice>): with EXPECTED set (the check's own test), fails
# unless the offending files are exactly those; otherwise fails when there is any, with the advice.
function(source_checks_finish check offenders advice)
    list(SORT offenders)
    if(DEFINED EXPECTED)
        set(expected ${EXPECTED})
        list(SORT expected)
        if(NOT offenders STREQUAL expected)
            message(FATAL_ERROR "${check}: found \"${offenders}\", expected \"${expected}\"")
        endif()
    elseif(offenders)
        list(LENGTH offenders count)
        message(FATAL_ERROR "${check}: ${count} ${advice}:\n  ${offenders}")
    endif()
endfunction()
