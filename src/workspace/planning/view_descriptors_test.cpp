/*
 * Checks the view table from two sides. One test compares each yes-or-no column with a
 * hand-written list of the views that have the property; the other walks the kinds and checks
 * rules that tie columns together, then a few single cells. Both go through view_descriptor, so
 * the lookup is tested along with the table.
 */
#include "workspace/planning/view_descriptors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace planner::workspace {
namespace {

// Counts from 0 up to kViewKindCount, so a kind added before Settings joins both tests without a
// change here.
std::vector<ViewKind> all_kinds() {
  std::vector<ViewKind> kinds;
  for (std::size_t i = 0; i < kViewKindCount; ++i) kinds.push_back(static_cast<ViewKind>(i));
  return kinds;
}

// The views with each property, written out by name so that a column shifted in the wide
// table shows here.
TEST(ViewDescriptorsTest, EachPropertyBelongsToItsViews) {
  using K = ViewKind;
  struct Property {
    const char* name;
    // A pointer to a bool member lets one loop read a different column for each property.
    bool ViewDescriptor::*field;
    std::vector<ViewKind> views;
  };
  const std::vector<Property> properties = {
      {"full width",
       &ViewDescriptor::full_width,
       {K::Planner, K::Calendar, K::Board, K::Timeline, K::Habits, K::Settings}},
      {"quick-add strip",
       &ViewDescriptor::quick_add_strip,
       {K::Inbox, K::Today, K::Upcoming, K::Someday, K::Project, K::Tag, K::Board, K::Matrix, K::Timeline}},
      {"task rows",
       &ViewDescriptor::lists_task_rows,
       {K::Planner, K::Inbox, K::Today, K::Upcoming, K::Someday, K::Project, K::Tag, K::Search, K::Matrix, K::Archive,
        K::Trash}},
      {"task list body",
       &ViewDescriptor::task_list_body,
       {K::Inbox, K::Today, K::Someday, K::Project, K::Tag, K::Search, K::Archive, K::Trash}},
      {"adds tasks",
       &ViewDescriptor::adds_tasks,
       {K::Planner, K::Inbox, K::Today, K::Upcoming, K::Someday, K::Project, K::Tag, K::Calendar, K::Board, K::Matrix,
        K::Timeline}},
  };
  for (const Property& property : properties) {
    for (const ViewKind kind : all_kinds()) {
      // Compared in both directions: a view that is listed but lacks the property fails, and so
      // does one that has it but is not listed. A new view with a property must therefore be added
      // to that property's list.
      const bool listed = std::find(property.views.begin(), property.views.end(), kind) != property.views.end();
      EXPECT_EQ(view_descriptor(kind).*property.field, listed)
          << property.name << " of " << view_descriptor(kind).variant;
    }
  }
}

TEST(ViewDescriptorsTest, EveryKindHasItsOwnEntry) {
  for (const ViewKind kind : all_kinds()) {
    const ViewDescriptor& view = view_descriptor(kind);
    EXPECT_EQ(view.kind, kind);
    // A task list is made of task rows.
    EXPECT_TRUE(!view.task_list_body || view.lists_task_rows) << view.variant;
    // Only a tag takes its title from its payload.
    EXPECT_EQ(std::string(view.english).empty(), kind == ViewKind::Tag) << view.variant;
  }
  // The view kind, its title and its feature use different words here, so these cells are easy to
  // mix up.
  EXPECT_EQ(view_descriptor(ViewKind::Timer).english, std::string("Focus"));
  EXPECT_EQ(view_descriptor(ViewKind::Timer).feature, AppFeature::FocusTimer);
  EXPECT_EQ(view_descriptor(ViewKind::Project).icon, Icon::Inbox);
  EXPECT_EQ(view_descriptor(ViewKind::Calendar).new_task_date, NewTaskDate::CalendarAnchor);
  EXPECT_EQ(view_descriptor(ViewKind::Someday).new_task_mark, NewTaskMark::Someday);
}

}  // namespace
}  // namespace planner::workspace
