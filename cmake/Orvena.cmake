# Shared build rules: warnings, packages, tests and benchmarks.
include_guard(GLOBAL)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra)
endif()

find_program(ORVENA_CCACHE ccache)
if(ORVENA_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${ORVENA_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER "${ORVENA_CCACHE}")
endif()

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets)
find_package(SQLiteCpp REQUIRED)
pkg_check_modules(FFTW3 REQUIRED IMPORTED_TARGET fftw3)
pkg_check_modules(PORTAUDIO REQUIRED IMPORTED_TARGET portaudio-2.0)
pkg_check_modules(SOXR REQUIRED IMPORTED_TARGET soxr)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
find_program(ORVENA_SQLITE3 sqlite3 REQUIRED)

include(GoogleTest)
enable_testing()

# orvena_add_test(<name> SOURCES ... [LIBS ...] [GUI] [TIMEOUT s])
# One test program; each of its cases becomes a CTest test. GUI tests get a
# QApplication on the offscreen platform from the Qt test main.
function(orvena_add_test name)
  cmake_parse_arguments(T "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE ${T_LIBS} orvena_qt_test_main)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} orvena_test_main)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    # The test mains set the environment's defaults (offscreen, no sound card,
    # the stage folder): a list here would reach CTest split apart.
    PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# orvena_add_benchmark(<name> SOURCES ... [LIBS ...]): built, never run by CTest.
function(orvena_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# orvena_add_folder_tests(<name> LIBS ...): every *Test.cpp of the calling
# folder joins one GUI test program. tests/support/*.cpp are its helpers,
# built once as the library <name>_support, which other folders' tests link
# (its headers as "support/<file>.h") instead of copying them.
function(orvena_add_folder_tests name)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  file(GLOB cases CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
  if(NOT cases)
    return()
  endif()
  file(GLOB support CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp")
  set(support_lib)
  if(support)
    set(support_lib ${name}_support)
    add_library(${support_lib} STATIC ${support})
    target_include_directories(${support_lib} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${support_lib} PUBLIC ${F_LIBS} Qt6::Widgets GTest::gmock GTest::gtest)
    target_compile_definitions(${support_lib} PRIVATE ORVENA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    set_target_properties(${support_lib} PROPERTIES AUTOMOC ON)
  endif()
  orvena_add_test(${name} GUI SOURCES ${cases} LIBS ${support_lib} ${F_LIBS} TIMEOUT 300)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # Where the tests find files of the source tree (__FILE__ is relative when
  # ccache rewrites paths against its base folder).
  target_compile_definitions(${name} PRIVATE ORVENA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()
