# Dear ImGui 1.86, built here from Debian's source package (imgui 1.86+ds-1, which ./dev fetches
# and unpacks into .deps/imgui-1.86) with 32-bit characters: Debian's libimgui-dev is built with
# 16-bit ones, which cannot hold a character above U+FFFF. The pieces are Debian's own (see its
# Makefile): the core, the C++ string helpers and the FreeType font builder, over stb's
# rectangle packer and TrueType rasteriser from libstb-dev, and of its backends the two the
# window uses, GLFW and OpenGL 3 (not the demo windows, which nothing shows).
# IMGUI_USE_WCHAR32 is public, so every file that includes imgui.h sees the same ImWchar; the
# headers are system headers and the library's own sources compile without our warnings, so
# they stay on our own code.
set(PLANNER_IMGUI_DIR ${CMAKE_SOURCE_DIR}/.deps/imgui-1.86 CACHE PATH "Dear ImGui 1.86's unpacked Debian source package")
if(NOT EXISTS ${PLANNER_IMGUI_DIR}/imgui.h)
  message(FATAL_ERROR "Dear ImGui's source is not in ${PLANNER_IMGUI_DIR}: run `./dev setup` to fetch it")
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(Freetype REQUIRED)
find_package(glfw3 3.3 REQUIRED)
find_package(OpenGL REQUIRED)
find_package(X11 REQUIRED)

set(IMGUI_SOURCES imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp
    misc/cpp/imgui_stdlib.cpp misc/freetype/imgui_freetype.cpp
    backends/imgui_impl_glfw.cpp backends/imgui_impl_opengl3.cpp)
list(TRANSFORM IMGUI_SOURCES PREPEND ${PLANNER_IMGUI_DIR}/)
add_library(imgui STATIC ${IMGUI_SOURCES})
add_library(imgui::imgui ALIAS imgui)
# Debian installs the helpers' headers beside imgui.h (<imgui_stdlib.h>, <imgui_freetype.h>).
target_include_directories(imgui SYSTEM PUBLIC ${PLANNER_IMGUI_DIR} ${PLANNER_IMGUI_DIR}/misc/cpp ${PLANNER_IMGUI_DIR}/misc/freetype)
target_compile_definitions(imgui PUBLIC IMGUI_USE_WCHAR32
  PRIVATE IMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION "IMGUI_STB_RECT_PACK_FILENAME=<stb/stb_rect_pack.h>"
          IMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION "IMGUI_STB_TRUETYPE_FILENAME=<stb/stb_truetype.h>")
# Optimised as Debian builds it (-O2) in every build type: the program's Debug and Check builds
# debug our code, and the toolkit would otherwise bake its fonts and lay out text several
# times slower than the library it replaces.
target_compile_options(imgui PRIVATE -w -O2)
set_target_properties(imgui PROPERTIES POSITION_INDEPENDENT_CODE ON)
# stb is public: the window's font code reads the faces' metrics with the same TrueType reader.
target_link_libraries(imgui PUBLIC glfw OpenGL::GL PkgConfig::STB PRIVATE Freetype::Freetype ${CMAKE_DL_LIBS})
