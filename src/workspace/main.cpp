#include <cstdio>
#include <memory>

#include "model/language.h"
#include "workspace/desktop_app.h"
#include "workspace/native/window.h"

int main() {
  using namespace planner::workspace;
  WindowOptions options;
  options.title = planner::app_title();
  auto outcome = run_window(options, [](GuiContext&) { return std::make_unique<DesktopApp>(); });
  if (!outcome.ok()) {
    std::fprintf(stderr, "Error: %s\n", outcome.error().message.c_str());
    return 1;
  }
  return 0;
}
