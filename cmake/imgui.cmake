# Dear ImGui 1.86 as Debian ships it (libimgui-dev): one static archive that holds the core
# and the GLFW, OpenGL 3 and FreeType pieces, with a pkg-config file that names neither
# FreeType, GLFW, OpenGL nor dl. The archive is wrapped in an imported target whose
# interface brings those, so a link never misses FT_* or glfw* symbols. Its headers are
# system headers, so our warnings stay on our own code.
find_package(PkgConfig REQUIRED)
pkg_check_modules(IMGUI_PC REQUIRED IMPORTED_TARGET imgui)
find_package(Freetype REQUIRED)
find_package(glfw3 3.3 REQUIRED)
find_package(OpenGL REQUIRED)
find_package(X11 REQUIRED)

find_library(IMGUI_ARCHIVE NAMES libimgui.a HINTS ${IMGUI_PC_LIBRARY_DIRS} REQUIRED)
add_library(imgui::imgui STATIC IMPORTED GLOBAL)
set_target_properties(imgui::imgui PROPERTIES
  IMPORTED_LOCATION ${IMGUI_ARCHIVE}
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${IMGUI_PC_INCLUDE_DIRS}"
  INTERFACE_INCLUDE_DIRECTORIES "${IMGUI_PC_INCLUDE_DIRS}"
  INTERFACE_LINK_LIBRARIES "PkgConfig::IMGUI_PC;Freetype::Freetype;glfw;OpenGL::GL;${CMAKE_DL_LIBS}")
