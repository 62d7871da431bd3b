# Tests, benchmarks and fuzz targets. Like the layers they are found by folder:
#
#   tests/support/<layer>/   the library <layer>-support, which the layers above share
#   tests/<layer>/           the program tests/<layer>-tests
#   tests/e2e/               the program tests/e2e-tests, in release builds only
#   bench/<layer>/           the program bench/<layer>-bench
#   fuzz/<layer>/<Name>.cpp  the program fuzz/<Name>-fuzz, with its kept cases in fuzz/<layer>/<Name>/

# ./play does not install what the checks need, and a machine may have only some of it: then the game is built alone.
find_package(GTest QUIET)
find_package(benchmark QUIET)
set(checks_lack)
if(NOT GTest_FOUND)
    list(APPEND checks_lack GoogleTest)
endif()
if(NOT benchmark_FOUND)
    list(APPEND checks_lack "Google Benchmark")
endif()
foreach(package IN ITEMS cpp-httplib libplist-2.0 muparser x11 xext xdamage xfixes)
    pkg_check_modules(${package} QUIET IMPORTED_TARGET GLOBAL ${package})
    if(NOT ${package}_FOUND)
        list(APPEND checks_lack ${package})
    endif()
endforeach()
if(checks_lack)
    list(JOIN checks_lack ", " checks_lack)
    message(NOTICE "The checks are left out, for want of ${checks_lack}; ./check installs what they need.")
    return()
endif()

enable_testing()
include(GoogleTest)

function(quib_program name folder)
    add_executable(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${folder})
endfunction()

function(quib_support layer)
    quib_sources_of(sources tests/support/${layer})
    get_target_property(below ${layer} QUIB_USES)
    list(TRANSFORM below APPEND -support)
    if(sources)
        add_library(${layer}-support STATIC EXCLUDE_FROM_ALL ${sources})
        target_link_libraries(${layer}-support PUBLIC ${layer} ${below})
    else()
        add_library(${layer}-support INTERFACE)
        target_link_libraries(${layer}-support INTERFACE ${layer} ${below})
    endif()
endfunction()

function(quib_tests name support)
    quib_sources_of(sources tests/${name})
    if(NOT "tests" IN_LIST QUIB_CHECKS)
        list(FILTER sources INCLUDE REGEX "ThreadsTest\\.cpp$")
    endif()
    if(sources AND QUIB_CHECKS MATCHES "tests")
        quib_program(${name}-tests tests ${sources})
        target_link_libraries(${name}-tests PRIVATE ${support} test-main)
        # Scenes, pictures and sounds are loaded by name, so a test program is only ready with them.
        add_dependencies(${name}-tests assets)
        gtest_discover_tests(${name}-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                             PROPERTIES LABELS ${name} TIMEOUT 600
                             ENVIRONMENT "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan-suppressions.txt")
    endif()
endfunction()

function(quib_benchmarks layer)
    quib_sources_of(sources bench/${layer})
    if(sources AND "benchmarks" IN_LIST QUIB_CHECKS)
        quib_program(${layer}-bench bench ${sources})
        target_link_libraries(${layer}-bench PRIVATE ${layer}-support bench-main)
    endif()
endfunction()

function(quib_fuzz_targets layer)
    quib_sources_of(sources fuzz/${layer})
    foreach(source IN LISTS sources)
        cmake_path(GET source STEM name)
        if("fuzzers" IN_LIST QUIB_CHECKS)
            quib_program(${name}-fuzz fuzz ${source})
            target_link_libraries(${name}-fuzz PRIVATE ${layer}-support -fsanitize=fuzzer)
        elseif("fuzz-cases" IN_LIST QUIB_CHECKS)
            quib_program(${name}-fuzz fuzz ${source})
            target_link_libraries(${name}-fuzz PRIVATE ${layer}-support fuzz-replay)
            add_test(NAME Fuzz.${name} COMMAND ${name}-fuzz ${PROJECT_SOURCE_DIR}/fuzz/${layer}/${name})
        endif()
    endforeach()
endfunction()

# Links packages to a program that only some presets build.
function(quib_peers target)
    if(TARGET ${target})
        quib_link_packages(${target} PRIVATE ${ARGN})
    endif()
endfunction()

add_library(test-main OBJECT EXCLUDE_FROM_ALL tests/Main.cpp)
target_link_libraries(test-main PRIVATE base-support)
add_library(bench-main OBJECT EXCLUDE_FROM_ALL bench/Main.cpp)
target_link_libraries(bench-main PUBLIC base benchmark::benchmark)
target_include_directories(bench-main PUBLIC ${PROJECT_SOURCE_DIR}/bench)
add_library(fuzz-replay OBJECT EXCLUDE_FROM_ALL fuzz/Replay.cpp)

get_property(layers GLOBAL PROPERTY QUIB_LAYERS)
foreach(layer IN LISTS layers)
    quib_support(${layer})
    quib_tests(${layer} ${layer}-support)
    quib_benchmarks(${layer})
    quib_fuzz_targets(${layer})
endforeach()

target_include_directories(base-support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(base-support PUBLIC GTest::gmock GTest::gtest)
quib_link_packages(engine-support PRIVATE cpp-httplib libcrypto)
set_source_files_properties(tests/support/base/Paths.cpp PROPERTIES
    COMPILE_DEFINITIONS "QUIB_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\";QUIB_BUILD_DIR=\"${PROJECT_BINARY_DIR}\"")

# The real programs in a real window. The stage shows a bundle's scene on the engine and the UI toolkit alone.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    quib_program(stage . tests/support/stage/Stage.cpp)
    target_link_libraries(stage PRIVATE ui)
    quib_sources_of(driver tests/support/e2e)
    add_library(e2e-support STATIC EXCLUDE_FROM_ALL ${driver})
    # The program talks to the stand-ins of our backend's services as it would to them.
    target_link_libraries(e2e-support PUBLIC engine-support backend-support)
    add_dependencies(e2e-support quib-hearts stage)
    quib_tests(e2e e2e-support)
    # The game next to a bare window, on a display of its own.
    if("benchmarks" IN_LIST QUIB_CHECKS)
        quib_program(e2e-bench bench bench/e2e/Main.cpp)
        target_link_libraries(e2e-bench PRIVATE e2e-support app-support)
        quib_link_packages(e2e-bench PRIVATE x11 xext xdamage xfixes)
        quib_program(bare-window bench bench/e2e/BareWindow.cpp)
        quib_link_packages(bare-window PRIVATE sdl2)
        add_dependencies(e2e-bench bare-window)
    endif()
endif()

if("benchmarks" IN_LIST QUIB_CHECKS)
    quib_program(selfplay bench bench/selfplay/Main.cpp)
    target_link_libraries(selfplay PRIVATE game-support)
endif()

# What single programs need beyond their layer.
quib_peers(engine-support sdl2)
quib_peers(engine-tests imgui sdl2)
quib_peers(console-tests imgui)
quib_peers(console-bench imgui)
quib_peers(config-support libcrypto)
# The store and the goods it sells act on the economy of the layer above, which is linked with them.
if(TARGET config-support)
    target_link_libraries(config-support PUBLIC saving)
endif()
quib_peers(engine-bench sdl2)
quib_peers(foundation-bench nlohmann_json libplist-2.0)
quib_peers(script-bench muparser)
quib_peers(tournament-support libcrypto zlib)
# The tournament answers are read in a whole world, which loads the built settings.
if(TARGET TournamentAnswer-fuzz)
    add_dependencies(TournamentAnswer-fuzz assets)
endif()
