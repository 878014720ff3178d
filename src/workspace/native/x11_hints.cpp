/*
 * Sets X11 properties on the window through the Xlib handles that GLFW gives out. The functions
 * return without effect when either handle is missing; otherwise they look up the atoms, replace
 * the property and flush, so that the request leaves at once rather than waiting in Xlib's buffer.
 */
#include "workspace/native/x11_hints.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace planner::workspace {

void hint_keep_below(GLFWwindow* window) {
  Display* display = glfwGetX11Display();
  const ::Window handle = glfwGetX11Window(window);
  if (display == nullptr || handle == 0) return;
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom below = XInternAtom(display, "_NET_WM_STATE_BELOW", False);
  // Replaces the whole state list with this one atom. By convention a client writes this property
  // itself only until the window is mapped; after that, changes go as messages to the root window.
  XChangeProperty(display, handle, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&below),
                  1);
  XFlush(display);
}

void hint_theme_variant(GLFWwindow* window, bool dark) {
  Display* display = glfwGetX11Display();
  const ::Window handle = glfwGetX11Window(window);
  if (display == nullptr || handle == 0) return;
  const Atom variant = XInternAtom(display, "_GTK_THEME_VARIANT", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const char* value = dark ? "dark" : "light";
  // Format 8 counts bytes, and the terminating null is left out: "dark" is 4 and "light" is 5.
  XChangeProperty(display, handle, variant, utf8, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(value),
                  dark ? 4 : 5);
  XFlush(display);
}

namespace {

// The property holds 32 bits, so a larger value loses its upper part: 4294967296 would read as 0.
void publish_cardinal(GLFWwindow* window, const char* name, unsigned long value) {
  Display* display = glfwGetX11Display();
  const ::Window handle = glfwGetX11Window(window);
  if (display == nullptr || handle == 0) return;
  const Atom property = XInternAtom(display, name, False);
  // Xlib takes 32-bit items as longs.
  XChangeProperty(display, handle, property, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&value), 1);
  XFlush(display);
}

}  // namespace

void publish_frames_drawn(GLFWwindow* window, unsigned long frames) {
  publish_cardinal(window, "_FERROWIN_FRAMES_DRAWN", frames);
}

void publish_tasks_drawn(GLFWwindow* window, unsigned long tasks) {
  publish_cardinal(window, "_FERROWIN_TASKS_DRAWN", tasks);
}

}  // namespace planner::workspace
