# Fails, naming each file, when a statement runs outside the data layer and the models that own
# statements: in a widget source above all, or in a helper a widget could run its statements
# through.
#
#   cmake -DSOURCE_DIR=<dir> -DQT_WIDGETS_DIR=<QtWidgets include dir> [-DEXPECTED=<files>] -P WidgetStatements.cmake
#
# A widget source is a .h or .cpp file that includes a header of QtWidgets, a form's ui_*.h, or
# (through any depth) a header of SOURCE_DIR that does. Statements belong to the data layer
# ("database/") and to the models that own them: a file whose own class (the one named after the
# file, declared in it or its header) derives from a Qt item model; another class of the file,
# such as a dialog's proxy model, exempts nothing. The data layer's dialogs are widget sources like
# any other. Running a statement is: the program's SqlQuery, a QSqlQuery made, a QSql...Model made
# or given a query, execOrReport(), prepare(), reusableQuery() or reusableInsert(), exec() of a
# statement text, exec() on a connection() or database(), and holding a statement's text (a string
# that begins with SELECT, INSERT INTO, UPDATE, DELETE FROM, CREATE, DROP, ALTER or PRAGMA), which
# whatever it is handed to runs. A widget may read a cursor handed to it (a QSqlQuery& parameter).
# With EXPECTED, the offending files must be exactly those given (the check's own test).

cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/../SourceChecks.cmake)

source_checks_folders(WidgetStatements SOURCE_DIR QT_WIDGETS_DIR)

file(GLOB qt_widget_headers RELATIVE "${QT_WIDGETS_DIR}" "${QT_WIDGETS_DIR}/Q*")
list(FILTER qt_widget_headers INCLUDE REGEX "^Q[A-Za-z0-9]+$")
if(NOT qt_widget_headers)
    message(FATAL_ERROR "WidgetStatements: no class headers in ${QT_WIDGETS_DIR}")
endif()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT files)

# Per file: its text without comments, whether it includes widgets directly, and the headers of
# SOURCE_DIR it includes.
set(widget_files "")
set(pending "")
foreach(file IN LISTS files)
    string(MAKE_C_IDENTIFIER "${file}" id)
    source_checks_read("${SOURCE_DIR}" "${file}")
    set(direct FALSE)
    foreach(included IN LISTS source_includes)
        if(included MATCHES "^QtWidgets(/|$)" OR included MATCHES "(^|/)ui_[A-Za-z0-9_]+\\.h$"
           OR included IN_LIST qt_widget_headers)
            set(direct TRUE)
        endif()
    endforeach()
    set(text_${id} "${source_text}")
    set(includes_${id} "${source_headers}")
    if(direct)
        list(APPEND widget_files "${file}")
    else()
        list(APPEND pending "${file}")
    endif()
endforeach()

# A file including a widget file is one: repeated until nothing changes.
set(changed TRUE)
while(changed)
    set(changed FALSE)
    set(still_pending "")
    foreach(file IN LISTS pending)
        string(MAKE_C_IDENTIFIER "${file}" id)
        set(found FALSE)
        foreach(included IN LISTS includes_${id})
            if(included IN_LIST widget_files)
                set(found TRUE)
                break()
            endif()
        endforeach()
        if(found)
            list(APPEND widget_files "${file}")
            set(changed TRUE)
        else()
            list(APPEND still_pending "${file}")
        endif()
    endforeach()
    set(pending "${still_pending}")
endwhile()

set(model_base "public[ \t]+(QAbstractItemModel|QAbstractTableModel|QAbstractListModel|QAbstractProxyModel|QSortFilterProxyModel|QIdentityProxyModel|QStandardItemModel|QStringListModel|QSqlQueryModel|QSqlTableModel|QSqlRelationalTableModel)[^A-Za-z0-9_]")
set(widget_base "public[ \t]+(QWidget|QDialog|QMainWindow|QFrame|QWizard|QProgressDialog)[^A-Za-z0-9_]")
set(statement_patterns
    "(^|[^A-Za-z0-9_])SqlQuery([^A-Za-z0-9_]|$)"
    "QSqlQuery[ \t]*\\("
    "QSqlQuery[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[({;=]"
    "new[ \t]+QSql(Query|Table|RelationalTable)Model"
    "QSql(Query|Table|RelationalTable)Model[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[({;]"
    "(\\.|->)setQuery[ \t]*\\("
    "execOrReport[ \t]*\\("
    "(\\.|->)prepare(Insert)?[ \t]*\\("
    "(\\.|->)reusable(Query|Insert)[ \t]*\\("
    "exec[ \t]*\\([ \t]*(QStringLiteral|QLatin1String|QString|\")"
    "(connection|database)[ \t]*\\([^()]*\\)[ \t\n]*(\\.|->)[ \t\n]*exec[ \t]*\\(")

# A statement's text (a string literal that begins with one), which whatever it is handed to runs.
set(statement_text_pattern "\"(SELECT|INSERT[ \t]+INTO|UPDATE|DELETE[ \t]+FROM|CREATE|DROP|ALTER|PRAGMA)[ \t]")

set(offenders "")
foreach(file IN LISTS files)
    string(MAKE_C_IDENTIFIER "${file}" id)
    set(is_widget_source FALSE)
    if(file IN_LIST widget_files)
        set(is_widget_source TRUE)
    endif()
    # The file and its header: the class they make, named after the file.
    string(REGEX REPLACE "\\.(cpp|h)$" ".h" header "${file}")
    string(MAKE_C_IDENTIFIER "${header}" header_id)
    set(own "${text_${id}}")
    if(DEFINED text_${header_id})
        string(APPEND own "${text_${header_id}}")
    endif()
    get_filename_component(class_name "${file}" NAME_WE)
    if(own MATCHES "class[ \t\n]+${class_name}[^A-Za-z0-9_{;][^{;]*${model_base}")
        continue()
    endif()
    if(file MATCHES "^database/" AND NOT (is_widget_source AND (own MATCHES "${widget_base}" OR own MATCHES "ui_[A-Za-z0-9_]+\\.h")))
        continue()
    endif()
    foreach(pattern IN LISTS statement_patterns statement_text_pattern)
        if(text_${id} MATCHES "${pattern}")
            list(APPEND offenders "${file}")
            if(is_widget_source)
                message(STATUS "${file}: a widget source runs a statement (${CMAKE_MATCH_0})")
            else()
                message(STATUS "${file}: runs a statement outside the data layer and the models (${CMAKE_MATCH_0})")
            endif()
            break()
        endif()
    endforeach()
endforeach()

source_checks_finish(WidgetStatements "${offenders}"
    "source(s) run statements outside the data layer and the models; move them into the data layer (Source/database) or the model that owns them")
