# orvalis_add_library(<target> [DEPENDS <libs>...])
# Builds one library from every source of the calling folder (not its subfolders): static, or
# shared when ORVALIS_SHARED_LIBS is on.
function(orvalis_add_library target)
    cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    foreach(ex ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "/${ex}$")
    endforeach()
    add_library(${target} ${ORVALIS_LIBRARY_TYPE} ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/Source)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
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
