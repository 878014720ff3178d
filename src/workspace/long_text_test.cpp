// Text of any length in every view. Titles, descriptions and names come from files and
// synchronisation without a length limit; a task whose title and description run to
// megabytes is drawn in each view, its row hovered (the tooltip), edited, shown as the
// stored version and found by the planner's task search. The headless frames draw through
// the toolkit as the window does, and the toolkit stops the process when one draw list
// holds more vertices than 16-bit indices reach.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "base/text_cut.h"
#include "platform/local_time.h"
#include "profile/profile_directory.h"
#include "profile/profile_identity.h"
#include "profile/profile_loading.h"
#include "tests/support/temporary_directory.h"
#include "workspace/testing/headless_window.h"

namespace planner::workspace {
namespace {

constexpr std::size_t kHuge = 5 * 1024 * 1024;

// Words of two to eleven letters, Cyrillic among them, up to `size` bytes.
std::string long_words(std::size_t size) {
  std::string text;
  text.reserve(size + 32);
  for (std::size_t word = 0; text.size() < size; ++word) {
    if (!text.empty()) text += ' ';
    const std::size_t letters = 2 + word % 10;
    for (std::size_t i = 0; i < letters; ++i) text += word % 3 == 0 ? "ж" : "w";
  }
  return text;
}

// Many short lines.
std::string long_lines(std::size_t size) {
  std::string text;
  text.reserve(size + 32);
  while (text.size() < size) text += "line of text\n";
  return text;
}

class LongText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = new planner::testing::TemporaryDirectory();
    Plan plan;
    plan.language = Language::English;
    const Date today = local_today();
    const RecordId project = *plan.add_project(long_words(kHuge / 5));
    auto add = [&](std::string title, std::string description, std::optional<Date> start) -> Task& {
      const RecordId id = *plan.add_task(std::move(title), project, start, false);
      Task& task = *plan.find_task(id);
      task.description = std::move(description);
      task.tags = {long_words(kHuge / 5)};
      return task;
    };
    Task& words = add(long_words(kHuge), long_words(kHuge), today);
    words_ = std::to_string(words.id);
    words.time = TimeOfDay::hms(10, 0);
    words.estimate_minutes = 60;
    words.priority = Priority::High;
    words.due = today;
    Task& letters = add(std::string(kHuge, 'x'), std::string(kHuge, 'y'), today);
    letters_ = std::to_string(letters.id);
    letters.estimate_minutes = 30;
    Task& lines = add(long_lines(kHuge / 5), long_lines(kHuge / 5), today);
    lines.deferred = true;
    lines_ = std::to_string(lines.id);
    add(long_words(kHuge / 5), "", std::nullopt).trashed = today;
    add(long_words(kHuge / 5), "", std::nullopt).archived = today;
    add(std::string(kHuge / 5, 'z'), "", std::nullopt);
    (void)plan.add_habit(long_words(kHuge / 5));

    const std::string profile = data_->file("Ferrowin");
    ASSERT_TRUE(create_profile_directory(profile).ok());
    auto directory = profile_directory_identity(profile);
    ASSERT_TRUE(directory.ok());
    ASSERT_TRUE(write_plan_durably(*directory, "workspace.json", plan).ok());
  }
  static void TearDownTestSuite() {
    delete data_;
    data_ = nullptr;
  }

  // Screenshot mode's start on the profile with the variables, the state changed, and a
  // few frames; then every widget labelled with a long text is hovered in turn.
  static void draw_and_hover(const std::map<std::string, std::string>& variables,
                             const std::function<void(WorkspaceApp&)>& change = {}) {
    const auto started = std::chrono::steady_clock::now();
    testing::HeadlessWindow window(data_->path().string(), variables, change);
    const auto drawn = std::chrono::steady_clock::now();
    int hovered = 0;
    for (const AccessEntry& widget : window.app().ui.accessibility.entries()) {
      // A label holds the start of a long text: what a widget shows of it, not a copy of all.
      EXPECT_LE(widget.label.size(), 4 * kAccessLabelCodePoints + kCutMark.size());
      if (widget.label.size() < kAccessLabelCodePoints || !widget.label.ends_with(kCutMark) || hovered >= 4) continue;
      window.move_to(widget.rect.center());
      ++hovered;
    }
    const auto done = std::chrono::steady_clock::now();
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    std::printf("%s: %lld ms to start and draw, %d hovered in %lld ms\n", ::testing::PrintToString(variables).c_str(),
                static_cast<long long>(duration_cast<milliseconds>(drawn - started).count()), hovered,
                static_cast<long long>(duration_cast<milliseconds>(done - drawn).count()));
  }

  static planner::testing::TemporaryDirectory* data_;
  // The numbers of the task of long words, of one long word, and of many lines.
  static std::string words_;
  static std::string letters_;
  static std::string lines_;
};

planner::testing::TemporaryDirectory* LongText::data_ = nullptr;
std::string LongText::words_;
std::string LongText::letters_;
std::string LongText::lines_;

TEST_F(LongText, EveryViewDrawsItAndItsHoveredRows) {
  for (const char* view : {"today", "planner", "inbox", "upcoming", "someday", "search", "calendar", "board", "matrix",
                           "timeline", "habits", "timer", "archive", "trash", "settings", "project", "tag"}) {
    SCOPED_TRACE(view);
    draw_and_hover({{"FERROWIN_VIEW", view}, {"FERROWIN_INSPECT", words_}}, [](WorkspaceApp& app) {
      app.search_text = "w";
      app.calendar.mode = CalendarMode::Month;
    });
  }
}

TEST_F(LongText, TheCalendarsWeekAndDayDrawIt) {
  for (const CalendarMode mode : {CalendarMode::Week, CalendarMode::Day}) {
    draw_and_hover({{"FERROWIN_VIEW", "calendar"}}, [mode](WorkspaceApp& app) { app.calendar.mode = mode; });
  }
}

TEST_F(LongText, TheEditorEditsItAndShowsTheStoredVersion) {
  for (const std::string& task : {words_, letters_, lines_}) {
    SCOPED_TRACE(task);
    draw_and_hover({{"FERROWIN_EDIT", task}, {"FERROWIN_INSPECT", task}});
  }
  // The plan changed under the open editor: the stored version is shown beside the draft.
  testing::HeadlessWindow window(data_->path().string(), {{"FERROWIN_EDIT", words_}},
                                 [](WorkspaceApp& app) { app.editor_base = Marker{}; });
  const auto current = window.centre("Current version");
  ASSERT_TRUE(current.has_value());
  window.click(*current);
  window.move_to(*current);
  // The stored version is written once for the copy it shows, not in each frame.
  window.settle();
  window.settle();
  EXPECT_EQ(window.app().ui.task_json.written(), 1u);
}

TEST_F(LongText, ThePlannersTaskSearchFindsIt) {
  draw_and_hover({{"FERROWIN_VIEW", "planner"}}, [](WorkspaceApp& app) {
    app.planner.task_search = TaskSearch{"w", app.today, false};
  });
}

}  // namespace
}  // namespace planner::workspace
