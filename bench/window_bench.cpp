// The desktop program's work at plan size, headless (layout and painting into the toolkit's
// draw lists, as frame_bench does): the window started up to its first frame with the plan,
// a frame after the plan was replaced from outside, and the first frame of each view after
// a switch. Over the large plan at 10,000 tasks with its series' occurrences filled in as
// the owner holds them (about 22,000 tasks), and at 100,000 plain tasks (no repeat rules).
// Goals: a first frame of any view at 100,000 plain tasks within 100 ms; a frame after a
// change at 10,000 within 16 ms of CPU. Also the resident memory after a session at plan
// size: every view visited and the plan replaced from outside ten times (goal at 100,000
// plain tasks: at most 400 MB). And a steady frame with a task of 100,000 checklist items, or
// of a 20 MB title and description, in view (goal: within 16 ms).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "bench/tools/large_plan.h"
#include "model/language.h"
#include "platform/process_memory.h"
#include "platform/thread_start.h"
#include "workspace/app/set_view.h"
#include "workspace/app/theme_and_fonts.h"
#include "workspace/app/workspace_app.h"
#include "workspace/app_update.h"
#include "workspace/desktop_heaps.h"
#include "workspace/native/headless_frames.h"
#include "workspace/planning/view_title.h"

namespace planner::workspace {
namespace {

const Date kToday = Date::ymd(2026, 7, 1);

enum class PlanSize : std::int64_t { Held10k, Plain100k };

const Plan& bench_plan(PlanSize size) {
  static std::map<PlanSize, Plan> plans;
  auto found = plans.find(size);
  if (found == plans.end()) {
    Plan plan;
    if (size == PlanSize::Held10k) {
      plan = bench::large_plan(10'000);
      (void)plan.refresh_occurrences(kToday);
    } else {
      plan = bench::without_repeats(bench::large_plan(100'000));
    }
    found = plans.emplace(size, std::move(plan)).first;
  }
  return found->second;
}

void start_app(WorkspaceApp& app, GuiContext& context, Plan plan) {
  app.today = kToday;
  app.planner.selected_day = kToday;
  app.calendar.day = kToday;
  replace_visible_model(app, std::move(plan));
  apply_language(app.model.language);
  apply_theme_and_fonts(context, app.ui, app.model);
}

void frame(HeadlessFrames& frames, WorkspaceApp& app) {
  frames.frame([&](GuiContext& context) { app_update(app, context); });
}

void set_counters(benchmark::State& state, const Plan& plan) {
  state.counters["tasks"] = static_cast<double>(plan.tasks.size());
  state.counters["projects"] = static_cast<double>(plan.projects.size());
}

// From nothing to the first frame with the plan: the toolkit and its fonts, the application
// state taking the plan (as read from the owner), and that frame.
void start_to_plan_drawn(benchmark::State& state, PlanSize size) {
  const Plan& plan = bench_plan(size);
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<Plan> read = plan;
    std::optional<HeadlessFrames> frames;
    std::optional<WorkspaceApp> app;
    state.ResumeTiming();
    frames.emplace();
    app.emplace();
    start_app(*app, frames->context(), std::move(*read));
    frame(*frames, *app);
    state.PauseTiming();
    app.reset();
    frames.reset();
    read.reset();
    state.ResumeTiming();
  }
  set_counters(state, plan);
}

// Another client changed one task: the plan read again replaces the visible one, and the
// next frame shows it. The plan is built on a thread of its own, with its sidebar summary, as
// a read job decodes it and summarises it.
void frame_after_outside_change(benchmark::State& state, PlanSize size, ViewKind view) {
  const Plan& plan = bench_plan(size);
  HeadlessFrames frames;
  WorkspaceApp app;
  start_app(app, frames.context(), plan);
  set_view(app, view);
  frames.frames(3, [&](GuiContext& context) { app_update(app, context); });
  std::size_t changes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Plan read;
    std::optional<SidebarSummary> summary;
    run_in_parallel("bench-read", 2, [&](std::size_t part) {
      if (part != 1) return;
      read = plan;
      read.tasks[changes++ % read.tasks.size()].title += " (changed)";
      summary = summarize_for_sidebar(read.tasks, app.today);
    });
    state.ResumeTiming();
    replace_visible_model(app, std::move(read));
    keep_sidebar_summary(app, std::move(*summary));
    frame(frames, app);
  }
  set_counters(state, plan);
}

View view_of(ViewKind kind) {
  switch (kind) {
    case ViewKind::Project:
      return View::project_view(1);
    case ViewKind::Tag:
      return View::tag_view("home");
    default:
      return kind;
  }
}

// The first frame of a view after a switch to it, with the plan's lists not yet built for
// it: the plan is marked changed and a frame of another view drawn before each switch.
void view_first_frame(benchmark::State& state, PlanSize size, const View& view) {
  const Plan& plan = bench_plan(size);
  const View before = view.kind() == ViewKind::Settings ? View(ViewKind::Habits) : View(ViewKind::Settings);
  HeadlessFrames frames;
  WorkspaceApp app;
  start_app(app, frames.context(), plan);
  // The Search view's lists hold what matches the search text.
  if (view.kind() == ViewKind::Search) app.search_text = "task 1";
  for (auto _ : state) {
    state.PauseTiming();
    visible_model_changed(app);
    set_view(app, before);
    frames.frames(2, [&](GuiContext& context) { app_update(app, context); });
    state.ResumeTiming();
    set_view(app, view);
    frame(frames, app);
  }
  if (!(app.view == view)) state.SkipWithError("the view is hidden in this plan");
  set_counters(state, plan);
}

// Another search typed over the same plan: the Search view's lists built again for a new
// text, the plan's lowered texts kept from the query before.
void search_typed(benchmark::State& state, PlanSize size) {
  const Plan& plan = bench_plan(size);
  HeadlessFrames frames;
  WorkspaceApp app;
  start_app(app, frames.context(), plan);
  set_view(app, View(ViewKind::Search));
  app.search_text = "task";
  frames.frames(2, [&](GuiContext& context) { app_update(app, context); });
  std::size_t typed = 0;
  for (auto _ : state) {
    app.search_text = "task " + std::to_string(++typed % 10);
    frame(frames, app);
  }
  set_counters(state, plan);
}

// A figure of /proc/self/status in megabytes ("VmRSS", "VmHWM"); 0 when it is not there.
double status_megabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, field.size(), field) != 0 || line.size() <= field.size() || line[field.size()] != ':') continue;
    return std::stod(line.substr(field.size() + 1)) / 1024.0;
  }
  return 0;
}

// The window's resident memory after starting with the plan, visiting every view and
// following ten outside changes. The process also holds the benchmark's own copy of the
// plan (`before_mb`, measured with it before the window starts, once the memory the earlier
// benchmarks freed has gone back to the system); `hwm_mb` is the peak of the whole process,
// earlier benchmarks included.
void memory_after_session(benchmark::State& state, PlanSize size) {
  const Plan& plan = bench_plan(size);
  for (auto _ : state) {
    posix::return_free_heap_memory();
    const double before = status_megabytes("VmRSS");
    const double heap_before = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
    HeadlessFrames frames;
    WorkspaceApp app;
    start_app(app, frames.context(), plan);
    frames.frames(2, [&](GuiContext& context) { app_update(app, context); });
    app.search_text = "task 1";
    for (int kind = 0; kind <= static_cast<int>(ViewKind::Settings); ++kind) {
      set_view(app, view_of(static_cast<ViewKind>(kind)));
      frames.frames(2, [&](GuiContext& context) { app_update(app, context); });
    }
    set_view(app, View(ViewKind::Today));
    for (std::size_t change = 0; change < 10; ++change) {
      Plan read = plan;
      read.tasks[change * 997 % read.tasks.size()].title += " (changed)";
      replace_visible_model(app, std::move(read));
      frames.frames(2, [&](GuiContext& context) { app_update(app, context); });
    }
    state.counters["before_mb"] = before;
    state.counters["heap_before_mb"] = heap_before;
    state.counters["rss_mb"] = status_megabytes("VmRSS");
    state.counters["hwm_mb"] = status_megabytes("VmHWM");
    // What the heap holds in use, apart from what it keeps free for reuse.
    state.counters["heap_mb"] = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
  }
  set_counters(state, plan);
}

// A task holding 100,000 checklist items, selected in the Today view: a steady frame with the
// details pane showing it, or with the task editor open on its checklist. Both lay out only
// the items in view; `heap_mb` is what the heap holds in use after the frames.
enum class ChecklistShown : std::uint8_t { DetailsPane, Editor };

void long_checklist_frame(benchmark::State& state, ChecklistShown shown) {
  constexpr std::size_t kItems = 100'000;
  Plan plan;
  const RecordId id = *plan.add_task("Long checklist", std::nullopt, kToday, false);
  Task& task = *plan.find_task(id);
  task.checklist.reserve(kItems);
  for (std::size_t item = 0; item < kItems; ++item)
    task.checklist.push_back(ChecklistItem{"Checklist item " + std::to_string(item), item % 3 == 0});
  HeadlessFrames frames;
  WorkspaceApp app;
  start_app(app, frames.context(), std::move(plan));
  set_view(app, View(ViewKind::Today));
  app.selected_task = id;
  if (shown == ChecklistShown::Editor) {
    open_task_editor(app, *app.model.find_task(id));
    app.editor->open_section = EditorSection::Checklist;
  }
  frames.frames(3, [&](GuiContext& context) { app_update(app, context); });
  for (auto _ : state) frame(frames, app);
  state.counters["items"] = static_cast<double>(kItems);
  state.counters["rss_mb"] = status_megabytes("VmRSS");
  state.counters["heap_mb"] = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// A task whose title (and description) is 20 MB, in the Inbox beside a short one: a steady
// frame of the Inbox listing it, with the details pane showing it, or with the task editor
// open on it. A frame does only what the rows, the pane and the editor show, so the long
// title costs about what a short one does.
// Project: the task's project, described by a text as long as the task's title, in its view.
// EditorBanner: the editor's plan-changed banner with the stored version open.
enum class LongTitleShown : std::uint8_t {
  Inbox,
  DetailsPane,
  Editor,
  Today,
  Calendar,
  Board,
  Planner,
  Search,
  Project,
  EditorBanner
};
// A short task; its title and description of 20 MB each; a short title over a description
// of 20 MB.
enum class TitleLength : std::uint8_t { Short, Long20MB, Description20MB };

std::string bench_title(TitleLength length) {
  if (length != TitleLength::Long20MB) return "Call Anna about the long report";
  constexpr std::size_t kBytes = 20 * 1024 * 1024;
  const std::string_view words = "Long title with words, \u00e9t\u00e9 and \U0001F600 emoji; ";
  std::string title;
  title.reserve(kBytes + words.size());
  while (title.size() < kBytes) title += words;
  return title;
}

// Opens the collapsing section titled `title` with a click at its header.
void open_section(HeadlessFrames& frames, WorkspaceApp& app, std::string_view title) {
  const AccessEntry* header = app.ui.accessibility.find_label(title);
  if (header == nullptr) return;
  const Vec2 at = header->rect.center();
  frames.set_mouse({at.x, at.y, true, false});
  frame(frames, app);
  frames.set_mouse({at.x, at.y, false, false});
  frames.frames(3, [&](GuiContext& context) { app_update(app, context); });
}

void long_title_frame(benchmark::State& state, LongTitleShown shown, TitleLength length) {
  Plan plan;
  std::optional<RecordId> project;
  if (shown == LongTitleShown::Project) {
    project = *plan.add_project("Described");
    plan.find_project(*project)->description = bench_title(length);
  }
  const RecordId id = *plan.add_task(bench_title(length), project, std::nullopt, false);
  plan.find_task(id)->description =
      bench_title(length == TitleLength::Description20MB ? TitleLength::Long20MB : length);
  (void)plan.add_task("A short task beside it", std::nullopt, std::nullopt, false);
  HeadlessFrames frames;
  WorkspaceApp app;
  start_app(app, frames.context(), std::move(plan));
  // Due today, so that the day's views hold it.
  app.model.find_task(id)->due = app.today;
  visible_model_changed(app);
  const std::map<LongTitleShown, ViewKind> views{{LongTitleShown::Today, ViewKind::Today},
                                                 {LongTitleShown::Calendar, ViewKind::Calendar},
                                                 {LongTitleShown::Board, ViewKind::Board},
                                                 {LongTitleShown::Planner, ViewKind::Planner},
                                                 {LongTitleShown::Search, ViewKind::Search}};
  const auto view = views.find(shown);
  set_view(app, project ? View::project_view(*project) : View(view == views.end() ? ViewKind::Inbox : view->second));
  if (shown == LongTitleShown::Search) app.search_text = length == TitleLength::Long20MB ? "long title" : "call";
  if (shown == LongTitleShown::DetailsPane || shown == LongTitleShown::Editor ||
      shown == LongTitleShown::EditorBanner)
    app.selected_task = id;
  const bool editor = shown == LongTitleShown::Editor || shown == LongTitleShown::EditorBanner;
  if (editor) open_task_editor(app, *app.model.find_task(id));
  // A base behind the plan's (which has none without an owner) shows the banner.
  if (shown == LongTitleShown::EditorBanner) app.editor_base = Marker{};
  frames.frames(3, [&](GuiContext& context) { app_update(app, context); });
  if (shown == LongTitleShown::EditorBanner) open_section(frames, app, "Current version");
  for (auto _ : state) frame(frames, app);
  state.counters["title_mb"] = static_cast<double>(app.model.find_task(id)->title.size()) / (1024.0 * 1024.0);
  state.counters["heap_mb"] = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

const char* size_name(PlanSize size) { return size == PlanSize::Held10k ? "held10k" : "plain100k"; }

void register_benchmarks() {
  for (const PlanSize size : {PlanSize::Held10k, PlanSize::Plain100k}) {
    const std::string plan = size_name(size);
    benchmark::RegisterBenchmark(("BM_StartToPlanDrawn/" + plan).c_str(),
                                 [size](benchmark::State& state) { start_to_plan_drawn(state, size); })
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    for (const ViewKind view : {ViewKind::Today, ViewKind::Inbox})
      benchmark::RegisterBenchmark(
          ("BM_FrameAfterOutsideChange/" + plan + "/" + view_diagnostic(view)).c_str(),
          [size, view](benchmark::State& state) { frame_after_outside_change(state, size, view); })
          ->Unit(benchmark::kMillisecond);
    for (int kind = 0; kind <= static_cast<int>(ViewKind::Settings); ++kind) {
      const View view = view_of(static_cast<ViewKind>(kind));
      benchmark::RegisterBenchmark(("BM_ViewFirstFrame/" + plan + "/" + view_diagnostic(view)).c_str(),
                                   [size, view](benchmark::State& state) { view_first_frame(state, size, view); })
          ->Iterations(3)
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("BM_SearchTyped/" + plan).c_str(), [size](benchmark::State& state) {
      search_typed(state, size);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_MemoryAfterSession/" + plan).c_str(),
                                 [size](benchmark::State& state) { memory_after_session(state, size); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_LongChecklistFrame/details", [](benchmark::State& state) {
    long_checklist_frame(state, ChecklistShown::DetailsPane);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_LongChecklistFrame/editor", [](benchmark::State& state) {
    long_checklist_frame(state, ChecklistShown::Editor);
  })->Unit(benchmark::kMillisecond);
  for (const auto& [shown, shown_name] :
       {std::pair{LongTitleShown::Inbox, "inbox"}, std::pair{LongTitleShown::DetailsPane, "details"},
        std::pair{LongTitleShown::Editor, "editor"}, std::pair{LongTitleShown::Today, "today"},
        std::pair{LongTitleShown::Calendar, "calendar"}, std::pair{LongTitleShown::Board, "board"},
        std::pair{LongTitleShown::Planner, "planner"}, std::pair{LongTitleShown::Search, "search"},
        std::pair{LongTitleShown::Project, "project"}, std::pair{LongTitleShown::EditorBanner, "editor_banner"}})
    for (const auto& [length, length_name] :
         {std::pair{TitleLength::Short, "short"}, std::pair{TitleLength::Long20MB, "20mb"},
          std::pair{TitleLength::Description20MB, "description20mb"}})
      benchmark::RegisterBenchmark((std::string("BM_LongTitleFrame/") + shown_name + "/" + length_name).c_str(),
                                   [shown, length](benchmark::State& state) { long_title_frame(state, shown, length); })
          ->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace planner::workspace

int main(int argc, char** argv) {
  // The program's heaps, as the window sets them up.
  planner::workspace::set_up_desktop_heaps(argv);
  benchmark::Initialize(&argc, argv);
  planner::workspace::register_benchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
