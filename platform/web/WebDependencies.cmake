# The web build's stand-ins for the system packages the desktop build finds: the same target and
# variable names, pointing at the WebAssembly libraries that tools/web/build-libs.sh keeps in its cache
# (CLADEWORKS_WEB_PREFIX), at emscripten's own OpenAL, WebGL 2 and fetch, and at Debian's header-only
# libraries.

if(NOT CLADEWORKS_WEB_PREFIX OR NOT EXISTS "${CLADEWORKS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "CLADEWORKS_WEB_PREFIX must name the web libraries' prefix (bash tools/build-web.sh)")
endif()
set(web_prefix "${CLADEWORKS_WEB_PREFIX}")

# Only the header-only libraries' own folders, never all of /usr/include: the native system headers
# must not shadow emscripten's.
set(web_headers "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(folder glm nlohmann stb)
  if(NOT EXISTS "${web_headers}/${folder}")
    file(CREATE_LINK "/usr/include/${folder}" "${web_headers}/${folder}" SYMBOLIC)
  endif()
endforeach()

# libc++ 13's gaps (coroutines outside std::experimental, bit_cast, floating-point from_chars), first on
# every include path; then the header-only libraries, which the shared precompiled header needs too.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/platform/web/compat")
include_directories(SYSTEM "${web_headers}")
# Emscripten's built-in SDL 1 would put its headers before SDL 2's.
add_compile_options(-sUSE_SDL=0)
add_link_options(-sUSE_SDL=0)

function(web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
endfunction()

web_interface(glm::glm)
target_include_directories(glm::glm SYSTEM INTERFACE "${web_headers}")
web_interface(nlohmann_json::nlohmann_json)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${web_headers}")
web_interface(Threads::Threads)  # the web build is single-threaded

web_interface(SDL2::SDL2)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE "${web_prefix}/include/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${web_prefix}/lib/libSDL2.a")
web_interface(SDL2_ttf::SDL2_ttf)
target_include_directories(SDL2_ttf::SDL2_ttf SYSTEM INTERFACE "${web_prefix}/include/SDL2")
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE "${web_prefix}/lib/libSDL2_ttf.a" "${web_prefix}/lib/libfreetype.a"
                      SDL2::SDL2)

web_interface(SQLite::SQLite3)
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE "${web_prefix}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${web_prefix}/lib/libsqlite3.a")

set(BULLET_INCLUDE_DIRS "${web_prefix}/include/bullet")
set(BULLET_LIBRARIES "${web_prefix}/lib/libbullet.a")

# Emscripten's OpenAL over Web Audio.
web_interface(OpenAL::OpenAL)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
# HTTP goes through emscripten_fetch (platform/net/HttpClient.web.cpp).
web_interface(CURL::libcurl)
target_link_options(CURL::libcurl INTERFACE -sFETCH -sFETCH_SUPPORT_INDEXEDDB=0)
# WebGL 2 through emscripten's GLES 3 headers; the shim keeps the renderer's libepoxy includes.
web_interface(PkgConfig::EPOXY)
target_include_directories(PkgConfig::EPOXY SYSTEM INTERFACE "${CMAKE_SOURCE_DIR}/platform/web/gl")
target_link_options(PkgConfig::EPOXY INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFULL_ES3)
web_interface(PkgConfig::STB)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE "${web_headers}/stb")
add_library(web_stb STATIC "${CMAKE_SOURCE_DIR}/platform/web/stb.c")
target_include_directories(web_stb SYSTEM PRIVATE "${web_headers}/stb")
target_link_libraries(PkgConfig::STB INTERFACE web_stb)

# Caught exceptions need WebAssembly exceptions, in every object and at the link.
add_compile_options(-fwasm-exceptions)
# The coroutine shim is the point (see compat/coroutine); EM_ASM's $0 arguments are emscripten's syntax.
# On the warnings target, so that they come after its -Wpedantic.
target_compile_options(cladeworks_warnings INTERFACE -Wno-deprecated-experimental-coroutine
                       -Wno-dollar-in-identifier-extension)
add_link_options(-fwasm-exceptions)
