// ferrowin_probe: the desktop program as in screenshot mode, for tests that need states no
// environment variable opens.
//
//   ferrowin_probe --screenshot FILE [--size W×H] [--page NAME] [--script FILE] [--editor-base N]
//
// --size sets the window's inner size (W×H or WxH, logical points), --page draws a test
// page instead of the application (the pages are listed in probe_pages.cpp), --script
// replays input before the capture (see probe_script.h), --editor-base N shows the editor
// FERROWIN_EDIT opens as if the plan had changed since it was opened on the plan of marker
// sequence N (its plan-changed banner). The theme comes from
// FERROWIN_APPEARANCE as in screenshot mode.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codecs/plan/appearance_json.h"
#include "model/language.h"
#include "platform/unix_socket.h"
#include "tests/probe/probe_app.h"
#include "tests/probe/probe_options.h"
#include "workspace/desktop_app.h"
#include "workspace/program_entry.h"
#include "workspace/theme/apply_theme.h"
#include "workspace/theme/fonts.h"

namespace planner::workspace::probe {
namespace {

Status<std::string> run(const ProbeOptions& options) {
  std::vector<FrameInput> script;
  if (options.script_path) {
    std::ifstream in(*options.script_path, std::ios::binary);
    if (!in) return err("cannot read the script " + *options.script_path);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = parse_probe_script(text.str());
    if (!parsed.ok()) return err(*options.script_path + ": " + parsed.error().display());
    script = std::move(parsed).value();
  }
  const ProbePage* page = nullptr;
  if (options.page) {
    page = find_probe_page(*options.page);
    if (page == nullptr) return err("unknown page " + *options.page);
  }

  const Environment env = process_environment;
  WindowOptions window = desktop_window_options(true, env);
  if (options.size) {
    window.width = options.size->first;
    window.height = options.size->second;
  }
  PageContext page_context;
  if (const auto name = env("FERROWIN_APPEARANCE")) {
    if (auto theme = deserialize_theme_name(*name); theme.ok()) page_context.appearance = *theme;
  }

  auto result = std::make_shared<std::optional<Status<AppError>>>();
  auto ran = run_window(window, [&](GuiContext& context) -> std::unique_ptr<WindowApp> {
    std::unique_ptr<WindowApp> inner;
    if (page == nullptr) {
      AppStartup startup;
      startup.screenshot_mode = true;
      startup.env = env;
      auto desktop = create_app(context, std::nullopt, nullptr, startup);
      if (options.editor_base && desktop->workspace.editor)
        desktop->workspace.editor_base = Marker{{}, *options.editor_base};
      inner = std::move(desktop);
    }
    auto app = std::make_unique<ProbeApp>(std::move(inner), page, page_context, std::move(script),
                                          options.screenshot_path, result);
    if (page != nullptr) {
      apply_language(Language::English);
      apply_theme(context, app->ui_state().styles, page_context.appearance, page_context.accent);
      install_fonts(context, InterfaceFont::Default);
      app->ui_state().fonts = [&context](FontChoice font_choice) { return context.font(font_choice); };
    }
    return app;
  });
  if (!ran.ok()) return err(ran.error().message);
  if (!result->has_value()) return err("the window closed before the screenshot was saved");
  if (!(*result)->ok()) return err((*result)->error().diagnostic());
  return Unit{};
}

}  // namespace
}  // namespace planner::workspace::probe

int main(int argc, char** argv) {
  // A peer that goes away mid-write is an error value, never a signal.
  planner::posix::ignore_sigpipe();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  auto options = planner::workspace::probe::parse_probe_options(arguments);
  if (!options.ok()) {
    std::fprintf(stderr, "Error: %s\n%s\n", options.error().c_str(), planner::workspace::probe::kProbeUsage);
    return 2;
  }
  auto outcome = planner::workspace::probe::run(*options);
  if (outcome.ok()) return 0;
  std::fprintf(stderr, "Error: %s\n", outcome.error().c_str());
  return 1;
}
