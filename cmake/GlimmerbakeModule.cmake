# One static library per source folder (or list of folders): every .cpp in them, headers found
# from the top of the tree. No sources yet gives an interface library, so the tree always
# configures.
function(glimmerbake_module name dirs)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(sources)
  foreach(dir ${dirs})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE glimmerbake_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test program per test folder, registered with CTest test by test. OPENS_GL: its tests make
# GL contexts, so under the sanitizers it runs without leak checks: Mesa's drivers keep
# allocations for the life of the process that LeakSanitizer cannot trace past them. Keep such
# tests in folders of their own, so the rest keep their leak checks.
function(glimmerbake_tests name dir)
  cmake_parse_arguments(ARG "OPENS_GL" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main glimmerbake_warnings)
  set(environment "")
  if(ARG_OPENS_GL AND CMAKE_BUILD_TYPE STREQUAL "Asan")
    set(environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 ${environment})
endfunction()
