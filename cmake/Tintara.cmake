# Shared build rules: warnings, sanitizers and the one-call helpers every folder uses.

find_package(PkgConfig REQUIRED)

if(TINTARA_SANITIZE)
    # A float from input that does not fit an int is undefined behaviour the default set misses.
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined,float-cast-overflow)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

function(tintara_warnings target)
    # The fuzz build uses clang, whose warnings differ; the gcc builds keep the code clean.
    if(TINTARA_FUZZ)
        target_compile_options(${target} PRIVATE -Wall -Wextra)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    endif()
    if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # A unity build includes the sources into one file, so GCC takes every type defined in them
        # for a header's and reports each one that uses an anonymous namespace.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    if(TINTARA_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC's flow analysis under the sanitizers reports uninitialised reads inside the
        # standard library (std::regex, std::function) that are not there.
        target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # GCC 12 at -O2/-O3 flags std::vector and std::string copies inlined from the standard
        # library as overflows (known false positives); they stay visible as warnings.
        target_compile_options(${target} PRIVATE -Wno-error=stringop-overflow -Wno-error=stringop-overread
                                                 -Wno-error=array-bounds -Wno-error=restrict)
    endif()
endfunction()

# tintara_unity_alone(<source>...): compiled on its own in unity builds (CMAKE_UNITY_BUILD, what
# scripts/test builds), for a source whose file-local names clash with a neighbour's or whose
# allocator replacement must not meet other code.
function(tintara_unity_alone)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# tintara_library(<name> SOURCES ... [DEPS ...] [PKG ...])
# One static library per folder; include paths are rooted at the repository so includes read
# "engine/core/Color.h".
function(tintara_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PKG" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    foreach(pkg IN LISTS ARG_PKG)
        pkg_check_modules(${pkg}_PC REQUIRED IMPORTED_TARGET ${pkg})
        target_link_libraries(${name} PUBLIC PkgConfig::${pkg}_PC)
    endforeach()
    tintara_warnings(${name})
endfunction()

# tintara_executable(<name> SOURCES ... [DEPS ...])
function(tintara_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    tintara_warnings(${name})
endfunction()

# tintara_test(<name> LABEL unit|integration|e2e SOURCES ... [DEPS ...])
# One GoogleTest binary per folder of tests, registered with ctest under its label. Its main comes from
# tests/support, which resets the shared static state before every test.
function(tintara_test name)
    cmake_parse_arguments(ARG "" "LABEL;TIMEOUT;COST" "SOURCES;DEPS" ${ARGN})
    find_package(GTest REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE TINTARA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               TINTARA_BINARY_DIR="${PROJECT_BINARY_DIR}")
    tintara_warnings(${name})
    # The tests' own code may be built for compile speed (scripts/test: -O0 beside the sanitizers,
    # -O1 in the optimised pass); the code under test keeps the build type's optimisation.
    if(TINTARA_TEST_FLAGS)
        separate_arguments(test_flags UNIX_COMMAND "${TINTARA_TEST_FLAGS}")
        target_compile_options(${name} PRIVATE ${test_flags})
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 600)
    endif()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT})
    # COST: about how many seconds the suite takes, so that a first ctest run (a clean clone, before
    # ctest has timed anything) starts the long ones first and the short ones fill in beside them.
    if(ARG_COST)
        set_tests_properties(${name} PROPERTIES COST ${ARG_COST})
    endif()
endfunction()

# tintara_add_subfolders(): adds every subfolder of the current folder that has a CMakeLists.txt,
# so a new tool, test or benchmark folder joins the build by existing.
function(tintara_add_subfolders)
    file(GLOB subfolders LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(dir IN LISTS subfolders)
        if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()
