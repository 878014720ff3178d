/*
 * Takes the program from its arguments to its exit status: a request for owner mode is handled
 * first, then the command line is parsed, the window options are built and the window runs. In
 * screenshot mode a shared slot carries the capture's outcome out of the app, and it is read after
 * run_window has returned.
 */
#include "workspace/program_entry.h"

#include <memory>
#include <utility>

#include "client/owner_program.h"
#include "model/language.h"
#include "workspace/desktop_app.h"

namespace planner::workspace {

Result<std::optional<std::string>, AppError> parse_desktop_arguments(std::span<const std::string> arguments) {
  if (arguments.empty()) return std::optional<std::string>();
  if (arguments.size() == 2 && arguments[0] == "--screenshot" && !arguments[1].empty())
    return std::optional<std::string>(arguments[1]);
  return err(AppError{AppError::Kind::InvalidInput,
                      bilingual("Использование: --screenshot <file.png>", "Usage: --screenshot <file.png>")});
}

WindowOptions desktop_window_options(bool screenshot_mode, const Environment& env) {
  WindowOptions options;
  options.title = app_title();
  options.app_id = "ferrowin";
  options.publish_frame_count = env("FERROWIN_FRAME_COUNT").has_value();
  if (screenshot_mode) {
    // Presence alone counts, so an empty value also selects the compact size.
    if (env("FERROWIN_COMPACT").has_value()) {
      options.width = 510;
      options.height = 500;
    }
    options.focus_on_show = false;
    options.always_below = true;
    options.vsync = false;
  }
  return options;
}

Status<AppError> desktop_main(std::span<const std::string> argv, const Environment& env) {
  // An owner outlives the window that started it: it becomes the owner program, which maps
  // none of the window's libraries.
  auto owner = become_owner_if_requested(argv);
  if (!owner.ok()) return err(AppError{AppError::Kind::Owner, std::move(owner).error()});

  // With an empty argv there is no program name to drop, and subspan(1) would be undefined.
  auto path = parse_desktop_arguments(argv.empty() ? argv : argv.subspan(1));
  if (!path.ok()) return err(std::move(path).error());
  const bool screenshot_mode = path->has_value();

  const WindowOptions options = desktop_window_options(screenshot_mode, env);
  // The slot starts empty, which lets a window that closed too early be told from a capture that
  // reported success or failure.
  auto result = std::make_shared<std::optional<Status<AppError>>>();
  AppStartup startup;
  startup.screenshot_mode = screenshot_mode;
  startup.env = env;
  auto ran = run_window(options, [&](GuiContext& context) {
    return create_app(context, *path, screenshot_mode ? result : nullptr, startup);
  });
  if (!ran.ok()) return err(AppError{AppError::Kind::Window, ran.error().message});
  if (!screenshot_mode) return Unit{};
  return take_screenshot_outcome(result);
}

}  // namespace planner::workspace
