# Shared build rules: warnings as errors, sanitizers, and one library per source folder.

add_library(zefr_options INTERFACE)
target_compile_options(zefr_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(ZEFR_SANITIZE)
  target_compile_options(zefr_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(zefr_options INTERFACE -fsanitize=address,undefined)
endif()
if(ZEFR_FUZZ)
  target_link_options(zefr_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# zefr_precompile(TARGET [header...]) gives a target a precompiled header of the standard
# headers nearly every file includes (and any further headers named). Parsing those headers
# was about three quarters of each file's compile time, so this roughly halves a clean build.
set(ZEFR_PRECOMPILED_HEADERS
  <algorithm> <array> <cstdint> <cstdio> <cstring> <filesystem> <fstream> <functional>
  <map> <memory> <optional> <span> <string> <string_view> <vector>)
function(zefr_precompile target)
  target_precompile_headers(${target} PRIVATE ${ZEFR_PRECOMPILED_HEADERS} ${ARGN})
endfunction()
# Without its build time stamp a precompiled header can be cached (ccache) like any object.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(zefr_options INTERFACE "SHELL:-Xclang -fno-pch-timestamp")
endif()

# zefr_library(NAME DEPS lib...) makes library zefr_NAME from every .cpp in the calling
# folder and its subfolders but main.cpp. DEPS name the folders below it that it may include.
# A subfolder with a CMakeLists.txt of its own is a library of its own (zefr_PARENT_SUB), so
# that programs which do not need its system libraries do not link them.
function(zefr_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")  # a folder's main.cpp is its program
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(own IN LISTS own_lists)
    get_filename_component(own_dir ${own} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  if(NOT sources)
    # A floor laid out before its code lands: an interface library that carries its
    # dependencies, so the floors above can already link to it.
    add_library(zefr_${name} INTERFACE)
    target_include_directories(zefr_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    foreach(dep IN LISTS ARG_DEPS)
      target_link_libraries(zefr_${name} INTERFACE zefr_${dep})
    endforeach()
    return()
  endif()
  add_library(zefr_${name} STATIC ${sources})
  zefr_precompile(zefr_${name})
  target_include_directories(zefr_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(zefr_${name} PUBLIC zefr_options)
  foreach(dep IN LISTS ARG_DEPS)
    target_link_libraries(zefr_${name} PUBLIC zefr_${dep})
  endforeach()
  target_link_libraries(zefr_${name} PRIVATE ${ARG_SYSTEM})
  # With the fuzz targets on, the libraries carry libFuzzer's coverage hooks, so a fuzzer is
  # guided by the code it feeds and not only by its own small driver.
  if(ZEFR_FUZZ)
    target_compile_options(zefr_${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
