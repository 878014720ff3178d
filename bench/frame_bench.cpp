// One frame of the desktop program's task list views over the 10,000-task plan: the whole
// per-frame update with the central view, headless (layout and painting into the toolkit's
// draw lists) and in a real window with the OpenGL renderer under a private Xvfb. The goal
// is 8 ms a frame under llvmpipe.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "bench/generated_plan.h"
#include "model/language.h"
#include "workspace/app/theme_and_fonts.h"
#include "workspace/app/workspace_app.h"
#include "workspace/app_update.h"
#include "workspace/native/headless_frames.h"
#include "workspace/native/window.h"
#include "workspace/testing/xvfb_display.h"

namespace planner::workspace {
namespace {

WorkspaceApp bench_app(GuiContext& context, ViewKind view) {
  WorkspaceApp app;
  app.model = bench::generated_plan(false);
  app.today = bench::kToday;
  app.planner.selected_day = app.today;
  app.calendar.day = app.today;
  app.view = view;
  app.task_list.overdue_open = true;
  apply_language(app.model.language);
  apply_theme_and_fonts(context, app.ui, app.model);
  return app;
}

void BM_FrameHeadless(benchmark::State& state) {
  HeadlessFrames frames;
  WorkspaceApp app = bench_app(frames.context(), static_cast<ViewKind>(state.range(0)));
  frames.frames(3, [&](GuiContext& context) { app_update(app, context); });
  for (auto _ : state) frames.frame([&](GuiContext& context) { app_update(app, context); });
}

// Each iteration is one frame of the window: the update, the renderer and the buffer swap.
class BenchWindowApp final : public WindowApp {
 public:
  BenchWindowApp(benchmark::State& state, WorkspaceApp app) : state_(state), app_(std::move(app)) {}
  void update(GuiContext& context) override {
    if (warm_up_ > 0) {
      --warm_up_;
    } else if (!state_.KeepRunning()) {
      context.close_window();
      return;
    }
    app_update(app_, context);
    context.request_repaint();
  }

 private:
  benchmark::State& state_;
  WorkspaceApp app_;
  int warm_up_ = 3;
};

void BM_FrameGl(benchmark::State& state) {
  testing::XvfbDisplay display;
  if (!display.ok()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  ::setenv("DISPLAY", display.name().c_str(), 1);
  WindowOptions options;
  options.title = "frame_bench";
  options.focus_on_show = false;
  options.vsync = false;
  const auto view = static_cast<ViewKind>(state.range(0));
  const Status<WindowError> ran = run_window(options, [&](GuiContext& context) -> std::unique_ptr<WindowApp> {
    return std::make_unique<BenchWindowApp>(state, bench_app(context, view));
  });
  if (!ran.ok()) state.SkipWithError(ran.error().message.c_str());
}

void views(benchmark::internal::Benchmark* bench) {
  bench->ArgName("view")->Arg(static_cast<int>(ViewKind::Today))->Arg(static_cast<int>(ViewKind::Inbox));
  bench->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FrameHeadless)->Apply(views);
BENCHMARK(BM_FrameGl)->Apply(views);

}  // namespace
}  // namespace planner::workspace

BENCHMARK_MAIN();
