# orvalis_add_libraries(<folder> [DEPENDS <libs>...]
#                       [WIDGETS <names>...] [WIDGETS_DEPENDS <libs>...] [EXCLUDE <names>...])
# Builds the libraries of one Source/ folder from every source of the calling folder (not its
# subfolders): static, or shared when ORVALIS_SHARED_LIBS is on.
#   orvalis_<folder>          the sources not named under WIDGETS: models, statements, protocols,
#                             decoders, filing, file formats. Links DEPENDS, which must hold no
#                             widgets library and neither Qt5::Widgets nor anything that links it
#                             (Qt5::PrintSupport, Qwt); tests/layers checks the whole graph.
#   orvalis_<folder>_widgets  the sources named under WIDGETS: windows, dialogs, views, delegates.
#                             Links orvalis_<folder>, WIDGETS_DEPENDS and Qt5::Widgets.
# A name under WIDGETS or EXCLUDE is a file name or a wildcard pattern in the folder; a name
# without an extension stands for the header and the source of that name ("DialogFile" is
# DialogFile.h and DialogFile.cpp). A name that matches nothing stops the configuration. A folder
# whose sources are all widgets builds only orvalis_<folder>_widgets, one without WIDGETS only
# orvalis_<folder>. Example:
#   orvalis_add_libraries(support DEPENDS Qt5::Core
#       WIDGETS DialogFile DialogMessage "*Prompt.*" WIDGETS_DEPENDS Qt5::Widgets)
function(orvalis_add_libraries folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS;WIDGETS;WIDGETS_DEPENDS;EXCLUDE" ${ARGN})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
    orvalis_match_names(excluded ${dir} ${ARG_EXCLUDE})
    orvalis_match_names(widget_sources ${dir} ${ARG_WIDGETS})
    if(excluded)
        list(REMOVE_ITEM sources ${excluded})
        list(REMOVE_ITEM widget_sources ${excluded})
    endif()
    if(widget_sources)
        list(REMOVE_ITEM sources ${widget_sources})
    endif()
    set(core_target orvalis_${folder})
    set(widgets_target orvalis_${folder}_widgets)
    if(sources)
        add_library(${core_target} ${ORVALIS_LIBRARY_TYPE} ${sources})
        target_include_directories(${core_target} PUBLIC ${CMAKE_SOURCE_DIR}/Source)
        target_link_libraries(${core_target} PUBLIC ${ARG_DEPENDS})
        orvalis_unity_when_batched(${core_target} ${sources})
        if(ORVALIS_SHARED_LIBS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            # A shared object names every library it needs: a call into a widgets library, which
            # it does not link, fails here rather than in a program that happens to link both.
            target_link_options(${core_target} PRIVATE -Wl,--no-undefined)
        endif()
        set_property(GLOBAL APPEND PROPERTY ORVALIS_CORE_LIBRARIES ${core_target})
    endif()
    if(widget_sources)
        add_library(${widgets_target} ${ORVALIS_LIBRARY_TYPE} ${widget_sources})
        target_include_directories(${widgets_target} PUBLIC ${CMAKE_SOURCE_DIR}/Source)
        if(sources)
            target_link_libraries(${widgets_target} PUBLIC ${core_target})
        else()
            target_link_libraries(${widgets_target} PUBLIC ${ARG_DEPENDS})
        endif()
        target_link_libraries(${widgets_target} PUBLIC ${ARG_WIDGETS_DEPENDS} Qt5::Widgets)
        orvalis_unity_when_batched(${widgets_target} ${widget_sources})
        set_property(GLOBAL APPEND PROPERTY ORVALIS_WIDGETS_LIBRARIES ${widgets_target})
    endif()
endfunction()

# orvalis_match_names(<out> <folder> <names>...): the files of <folder> the names stand for (see
# orvalis_add_libraries).
function(orvalis_match_names out dir)
    set(found)
    foreach(name ${ARGN})
        get_filename_component(ext ${name} LAST_EXT)
        if(ext)
            file(GLOB matches ${dir}/${name})
        else()
            file(GLOB matches ${dir}/${name}.h ${dir}/${name}.cpp)
        endif()
        if(NOT matches)
            message(FATAL_ERROR "${dir}: no file matches \"${name}\"")
        endif()
        list(APPEND found ${matches})
    endforeach()
    list(REMOVE_DUPLICATES found)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# orvalis_graph_links(<out> <target>): the targets <target> links directly, aliases resolved: its
# private and public links and those it only hands on (INTERFACE; an imported target has only
# these). A generator expression counts as a link to every target it names, whatever its
# condition ($<LINK_ONLY:a>, $<$<CONFIG:Debug>:a>, $<BUILD_INTERFACE:a>).
function(orvalis_graph_links out target)
    get_target_property(imported ${target} IMPORTED)
    set(links)
    if(NOT imported)
        get_target_property(own ${target} LINK_LIBRARIES)
        if(own)
            list(APPEND links ${own})
        endif()
    endif()
    get_target_property(handed_on ${target} INTERFACE_LINK_LIBRARIES)
    if(handed_on)
        list(APPEND links ${handed_on})
    endif()
    set(found)
    foreach(link ${links})
        string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${link}")
        foreach(name ${names})
            if(TARGET ${name})
                get_target_property(aliased ${name} ALIASED_TARGET)
                if(aliased)
                    set(name ${aliased})
                endif()
                list(APPEND found ${name})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES found)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# orvalis_links_reach(<out> <goal> <targets>...): whether any of <targets> is <goal> or links it,
# directly or through others.
function(orvalis_links_reach out goal)
    set(pending ${ARGN})
    set(seen)
    while(pending)
        list(POP_FRONT pending target)
        if(target IN_LIST seen OR NOT TARGET ${target})
            continue()
        endif()
        get_target_property(aliased ${target} ALIASED_TARGET)
        if(aliased)
            set(target ${aliased})
        endif()
        if(target STREQUAL goal)
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
        list(APPEND seen ${target})
        orvalis_graph_links(links ${target})
        list(APPEND pending ${links})
    endwhile()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

# orvalis_unity_when_batched(<target> <sources>...)
# A target of one source file gains nothing from a unity batch, and compiled alone it shares the
# compiler cache with builds that batch nothing: such a target is built without one.
function(orvalis_unity_when_batched target)
    set(count 0)
    foreach(source ${ARGN})
        if(source MATCHES "\\.(cpp|cxx|cc)$")
            math(EXPR count "${count} + 1")
        endif()
    endforeach()
    if(count LESS 2)
        set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    endif()
endfunction()

# Qt precompiled header shared by the larger libraries; cuts build time on small machines.
function(orvalis_use_pch target)
    target_precompile_headers(${target} PRIVATE
        <QtCore/QString> <QtCore/QByteArray> <QtCore/QDataStream> <QtCore/QVector> <QtCore/QList>
        <QtCore/QMap> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QObject>)
endfunction()

# orvalis_moc_without_pch(<target>)
# A test or fuzz source includes its own moc output, which leaves the file AUTOMOC compiles for the
# program (mocs_compilation.cpp) empty or nearly so: loading the precompiled header there would
# cost each program seconds for nothing. Call it in the folder that makes <target>.
function(orvalis_moc_without_pch target)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# orvalis_link_schemas(<folder>)
# The program finds its schema and update scripts in a "Schemas" folder beside its executable;
# gives <folder> a link to the project's Schemas folder.
function(orvalis_link_schemas folder)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/Schemas ${folder}/Schemas SYMBOLIC)
endfunction()

# orvalis_link_resource_files(<folder>)
# Certificates refer to images by paths relative to the program's folder ("ResourceFiles/…");
# gives <folder> a link to the project's ResourceFiles folder.
function(orvalis_link_resource_files folder)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/ResourceFiles ${folder}/ResourceFiles SYMBOLIC)
endfunction()
