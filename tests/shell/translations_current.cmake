# Checks that every translation file holds exactly the texts the sources mark for translation:
# each file is updated in a copy as a translator would (lupdate, no locations, no obsolete
# entries) and must come out unchanged.
# cmake -DLUPDATE=<lupdate> -DSOURCES=<folder> -DTS_FILES=<a.ts;b.ts> -DWORK=<folder> -P translations_current.cmake
# With EXPECTED_ADDED and EXPECTED_REMOVED set (the check's own test), the texts found new and
# stale must be exactly those.
foreach(var LUPDATE SOURCES TS_FILES WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "translations_current: ${var} not given")
    endif()
endforeach()

# ts_sources(<file> <out>): the file's texts, each as "<context>: <source>".
function(ts_sources file out)
    file(STRINGS "${file}" lines REGEX "<name>|<source>")
    set(texts)
    set(context "")
    foreach(line IN LISTS lines)
        if(line MATCHES "<name>(.*)</name>")
            set(context "${CMAKE_MATCH_1}")
            continue()
        endif()
        string(REGEX REPLACE "^[ \t]*<source>(.*)</source>[ \t]*$" "\\1" text "${line}")
        # A list holds no semicolon; the file's entities are read back as their characters.
        string(REPLACE "&quot;" "\"" text "${text}")
        string(REPLACE "&apos;" "'" text "${text}")
        string(REPLACE ";" "," text "${text}")
        list(APPEND texts "${context}: ${text}")
    endforeach()
    set(${out} "${texts}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(all_added)
set(all_removed)
set(stale_files)
foreach(ts IN LISTS TS_FILES)
    get_filename_component(name "${ts}" NAME)
    set(copy "${WORK}/${name}")
    file(COPY "${ts}" DESTINATION "${WORK}")
    execute_process(COMMAND "${LUPDATE}" -recursive "${SOURCES}" -locations none -no-obsolete -ts "${copy}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "translations_current: lupdate failed on ${name}:\n${output}")
    endif()
    file(READ "${ts}" before)
    file(READ "${copy}" after)
    if(NOT before STREQUAL after)
        list(APPEND stale_files "${name}")
        ts_sources("${ts}" old_texts)
        ts_sources("${copy}" new_texts)
        set(added ${new_texts})
        set(removed ${old_texts})
        if(old_texts)
            list(REMOVE_ITEM added ${old_texts})
        endif()
        if(new_texts)
            list(REMOVE_ITEM removed ${new_texts})
        endif()
        list(APPEND all_added ${added})
        list(APPEND all_removed ${removed})
    endif()
endforeach()
list(REMOVE_DUPLICATES all_added)
list(REMOVE_DUPLICATES all_removed)

if(DEFINED EXPECTED_ADDED OR DEFINED EXPECTED_REMOVED)
    if(NOT all_added STREQUAL "${EXPECTED_ADDED}" OR NOT all_removed STREQUAL "${EXPECTED_REMOVED}")
        message(FATAL_ERROR "translations_current: found new \"${all_added}\" and stale \"${all_removed}\", "
            "expected new \"${EXPECTED_ADDED}\" and stale \"${EXPECTED_REMOVED}\"")
    endif()
elseif(stale_files)
    string(REPLACE ";" "\n  " added_lines "${all_added}")
    string(REPLACE ";" "\n  " removed_lines "${all_removed}")
    message(FATAL_ERROR "translations_current: ${stale_files} differ from what the sources mark for "
        "translation; run lupdate -recursive Source -locations none -no-obsolete -ts Translations/*.ts\n"
        "New texts:\n  ${added_lines}\nStale texts:\n  ${removed_lines}")
endif()
