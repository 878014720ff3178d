/*
 * Runs the native window from start to finish: it starts GLFW, creates the window and its OpenGL
 * context, sets up the toolkit and loops over frames until the window should close. Callbacks put
 * input into a Collector reached through the window's user pointer. The loop takes a frame's share
 * from that queue, passes it to the toolkit, runs the app's update, then draws and swaps. What the
 * app asks for during the update comes back as commands, carried out once the frame is drawn.
 * Teardown goes in the reverse order of setup.
 */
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

#include "workspace/native/frame_follow_up.h"
#include "workspace/native/glfw_keys.h"
#include "workspace/native/input_queue.h"
#include "workspace/native/layout_settling.h"
#include "workspace/native/toolkit_input.h"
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

// What the window's callbacks collect between two frames: the input, queued in its order,
// and whether anything asked for a frame (input, an exposed or resized window).
struct Collector {
  InputQueue queue;
  bool frame_wanted = true;  // the first frame needs no input

  // Stamps the input with the time its callback ran. The flag is set as well as the queue, so the
  // next frame counts as having taken input even if the queue gives nothing out for it.
  void add(WindowInput input) {
    queue.push(std::move(input), Clock::now());
    frame_wanted = true;
  }
};

// The user pointer is set before the callbacks are installed, so it points at a live Collector
// whenever one of them runs.
Collector& collector_of(GLFWwindow* window) { return *static_cast<Collector*>(glfwGetWindowUserPointer(window)); }

// GLFW reports a held key as GLFW_REPEAT, which is neither press nor release: it gives `pressed`
// true and `repeat` true, while a first press gives true and false.
void on_key(GLFWwindow* window, int key, int /*scancode*/, int action, int mods) {
  collector_of(window).add(KeyInput{.code = key,
                                    .pressed = action != GLFW_RELEASE,
                                    .repeat = action == GLFW_REPEAT,
                                    .modifiers = modifiers_from_glfw(mods)});
}
void on_char(GLFWwindow* window, unsigned int codepoint) {
  collector_of(window).add(CharacterInput{static_cast<char32_t>(codepoint)});
}
void on_mouse_button(GLFWwindow* window, int button, int action, int /*mods*/) {
  collector_of(window).add(ButtonInput{.button = button, .pressed = action == GLFW_PRESS});
}
void on_cursor(GLFWwindow* window, double x, double y) {
  collector_of(window).add(PointerInput{static_cast<float>(x), static_cast<float>(y)});
}
void on_cursor_enter(GLFWwindow* window, int entered) { collector_of(window).add(PointerPresenceInput{entered != 0}); }
void on_scroll(GLFWwindow* window, double x, double y) {
  collector_of(window).add(WheelInput{static_cast<float>(x), static_cast<float>(y)});
}
void on_focus(GLFWwindow* window, int focused) { collector_of(window).add(FocusInput{focused != 0}); }
void on_refresh(GLFWwindow* window) { collector_of(window).frame_wanted = true; }
void on_framebuffer_size(GLFWwindow* window, int, int) { collector_of(window).frame_wanted = true; }

// GLFW's error callback takes no user pointer, so its text is left in this static, built on first
// use. A later error replaces the earlier one.
std::string& last_glfw_error() {
  static std::string text;
  return text;
}
// A null description becomes an empty text, because a std::string must not be assigned from null.
void on_glfw_error(int /*code*/, const char* description) { last_glfw_error() = description ? description : ""; }

// Without recorded detail the message is `what` alone; otherwise the two are joined, as in "could
// not start the window system: " followed by GLFW's text.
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
  // Rows arrive without padding, which the copy below relies on when it steps by exactly width * 4
  // bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_first.data());
  image->premultiplied_rgba.resize(bottom_first.size());
  // OpenGL returns the bottom row first, so rows are copied in reverse: with a height of 3, row 0
  // of the image comes from row 2 of the buffer. A height of 0 skips the loop, so the unsigned
  // subtraction cannot wrap.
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
  // The alpha comes to about 0.706, which scales the grey from about 0.047 down to 0.033.
  constexpr float kAlpha = 180.0f / 255.0f;
  constexpr float kGrey = 12.0f / 255.0f * kAlpha;
  glViewport(0, 0, width, height);
  glClearColor(kGrey, kGrey, kGrey, kAlpha);
  glClear(GL_COLOR_BUFFER_BIT);
}

// Ties GLFW's lifetime to a scope. As the first local of run_window it is destroyed last, so GLFW
// is also terminated when window creation fails and the function returns early.
class GlfwSession {
 public:
  GlfwSession() {
    // Installed before glfwInit, which GLFW allows, so that the reason for a failed start is
    // recorded.
    glfwSetErrorCallback(on_glfw_error);
    ok_ = glfwInit() == GLFW_TRUE;
  }
  ~GlfwSession() {
    if (ok_) glfwTerminate();
  }
  // A copy would terminate GLFW a second time.
  GlfwSession(const GlfwSession&) = delete;
  GlfwSession& operator=(const GlfwSession&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

}  // namespace

// Inverts key_from_glfw by trying the codes in rising order. If several codes map to the same key,
// the lowest one is returned.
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
  // The window starts hidden so that the keep-below hint, the callbacks and the toolkit are in
  // place before glfwShowWindow maps it.
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  glfwWindowHint(GLFW_FOCUSED, options.focus_on_show ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_FOCUS_ON_SHOW, options.focus_on_show ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHintString(GLFW_X11_CLASS_NAME, options.app_id.c_str());
  glfwWindowHintString(GLFW_X11_INSTANCE_NAME, options.app_id.c_str());

  GLFWwindow* window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
  if (window == nullptr) return err(window_error("could not create the window and its OpenGL context"));
  // Outlives the window, which is destroyed before this function returns, so the user pointer
  // never dangles.
  Collector collector;
  glfwSetWindowUserPointer(window, &collector);
  glfwMakeContextCurrent(window);
  glfwSwapInterval(options.vsync ? 1 : 0);
  glfwSetWindowSizeLimits(window, options.min_width, options.min_height, GLFW_DONT_CARE, GLFW_DONT_CARE);
  if (options.always_below) hint_keep_below(window);

  // The toolkit's backend installs no callbacks of its own: all input reaches it through the
  // queue.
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
  ImGui_ImplGlfw_InitForOpenGL(window, false);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  glfwShowWindow(window);

  // glfwPostEmptyEvent may be called from any thread and makes a waiting glfwWaitEvents return, so
  // a repaint request can end the loop's sleep.
  auto repaint_state = std::make_shared<RepaintState>([] { glfwPostEmptyEvent(); });
  {
    // Lives in an inner block so that the context and the app are gone before the toolkit and the
    // OpenGL context are shut down.
    GuiContext context{RepaintHandle(repaint_state)};
    std::unique_ptr<WindowApp> app = create(context);
    // Carries a picture from the frame that drew it to the next one, where it is delivered as an
    // event. While it is set, the loop draws another frame without waiting.
    std::optional<ScreenshotEvent> screenshot;
    // False until the first NewFrame has made the font texture; a font rebuild before that has no
    // old texture to replace.
    bool renderer_ready = false;
    ToolkitInput toolkit_input;
    LayoutWatch layout;
    FrameFollowUp follow_up;
    unsigned long frames_drawn = 0;
    // Empty until something is published, so a first count of 0 still differs from it and is sent.
    std::optional<std::size_t> tasks_published;

    while (!glfwWindowShouldClose(window)) {
      // Chooses how to wait. Known work means only polling for events, a future repaint means
      // sleeping until it falls due, and otherwise the loop sleeps until an event comes.
      const bool want_frame = collector.frame_wanted || !collector.queue.empty() || follow_up.wanted() || screenshot;
      if (want_frame) {
        glfwPollEvents();
      } else if (const auto due = repaint_state->next_due()) {
        // A repaint due in a quarter of a second gives 0.25. One already due gives zero or less,
        // and glfwWaitEventsTimeout does not accept a negative timeout, so that case polls.
        const auto wait = std::chrono::duration<double>(*due - Clock::now()).count();
        if (wait > 0) {
          glfwWaitEventsTimeout(wait);
        } else {
          glfwPollEvents();
        }
      } else {
        glfwWaitEvents();
      }
      // Read after the wait, so that a repaint whose time came during the sleep counts as due.
      const auto now = Clock::now();
      const bool due = repaint_state->take_due(now);
      // Cleared before the frame runs rather than after, so that a request made while drawing is
      // kept for the next frame.
      const bool wanted = std::exchange(collector.frame_wanted, false);
      // A wake-up may bring nothing to draw, such as an empty event posted for a repaint that lies
      // in the future. Going back to the top works out the wait again with the new due time.
      if (!wanted && !due && collector.queue.empty() && !follow_up.wanted() && !screenshot) continue;

      const InputFrame input = collector.queue.take_frame(now);
      const bool took_input = !input.inputs.empty() || wanted;
      int framebuffer_width = 0;
      int framebuffer_height = 0;
      glfwGetFramebufferSize(window, &framebuffer_width, &framebuffer_height);
      // Done before the frame begins, because the toolkit's font atlas must not change between its
      // NewFrame and Render.
      const bool rebaked = context.font_baker().rebuild_if_needed(context.zoom_factor());
      if (rebaked && renderer_ready) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
      }
      ImGui_ImplOpenGL3_NewFrame();
      // The renderer has the atlas in its texture now (the first NewFrame makes it): the
      // toolkit's own copies of the pixels, a fifth of them alpha and the rest RGBA, go.
      if (rebaked) ImGui::GetIO().Fonts->ClearTexData();
      renderer_ready = true;
      ImGui_ImplGlfw_NewFrame();
      std::vector<InputEvent> events = toolkit_input.apply(input);
      // The picture shows the previous frame, so its event goes ahead of this frame's input. The
      // exchange empties the holder, so it is delivered once.
      if (screenshot) events.insert(events.begin(), *std::exchange(screenshot, std::nullopt));
      context.begin_frame(InputEvents(std::move(events)), now);
      // The platform backend set sizes in pixels, and the pointer is in pixels; the program
      // works in points.
      prepare_frame_io(context, static_cast<float>(framebuffer_width), static_cast<float>(framebuffer_height));
      ImGuiIO& io = ImGui::GetIO();
      // At zoom 2, pixel 300 becomes point 150. The toolkit's marker for a missing pointer is not
      // a position and is left unscaled.
      if (ImGui::IsMousePosValid(&io.MousePos)) {
        io.MousePos = ImVec2(io.MousePos.x / context.zoom_factor(), io.MousePos.y / context.zoom_factor());
      }
      app->before_frame(context);
      // The update may run twice in one frame when it asks for a discard, so work that must happen
      // once per frame belongs in before_frame.
      run_update_passes(context, [&] { app->update(context); });
      ImGui::Render();
      note_frame_drawn(context);
      clear_frame(framebuffer_width, framebuffer_height);
      ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

      follow_up.after_frame(took_input, layout.settled_after_frame());
      ViewportCommands commands = context.take_commands();
      if (commands.hold_typing || keyboard_focus_moving()) collector.queue.hold_typing();
      // Read before the swap, after which the contents of the back buffer are undefined.
      if (commands.screenshot) screenshot = ScreenshotEvent{read_back_buffer(framebuffer_width, framebuffer_height)};
      glfwSwapBuffers(window);
      if (options.publish_frame_count) {
        // Before the frame count, so that whoever sees the count move sees this frame's plan.
        if (commands.tasks_drawn && commands.tasks_drawn != tasks_published) {
          tasks_published = commands.tasks_drawn;
          publish_tasks_drawn(window, static_cast<unsigned long>(*tasks_published));
        }
        publish_frames_drawn(window, ++frames_drawn);
      }
      if (commands.title) glfwSetWindowTitle(window, commands.title->c_str());
      if (commands.dark_frame) hint_theme_variant(window, *commands.dark_frame);
      // Sets a flag that the loop condition tests, so the frame that asked to close has already
      // been shown.
      if (commands.close) glfwSetWindowShouldClose(window, GLFW_TRUE);
    }
    // The app was created with a reference to `context`, so it is destroyed while the context
    // still exists.
    app.reset();
  }

  // The renderer deletes its OpenGL objects here, which needs the window's context to be current
  // still. Both backends also keep their data in the toolkit context, so they shut down before it
  // is destroyed.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
  glfwDestroyWindow(window);
  return Unit{};
}

}  // namespace planner::workspace
