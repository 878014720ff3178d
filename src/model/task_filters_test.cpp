#include "model/task_filters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/text.h"

namespace planner {
namespace {

const Date kToday = Date::ymd(2024, 5, 10);

// A view kind has to be listed here to be tried at all; one left out would go unchecked in every
// row.
const std::vector<ViewKind> kAllKinds = {
    ViewKind::Planner, ViewKind::Inbox,  ViewKind::Today,    ViewKind::Upcoming, ViewKind::Someday,  ViewKind::Project,
    ViewKind::Tag,     ViewKind::Search, ViewKind::Calendar, ViewKind::Board,    ViewKind::Matrix,   ViewKind::Timeline,
    ViewKind::Habits,  ViewKind::Timer,  ViewKind::Archive,  ViewKind::Trash,    ViewKind::Settings,
};

// The views of the matrix: Project is project 5's view, Tag the view of tag "work".
View view_of(ViewKind kind) {
  // Project and Tag views need a parameter, so they cannot be built from the kind alone.
  if (kind == ViewKind::Project) return View::project_view(5);
  if (kind == ViewKind::Tag) return View::tag_view("work");
  return View(kind);
}

// An open task in project 5, tagged "Work", starting today.
Task project_task() {
  Task task;
  task.id = 1;
  task.title = "Write report";
  task.project = 5;
  task.tags = {"Work"};
  task.start = kToday;
  return task;
}

// An open task with no project, no start and no tags.
Task loose_task() {
  Task task;
  task.id = 2;
  task.title = "Buy milk";
  return task;
}

// The set is complete: a view that is not named in it is expected to reject the task.
struct Row {
  const char* state;
  Task task;
  std::set<ViewKind> views;
};

std::vector<Row> matrix() {
  using K = ViewKind;
  std::vector<Row> rows;
  // Views of an open task in project 5 that starts today. Inbox is missing because the task has a
  // project, and Upcoming because the start must lie after today.
  const std::set<K> open_views = {K::Planner,  K::Today, K::Project, K::Tag,     K::Search,
                                  K::Calendar, K::Board, K::Matrix,  K::Timeline};
  rows.push_back({"open, starting today", project_task(), open_views});

  Task archived = project_task();
  archived.archived = kToday;
  rows.push_back({"archived", archived, {K::Search, K::Archive}});

  Task trashed = project_task();
  trashed.trashed = kToday;
  rows.push_back({"trashed", trashed, {K::Trash}});

  // Trash wins over Archive: once trashed, an archived task shows neither in Archive nor in
  // Search.
  Task archived_and_trashed = archived;
  archived_and_trashed.trashed = kToday;
  rows.push_back({"archived and trashed", archived_and_trashed, {K::Trash}});

  // The template keeps its start of today, yet the dated views reject it; only its project and
  // Search hold it.
  Task template_task = project_task();
  template_task.repeat_template = true;
  template_task.repeat = Repeat::Daily;
  rows.push_back({"template of project 5", template_task, {K::Project, K::Search}});

  Task other_template = template_task;
  other_template.project = 6;
  rows.push_back({"template of another project", other_template, {K::Search}});

  // Without a project the template has no ordinary view at all, not even the Inbox, and only
  // Search finds it.
  Task loose_template = template_task;
  loose_template.project.reset();
  loose_template.start.reset();
  rows.push_back({"template without project", loose_template, {K::Search}});

  // The archived check comes before the template check, so archiving also takes the template out
  // of its project's view.
  Task archived_template = template_task;
  archived_template.archived = kToday;
  rows.push_back({"archived template", archived_template, {K::Search, K::Archive}});

  Task trashed_template = template_task;
  trashed_template.trashed = kToday;
  rows.push_back({"trashed template", trashed_template, {K::Trash}});

  // Deferring removes the task from the dated views, Board, Timeline and Matrix, but not from its
  // project, its tag or Search.
  Task deferred = project_task();
  deferred.deferred = true;
  rows.push_back({"deferred", deferred, {K::Someday, K::Project, K::Tag, K::Search}});

  Task completed = project_task();
  completed.completed = true;
  completed.completed_on = kToday;
  // Completion costs the task just the Matrix; it still shows in Today, Planner and the rest.
  std::set<K> completed_views = open_views;
  completed_views.erase(K::Matrix);
  rows.push_back({"completed", completed, completed_views});

  // A due date alone is enough for the Calendar, while Planner and Today look at the start and so
  // leave the task out.
  Task due_only = loose_task();
  due_only.due = kToday;
  rows.push_back({"due only", due_only, {K::Inbox, K::Search, K::Calendar, K::Board, K::Matrix, K::Timeline}});

  rows.push_back({"loose", loose_task(), {K::Inbox, K::Search, K::Board, K::Matrix, K::Timeline}});

  Task loose_completed = loose_task();
  loose_completed.completed = true;
  rows.push_back({"loose and completed", loose_completed, {K::Inbox, K::Search, K::Board, K::Timeline}});

  // Differs from the loose task only by its repeat, which is what keeps it out of the Inbox.
  Task loose_repeating = loose_task();
  loose_repeating.repeat = Repeat::Daily;
  rows.push_back({"loose and repeating", loose_repeating, {K::Search, K::Board, K::Matrix, K::Timeline}});

  Task loose_deferred = loose_task();
  loose_deferred.deferred = true;
  rows.push_back({"loose and deferred", loose_deferred, {K::Someday, K::Search}});

  // Today and Upcoming split at the current date, so moving the start one day ahead swaps one for
  // the other.
  Task tomorrow = project_task();
  tomorrow.start = kToday.succ();
  std::set<K> tomorrow_views = open_views;
  tomorrow_views.erase(K::Today);
  tomorrow_views.insert(K::Upcoming);
  rows.push_back({"starting tomorrow", tomorrow, tomorrow_views});

  // A start in the past leaves the set as it is for today, because Today takes any start up to and
  // including the current date.
  Task yesterday = project_task();
  yesterday.start = kToday.pred();
  rows.push_back({"starting yesterday", yesterday, open_views});

  // Changing both project and tag removes just those two views, which shows that the other views
  // ignore them.
  Task other_project = project_task();
  other_project.project = 6;
  other_project.tags = {"home"};
  std::set<K> other_views = open_views;
  other_views.erase(K::Project);
  other_views.erase(K::Tag);
  rows.push_back({"another project and tag", other_project, other_views});
  return rows;
}

TEST(TaskMatchesViewTest, StateByViewMatrix) {
  for (const Row& row : matrix()) {
    for (ViewKind kind : kAllKinds) {
      const bool expected = row.views.count(kind) > 0;
      EXPECT_EQ(task_matches_view(row.task, view_of(kind), kToday), expected)
          << row.state << " in view " << static_cast<int>(kind);
    }
  }
}

// A tag view holds the tasks one of whose tags has the lowercase form of the view's text,
// however either is cased.
TEST(TaskMatchesViewTest, TagViewComparesLowercaseForms) {
  struct Case {
    const char* task_tag;
    const char* view_text;
    bool matches;
  };
  // Equality is on whole lowercase forms, so a prefix such as "Book" and a trailing space both
  // fail. The capital sigma ending "ΟΔΟΣ" lowers to the final form, which is why it equals "οδος".
  const Case cases[] = {
      {"Books", "Books", true},
      {"Books", "books", true},
      {"Books", "BOOKS", true},
      {"books", "Books", true},
      {"BOOKS", "bOoKs", true},
      {"home", "home", true},
      {"home", "Home", true},
      {"Дом", "Дом", true},
      {"Дом", "дом", true},
      {"дом", "ДОМ", true},
      {"ΟΔΟΣ", "οδος", true},
      {"ΟΔΟΣ", "ΟΔΟΣ", true},
      // "İ" lowers to "i" and a combining dot, so the dotless form is another tag.
      {"İzmir", "i̇zmir", true},
      {"İzmir", "İZMIR", true},
      {"İzmir", "izmir", false},
      {"ΟΔΟΣ", "οδ", false},
      {"Books", "Book", false},
      {"Books", "Books ", false},
      {"home", "house", false},
      {"Дом", "Дома", false},
  };
  for (const Case& c : cases) {
    Task task = loose_task();
    // The tag under test comes second, so a check that looked at the first tag alone would fail.
    task.tags = {"other", c.task_tag};
    EXPECT_EQ(task_matches_view(task, View::tag_view(c.view_text), kToday), c.matches)
        << c.task_tag << " in the view of " << c.view_text;
  }
}

// A tag view carries two forms: the text as written, which tells views apart, and the lowercase
// key, which selects tasks. "Books" and "books" are therefore different views that hold the same
// tasks.
TEST(TaskMatchesViewTest, TagViewKeepsItsTextAsWritten) {
  const View books = View::tag_view("Books");
  EXPECT_EQ(books.tag(), "Books");
  EXPECT_EQ(books.tag_key(), "books");
  // Views are told apart by their texts byte for byte.
  EXPECT_NE(books, View::tag_view("books"));
  EXPECT_EQ(books, View::tag_view("Books"));
}

// Lowers the user's text as task_matches_search requires; tests that call that function directly
// pass text that is already lowercase, or leave it unlowered on purpose.
bool finds(const Task& task, const std::string& user_text) {
  return task_matches_search(task, to_unicode_lower(user_text));
}

TEST(TaskMatchesSearchTest, FullUnicodeLowercasing) {
  Task greek = loose_task();
  greek.title = "ΟΔΟΣ ΠΡΟΣ ΤΟ ΣΠΙΤΙ";
  EXPECT_TRUE(finds(greek, "ΟΔΟΣ"));
  EXPECT_TRUE(finds(greek, "οδος σπιτι"));
  EXPECT_TRUE(finds(greek, "Προς"));
  // The title's final sigma lowers to ς, so a medial σ in its place is not found.
  EXPECT_FALSE(task_matches_search(greek, "οδοσ"));

  Task turkish = loose_task();
  turkish.title = "İstanbul trip";
  EXPECT_TRUE(finds(turkish, "İSTANBUL"));
  EXPECT_TRUE(finds(turkish, "stanbul"));
  // İ lowers to i followed by a combining dot above: a plain "istanbul" is a different text.
  EXPECT_FALSE(finds(turkish, "istanbul"));

  Task tagged = loose_task();
  tagged.tags = {"URGENT"};
  EXPECT_TRUE(finds(tagged, "urgent"));
  EXPECT_TRUE(finds(tagged, "Urgent"));
  // Unlowered text never matches the lowercase fields.
  EXPECT_FALSE(task_matches_search(tagged, "URGENT"));
}

TEST(TaskMatchesSearchTest, EveryWordInSomeFieldNeverAcrossFields) {
  Task task = loose_task();
  task.title = "Plan the GARDEN";
  task.description = "seeds";
  task.tags = {"home"};
  // One item is done and one is not; the expectations below find words in both, so the done state
  // plays no part.
  task.checklist = {{"Buy compost", false}, {"Water", true}};

  EXPECT_TRUE(task_matches_search(task, "garden compost"));
  EXPECT_TRUE(task_matches_search(task, "compost garden"));
  EXPECT_TRUE(task_matches_search(task, "seeds home water"));
  // The missing word is tried last and then first, so neither an early success nor an early exit
  // can hide it.
  EXPECT_FALSE(task_matches_search(task, "garden lawn"));
  EXPECT_FALSE(task_matches_search(task, "lawn garden"));
  // "garden" ends the title and "seeds" starts the description: no word spans them.
  EXPECT_FALSE(task_matches_search(task, "gardenseeds"));
  // "denseeds" would match only if the title's "garden" and the description's "seeds" were joined;
  // "homebuy" does the same for a tag and the checklist title after it.
  EXPECT_FALSE(task_matches_search(task, "denseeds"));
  EXPECT_FALSE(task_matches_search(task, "homebuy"));

  Task other = loose_task();
  other.title = "Garden party";
  // The title supplies "garden", but one found word is not enough when "compost" appears nowhere.
  EXPECT_FALSE(task_matches_search(other, "garden compost"));
}

TEST(TaskMatchesSearchTest, TextWithoutWordsMatchesEverything) {
  // This task has no text in any field, so a match can come only from the word list being empty.
  Task empty;
  for (const char* text : {"", "   ", "\t\n", "\u3000\u00a0 \u2028"}) {
    EXPECT_TRUE(task_matches_search(empty, text)) << text;
    EXPECT_TRUE(task_matches_search(loose_task(), text)) << text;
  }
  // Unicode white space separates words as ASCII space does.
  Task task = loose_task();
  task.title = "alpha beta";
  EXPECT_TRUE(task_matches_search(task, "\u3000alpha\u00a0\u00a0beta\u2003"));
}

}  // namespace
}  // namespace planner
