# Precompiled headers, built once and reused by every target with REUSE_FROM (a header
# precompiled per target cost more than it saved). GCC uses a precompiled header only where the
# Qt module macros it saw are defined the same way, so there is one for the targets on Qt Core
# alone and one for those on Qt Widgets; each holds the Qt classes most files include (not the
# module umbrellas: those make a header that is slower to load than to parse). Our own headers
# stay out: GCC does not honour `#pragma once` across a precompiled header reached by another
# path, so a header of ours inside it would be defined twice.
option(ORVANTA_PCH "Precompile the Qt headers shared by the targets" ON)

set(ORVANTA_PCH_STD <array> <functional> <memory> <optional> <vector>)
set(ORVANTA_PCH_CORE <QDate> <QDateTime> <QDir> <QFile> <QHash> <QList> <QMap> <QObject>
    <QPointer> <QRegularExpression> <QString> <QStringList> <QTimer> <QVariant>)
set(ORVANTA_PCH_WIDGETS <QApplication> <QCheckBox> <QColor> <QComboBox> <QDialog> <QFrame>
    <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit>
    <QMenu> <QMouseEvent> <QPainter> <QPixmap> <QPlainTextEdit> <QPushButton> <QRadioButton>
    <QStyle> <QTabWidget> <QTableWidget> <QToolButton> <QVBoxLayout> <QWidget>)
set(ORVANTA_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h> <QSignalSpy> <QTemporaryDir> <QTest>)

if(ORVANTA_PCH)
    add_library(orvanta_pch_core STATIC ${CMAKE_CURRENT_LIST_DIR}/pch/pch.cpp)
    target_link_libraries(orvanta_pch_core PRIVATE Qt6::Core)
    target_precompile_headers(orvanta_pch_core PRIVATE ${ORVANTA_PCH_STD} ${ORVANTA_PCH_CORE})

    add_library(orvanta_pch_widgets STATIC ${CMAKE_CURRENT_LIST_DIR}/pch/pch.cpp)
    target_link_libraries(orvanta_pch_widgets PRIVATE Qt6::Widgets)
    target_precompile_headers(orvanta_pch_widgets PRIVATE ${ORVANTA_PCH_STD} ${ORVANTA_PCH_CORE}
                              ${ORVANTA_PCH_WIDGETS})
endif()

# Gives `target` the shared precompiled header of its kind: CORE or WIDGETS.
function(orvanta_use_pch target kind)
    if(ORVANTA_PCH)
        string(TOLOWER ${kind} kind)
        target_precompile_headers(${target} REUSE_FROM orvanta_pch_${kind})
    endif()
endfunction()

# One library per source folder: every .cpp/.h of the folder (not of its sub-folders, unless
# RECURSIVE is given) goes into the library, so adding a file needs no CMake change.
#
#   orvanta_library(<name> [RECURSIVE] [DEPS <targets...>] [QT_PCH])
#
# QT_PCH: the library is built on Qt Widgets and takes the widget precompiled header; without it
# the library takes the one for Qt Core.
function(orvanta_library name)
    cmake_parse_arguments(ARG "RECURSIVE;QT_PCH" "" "DEPS" ${ARGN})
    if(ARG_RECURSIVE)
        set(glob_kind GLOB_RECURSE)
    else()
        set(glob_kind GLOB)
    endif()
    file(${glob_kind} sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER sources EXCLUDE REGEX "/gallery/")
    set(has_cpp FALSE)
    foreach(s IN LISTS sources)
        if(s MATCHES "\\.cpp$")
            set(has_cpp TRUE)
        endif()
    endforeach()
    if(has_cpp)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        if(ARG_QT_PCH)
            orvanta_use_pch(${name} WIDGETS)
        else()
            orvanta_use_pch(${name} CORE)
        endif()
    else()
        # A folder that holds no code yet still has its target, so others may depend on it.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# Test files are compiled in batches of this many: a test file is mostly instantiations of the
# same GoogleTest and Qt templates, which a batch compiles once instead of once per file (four
# files of the core tests took 95 s of processor time one by one, 25 s as one batch). 1 compiles
# every file alone.
set(ORVANTA_TEST_BATCH 8 CACHE STRING "Test files compiled together as one unit (1: each alone)")

# Sets <out_var> to the program's sources with its test files gathered into batch files. A batch
# file includes its tests by their path under tests/, so it reads the same in every clone and the
# compile cache serves it. A file that declares a Q_OBJECT class is compiled alone (the moc output
# it includes belongs to it). The test files stay listed, as headers, for editors.
function(orvanta_test_batches name out_var)
    set(alone "")
    set(batched "")
    foreach(source IN LISTS ARGN)
        set(qobject "")
        if(source MATCHES "\\.cpp$")
            file(STRINGS ${source} qobject REGEX "Q_OBJECT" LIMIT_COUNT 1)
        endif()
        if(NOT source MATCHES "\\.cpp$" OR qobject OR ORVANTA_TEST_BATCH LESS 2)
            list(APPEND alone ${source})
        else()
            list(APPEND batched ${source})
        endif()
    endforeach()
    set(result ${alone})
    set(index 0)
    set(count 0)
    set(content "")
    list(LENGTH batched remaining)
    foreach(source IN LISTS batched)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/tests ${source})
        string(APPEND content "#include \"${relative}\"\n")
        set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
        list(APPEND result ${source})
        math(EXPR count "${count} + 1")
        math(EXPR remaining "${remaining} - 1")
        if(count EQUAL ORVANTA_TEST_BATCH OR remaining EQUAL 0)
            # Written only when its content changes, so a new cmake run rebuilds nothing.
            set(batch ${CMAKE_CURRENT_BINARY_DIR}/${name}_batch_${index}.cpp)
            file(CONFIGURE OUTPUT ${batch} CONTENT "${content}" @ONLY)
            list(APPEND result ${batch})
            math(EXPR index "${index} + 1")
            set(count 0)
            set(content "")
        endif()
    endforeach()
    set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# One test program per test folder, every .cpp of the folder; each test is its own CTest entry.
#
#   orvanta_test(<name> DEPS <targets...> [ALONE <files...>])
#
# ALONE names test files compiled on their own (a file given compile definitions of its own).
function(orvanta_test name)
    cmake_parse_arguments(ARG "" "" "DEPS;ALONE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT sources)
        return()
    endif()
    set(alone "")
    foreach(file IN LISTS ARG_ALONE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
        list(APPEND alone ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endforeach()
    orvanta_test_batches(${name} sources ${sources})
    list(APPEND sources ${alone})
    add_executable(${name} ${sources})
    # GCC warns of a test class deriving from a fixture in an anonymous namespace when the file
    # is included, as a batch includes it: a concern for headers read by many units, not for a
    # test file, which a batch includes once.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
    # The test support's precompiled header (Qt, GoogleTest, the platform), compiled once.
    if(ORVANTA_PCH)
        target_precompile_headers(${name} REUSE_FROM test_support)
    endif()
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60
        DISCOVERY_MODE PRE_TEST)
endfunction()

# A Google Benchmark program; it ends with the interleaved ratio of bench/support.
#
#   orvanta_bench(<name> DEPS <targets...>)
function(orvanta_bench name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} bench_support benchmark::benchmark)
    orvanta_bench_smoke(${name})
endfunction()

# Runs the benchmark program once, with the least measuring time, among the tests: a benchmark
# that no longer runs to its ratio line fails the test run. No timing is checked.
function(orvanta_bench_smoke name)
    add_test(NAME bench.${name} COMMAND ${PROJECT_SOURCE_DIR}/bench/smoke-run $<TARGET_FILE:${name}>)
    set_tests_properties(bench.${name} PROPERTIES LABELS bench
                         ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 600)
endfunction()
