include(GoogleTest)

# ts_add_test(<name> SOURCES <files...> LIBS <targets...> [QT] [FIXTURE <fixture>])
# One GoogleTest binary per folder. QT tests get a QApplication-providing main and run on the
# offscreen platform; the others use gtest's own main. FIXTURE names a ctest fixture every test
# of the binary needs.
function(ts_add_test name)
    cmake_parse_arguments(ARG "QT" "FIXTURE" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_QT)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} testsupport_qtmain GTest::gtest GTest::gmock)
    else()
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
    endif()
    target_compile_definitions(${name} PRIVATE
        TS_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        TS_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 FIXTURES_REQUIRED "${ARG_FIXTURE}")
endfunction()

# ts_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(ts_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench-bin)
    target_compile_definitions(${name} PRIVATE
        TS_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        TS_BINARY_DIR="${PROJECT_BINARY_DIR}")
    set_property(GLOBAL APPEND PROPERTY TS_BENCHMARKS ${name})
endfunction()

# ts_add_bench_script(<name> SCRIPT <file> ARGS <arguments...>): a shell script run by `make bench`
# with the given arguments (generator expressions allowed).
function(ts_add_bench_script name)
    cmake_parse_arguments(ARG "" "SCRIPT" "ARGS" ${ARGN})
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/bench-bin/${name}
         CONTENT "#!/bin/sh\nexec bash '${ARG_SCRIPT}' $<JOIN:${ARG_ARGS}, > \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set_property(GLOBAL APPEND PROPERTY TS_BENCHMARKS ${name})
endfunction()
