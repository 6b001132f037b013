# The web build (preset "web"): the game for a browser page, compiled to WebAssembly by
# emscripten. It builds the game target alone (no tools, tests or benchmarks): the engine
# layer without SDL, libcurl and fontconfig, the game's libraries as the desktop has them, and
# the web backend (src/platform/backend/web) with the portable glyph and picture code. The page
# is written to build/web/site: index.html, jamboree.js, jamboree.wasm, jamboree.data (the
# assets and the font) and files.json (their sizes, for the loading bar).
#
# Debian's emscripten cannot fetch its ports, and /usr/include cannot be on its include path
# (its C library headers clash with emscripten's): the header-only libraries are reached
# through a folder of links to their own folders, and pugixml is compiled from the source that
# scripts/install-deps.sh --web unpacks into build/deps/pugixml.

# Its C++ library has coroutines only as <experimental/coroutine>: cmake/web-include gives them
# the standard header, and the compiler's note that the experimental names are deprecated is
# no fault of the game's.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-include)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# It also lacks the floating-point to_chars / from_chars, bit_cast and atomic shared_ptr:
# every file gets them, in the precompiled header (below) or in front of it.
set(JAM_WEB_COMPAT ${CMAKE_SOURCE_DIR}/src/platform/backend/web/StdCompat.h)
if(NOT JAM_PCH)
  add_compile_options("SHELL:-include ${JAM_WEB_COMPAT}")
endif()

set(JAM_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(JAM_WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${JAM_WEB_SITE} ${JAM_WEB_INCLUDE}/OpenImageIO)

find_path(JAM_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
find_path(JAM_STB_DIR stb_truetype.h PATHS /usr/include PATH_SUFFIXES stb NO_CMAKE_FIND_ROOT_PATH)
set(JAM_PUGIXML_DIR ${CMAKE_SOURCE_DIR}/build/deps/pugixml)
find_file(JAM_FONT_REGULAR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH)
find_file(JAM_FONT_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH)
if(NOT JAM_JSON_DIR OR NOT JAM_STB_DIR OR NOT EXISTS ${JAM_PUGIXML_DIR}/pugixml.cpp OR NOT JAM_FONT_REGULAR OR NOT JAM_FONT_BOLD)
  message(FATAL_ERROR "the web build needs nlohmann-json, stb, the DejaVu fonts and the pugixml "
                      "source: run scripts/install-deps.sh --web")
endif()
file(CREATE_LINK ${JAM_JSON_DIR}/nlohmann ${JAM_WEB_INCLUDE}/nlohmann SYMBOLIC)
# The macros that wrap the shipped pugixml in its host library's namespace; pugi:: stays an
# alias of it, so the game's code reads as it does on the desktop.
file(WRITE ${JAM_WEB_INCLUDE}/OpenImageIO/oiioversion.h.in
     "#pragma once\n#define OIIO_NAMESPACE_BEGIN namespace OIIO {\n#define OIIO_NAMESPACE_END }\n")
file(WRITE ${JAM_WEB_INCLUDE}/OpenImageIO/export.h.in "#pragma once\n#define OIIO_API\n")
configure_file(${JAM_WEB_INCLUDE}/OpenImageIO/oiioversion.h.in ${JAM_WEB_INCLUDE}/OpenImageIO/oiioversion.h COPYONLY)
configure_file(${JAM_WEB_INCLUDE}/OpenImageIO/export.h.in ${JAM_WEB_INCLUDE}/OpenImageIO/export.h COPYONLY)
# Its host library builds it header-only (in every file that includes it); it is compiled once
# here, from copies beside a configuration of our own.
configure_file(${JAM_PUGIXML_DIR}/pugixml.hpp ${JAM_WEB_INCLUDE}/pugixml.hpp COPYONLY)
configure_file(${JAM_PUGIXML_DIR}/pugixml.cpp ${JAM_WEB_INCLUDE}/pugixml.cpp COPYONLY)
file(WRITE ${JAM_WEB_INCLUDE}/pugiconfig.hpp.in "#pragma once\n#define PUGIXML_API\n")
configure_file(${JAM_WEB_INCLUDE}/pugiconfig.hpp.in ${JAM_WEB_INCLUDE}/pugiconfig.hpp COPYONLY)

add_library(jam_pugixml STATIC ${JAM_WEB_INCLUDE}/pugixml.cpp)
target_include_directories(jam_pugixml SYSTEM PUBLIC ${JAM_WEB_INCLUDE})
target_compile_options(jam_pugixml PRIVATE -w)

# The engine layer, as on the desktop but for its libcurl transport (the backend brings the
# browser's fetch) and its SDL backend.
file(GLOB_RECURSE JAM_PLATFORM_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER JAM_PLATFORM_SRCS EXCLUDE REGEX "/src/platform/backend/")
list(FILTER JAM_PLATFORM_SRCS EXCLUDE REGEX "/src/platform/net/CurlHttpClient.cpp$")
add_library(jam_platform STATIC ${JAM_PLATFORM_SRCS})
target_include_directories(jam_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_include_directories(jam_platform SYSTEM PUBLIC ${JAM_WEB_INCLUDE})
target_link_libraries(jam_platform PUBLIC jam_pugixml)

# The backend: the loop, scripts and recorder that every backend shares, the portable pieces,
# and the browser's own.
file(GLOB JAM_BACKEND_SHARED ${CMAKE_SOURCE_DIR}/src/platform/backend/FrameLoop.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/backend/InputScript.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/backend/InputRecorder.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/backend/ScriptPlayer.cpp)
file(GLOB_RECURSE JAM_BACKEND_WEB CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backend/web/*.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/backend/portable/*.cpp)
add_library(jam_backend STATIC ${JAM_BACKEND_SHARED} ${JAM_BACKEND_WEB})
target_include_directories(jam_backend SYSTEM PRIVATE ${JAM_STB_DIR})
target_link_libraries(jam_backend PUBLIC jam_platform)

include(cmake/GameLibraries.cmake)

# The standard library and the JSON library are parsed once for every library of the game,
# not once per file (the desktop's game libraries have no such header: see CMakeLists.txt).
if(JAM_PCH)
  target_precompile_headers(jam_platform PRIVATE ${JAM_WEB_COMPAT} ${JAM_PCH_HEADERS})
  foreach(lib jam_backend jam_ui jam_analytics jam_ads jam_meta jam_game jam_shell)
    target_precompile_headers(${lib} REUSE_FROM jam_platform)
  endforeach()
endif()

add_executable(jamboree ${CMAKE_SOURCE_DIR}/app/web.cpp)
target_link_libraries(jamboree PRIVATE jam_shell jam_backend)
set_target_properties(jamboree PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${JAM_WEB_SITE} SUFFIX ".js")
# The files the game reads go into one package the page downloads beside the code: the
# assets at /assets, the two fonts at /assets/fonts (where the desktop looks first too).
target_link_options(jamboree PRIVATE
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${JAM_FONT_REGULAR}@/assets/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${JAM_FONT_BOLD}@/assets/fonts/DejaVuSans-Bold.ttf"
  -lidbfs.js
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=1
  -sEXPORTED_RUNTIME_METHODS=['UTF8ToString','FS']
  -sEXPORTED_FUNCTIONS=['_main','_malloc','_free']
  -sEXIT_RUNTIME=0)
file(GLOB_RECURSE JAM_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET jamboree APPEND PROPERTY LINK_DEPENDS ${JAM_FONT_REGULAR} ${JAM_FONT_BOLD} ${JAM_ASSET_FILES})

# The page itself, and the sizes of what it downloads.
file(GLOB JAM_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backend/web/page/*)
set(JAM_WEB_PAGE_OUT)
foreach(file ${JAM_WEB_PAGE})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${JAM_WEB_SITE}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${JAM_WEB_SITE}/${name} DEPENDS ${file} VERBATIM)
  list(APPEND JAM_WEB_PAGE_OUT ${JAM_WEB_SITE}/${name})
endforeach()
add_custom_target(jam_web_page ALL DEPENDS ${JAM_WEB_PAGE_OUT})
add_dependencies(jamboree jam_web_page)
add_custom_command(TARGET jamboree POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${JAM_WEB_SITE} -P ${CMAKE_SOURCE_DIR}/cmake/WebManifest.cmake
  VERBATIM)
