#include "workspace/native/window.h"

#define GLFW_INCLUDE_NONE
#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "workspace/native/glfw_keys.h"
#include "workspace/native/update_passes.h"
#include "workspace/native/x11_hints.h"

namespace planner::workspace {

namespace {

Modifiers modifiers_from_glfw(int mods) {
  return Modifiers{.ctrl = (mods & GLFW_MOD_CONTROL) != 0,
                   .shift = (mods & GLFW_MOD_SHIFT) != 0,
                   .alt = (mods & GLFW_MOD_ALT) != 0,
                   .super = (mods & GLFW_MOD_SUPER) != 0};
}

// What the window's own callbacks collect between two frames. They run before the
// toolkit's callbacks, which the toolkit chains behind them.
struct Collector {
  std::vector<InputEvent> events;
  bool input_seen = true;  // the first frame needs no input
};

Collector& collector_of(GLFWwindow* window) { return *static_cast<Collector*>(glfwGetWindowUserPointer(window)); }

void on_key(GLFWwindow* window, int key, int /*scancode*/, int action, int mods) {
  Collector& collector = collector_of(window);
  collector.input_seen = true;
  const auto mapped = key_from_glfw(key);
  if (!mapped) return;
  collector.events.emplace_back(KeyEvent{.key = *mapped,
                                         .pressed = action != GLFW_RELEASE,
                                         .repeat = action == GLFW_REPEAT,
                                         .modifiers = modifiers_from_glfw(mods),
                                         .toolkit_key = key});
}
void on_char(GLFWwindow* window, unsigned int) { collector_of(window).input_seen = true; }
void on_mouse_button(GLFWwindow* window, int, int, int) { collector_of(window).input_seen = true; }
void on_cursor(GLFWwindow* window, double, double) { collector_of(window).input_seen = true; }
void on_cursor_enter(GLFWwindow* window, int) { collector_of(window).input_seen = true; }
void on_scroll(GLFWwindow* window, double, double) { collector_of(window).input_seen = true; }
void on_focus(GLFWwindow* window, int) { collector_of(window).input_seen = true; }
void on_refresh(GLFWwindow* window) { collector_of(window).input_seen = true; }
void on_framebuffer_size(GLFWwindow* window, int, int) { collector_of(window).input_seen = true; }

std::string& last_glfw_error() {
  static std::string text;
  return text;
}
void on_glfw_error(int /*code*/, const char* description) { last_glfw_error() = description ? description : ""; }

WindowError window_error(const std::string& what) {
  const std::string& detail = last_glfw_error();
  return WindowError{detail.empty() ? what : what + ": " + detail};
}

// The frame just drawn, read from the back buffer before the swap: RGBA rows from the top.
std::shared_ptr<const ColorImage> read_back_buffer(int width, int height) {
  auto image = std::make_shared<ColorImage>();
  image->width = static_cast<std::size_t>(width);
  image->height = static_cast<std::size_t>(height);
  const std::size_t row = image->width * 4;
  std::vector<std::uint8_t> bottom_first(row * image->height);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_first.data());
  image->premultiplied_rgba.resize(bottom_first.size());
  for (std::size_t y = 0; y < image->height; ++y) {
    const auto from = bottom_first.begin() + static_cast<std::ptrdiff_t>((image->height - 1 - y) * row);
    std::copy(from, from + static_cast<std::ptrdiff_t>(row),
              image->premultiplied_rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  return image;
}

// The toolkit's clear colour: grey 12 at alpha 180, unmultiplied (premultiplied here,
// like everything the renderer blends).
void clear_frame(int width, int height) {
  constexpr float kAlpha = 180.0f / 255.0f;
  constexpr float kGrey = 12.0f / 255.0f * kAlpha;
  glViewport(0, 0, width, height);
  glClearColor(kGrey, kGrey, kGrey, kAlpha);
  glClear(GL_COLOR_BUFFER_BIT);
}

class GlfwSession {
 public:
  GlfwSession() {
    glfwSetErrorCallback(on_glfw_error);
    ok_ = glfwInit() == GLFW_TRUE;
  }
  ~GlfwSession() {
    if (ok_) glfwTerminate();
  }
  GlfwSession(const GlfwSession&) = delete;
  GlfwSession& operator=(const GlfwSession&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

}  // namespace

int toolkit_key_index(Key key) {
  for (int code = GLFW_KEY_SPACE; code <= GLFW_KEY_LAST; ++code)
    if (key_from_glfw(code) == key) return code;
  return -1;
}

Status<WindowError> run_window(const WindowOptions& options, const AppCreator& create) {
  GlfwSession session;
  if (!session.ok()) return err(window_error("could not start the window system"));

  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_SAMPLES, 0);
  glfwWindowHint(GLFW_DEPTH_BITS, 0);
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  glfwWindowHint(GLFW_FOCUSED, options.focus_on_show ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_FOCUS_ON_SHOW, options.focus_on_show ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHintString(GLFW_X11_CLASS_NAME, options.app_id.c_str());
  glfwWindowHintString(GLFW_X11_INSTANCE_NAME, options.app_id.c_str());

  GLFWwindow* window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
  if (window == nullptr) return err(window_error("could not create the window and its OpenGL context"));
  Collector collector;
  glfwSetWindowUserPointer(window, &collector);
  glfwMakeContextCurrent(window);
  glfwSwapInterval(options.vsync ? 1 : 0);
  glfwSetWindowSizeLimits(window, options.min_width, options.min_height, GLFW_DONT_CARE, GLFW_DONT_CARE);
  if (options.always_below) hint_keep_below(window);

  // Ours first: the toolkit keeps them and calls them ahead of its own.
  glfwSetKeyCallback(window, on_key);
  glfwSetCharCallback(window, on_char);
  glfwSetMouseButtonCallback(window, on_mouse_button);
  glfwSetCursorPosCallback(window, on_cursor);
  glfwSetCursorEnterCallback(window, on_cursor_enter);
  glfwSetScrollCallback(window, on_scroll);
  glfwSetWindowFocusCallback(window, on_focus);
  glfwSetWindowRefreshCallback(window, on_refresh);
  glfwSetFramebufferSizeCallback(window, on_framebuffer_size);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // the window keeps no state between runs
  ImGui::StyleColorsDark();
  ImGui_ImplGlfw_InitForOpenGL(window, true);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  glfwShowWindow(window);

  auto repaint_state = std::make_shared<RepaintState>([] { glfwPostEmptyEvent(); });
  {
    GuiContext context{RepaintHandle(repaint_state)};
    std::unique_ptr<WindowApp> app = create(context);
    std::optional<ScreenshotEvent> screenshot;
    bool renderer_ready = false;
    // Two more frames after input: a press and its release can reach one frame, so the click
    // acts only in the next, and what it changed is drawn in the one after.
    constexpr int kSettleFrames = 2;
    int settle_frames = 0;

    while (!glfwWindowShouldClose(window)) {
      const bool want_frame = collector.input_seen || settle_frames > 0 || screenshot.has_value();
      if (want_frame) {
        glfwPollEvents();
      } else if (const auto due = repaint_state->next_due()) {
        const auto wait = std::chrono::duration<double>(*due - Clock::now()).count();
        if (wait > 0) {
          glfwWaitEventsTimeout(wait);
        } else {
          glfwPollEvents();
        }
      } else {
        glfwWaitEvents();
      }
      const auto now = Clock::now();
      const bool due = repaint_state->take_due(now);
      const bool input = std::exchange(collector.input_seen, false);
      if (!input && !due && settle_frames == 0 && !screenshot) continue;
      settle_frames = input ? kSettleFrames : std::max(0, settle_frames - 1);

      std::vector<InputEvent> events = std::move(collector.events);
      collector.events.clear();
      if (screenshot) events.insert(events.begin(), *std::exchange(screenshot, std::nullopt));
      context.begin_frame(InputEvents(std::move(events)), now);

      int framebuffer_width = 0;
      int framebuffer_height = 0;
      glfwGetFramebufferSize(window, &framebuffer_width, &framebuffer_height);
      const bool rebaked = context.font_baker().rebuild_if_needed(context.zoom_factor());
      if (rebaked && renderer_ready) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
      }
      ImGui_ImplOpenGL3_NewFrame();
      renderer_ready = true;
      ImGui_ImplGlfw_NewFrame();
      // The platform backend set sizes and the mouse in pixels; the program works in points.
      prepare_frame_io(context, static_cast<float>(framebuffer_width), static_cast<float>(framebuffer_height));
      ImGuiIO& io = ImGui::GetIO();
      if (ImGui::IsMousePosValid(&io.MousePos)) {
        io.MousePos = ImVec2(io.MousePos.x / context.zoom_factor(), io.MousePos.y / context.zoom_factor());
      }
      app->before_frame(context);
      run_update_passes(context, [&] { app->update(context); });
      ImGui::Render();
      clear_frame(framebuffer_width, framebuffer_height);
      ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

      ViewportCommands commands = context.take_commands();
      if (commands.screenshot) screenshot = ScreenshotEvent{read_back_buffer(framebuffer_width, framebuffer_height)};
      glfwSwapBuffers(window);
      if (commands.title) glfwSetWindowTitle(window, commands.title->c_str());
      if (commands.dark_frame) hint_theme_variant(window, *commands.dark_frame);
      if (commands.close) glfwSetWindowShouldClose(window, GLFW_TRUE);
    }
    app.reset();
  }

  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
  glfwDestroyWindow(window);
  return Unit{};
}

}  // namespace planner::workspace
