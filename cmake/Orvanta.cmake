# One library per source folder: every .cpp/.h of the folder (not of its sub-folders, unless
# RECURSIVE is given) goes into the library, so adding a file needs no CMake change.
#
#   orvanta_library(<name> [RECURSIVE] [DEPS <targets...>] [QT_PCH])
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
            target_precompile_headers(${name} PRIVATE <QtWidgets> <QtCore>)
        endif()
    else()
        # A folder that holds no code yet still has its target, so others may depend on it.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# One test program per test folder, every .cpp of the folder; each test is its own CTest entry.
#
#   orvanta_test(<name> DEPS <targets...>)
function(orvanta_test name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        ORVANTA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        ORVANTA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
        ORVANTA_BIN_DIR="${ORVANTA_BIN_DIR}")
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60
        DISCOVERY_MODE PRE_TEST)
endfunction()

# A Google Benchmark program.
#
#   orvanta_bench(<name> DEPS <targets...>)
function(orvanta_bench name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
