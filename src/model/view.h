#pragma once
// The view a task list is drawn for: which of the program's pages asks for tasks.

#include <cstdint>
#include <string>

#include "base/check.h"
#include "base/text.h"
#include "model/record_id.h"

namespace planner {

enum class ViewKind : std::uint8_t {
  Planner,
  Inbox,
  Today,
  Upcoming,
  Someday,
  Project,
  Tag,
  Search,
  Calendar,
  Board,
  Matrix,
  Timeline,
  Habits,
  Timer,
  Archive,
  Trash,
  Settings,
};

// A view kind with its payload: a project identifier for Project, a tag text for Tag,
// nothing for the others. A Tag view keeps its text as written (its title, and the tag a
// task made in it gets) and holds the tasks with a tag of the same lowercase form, so that
// "Books", "books" and "BOOKS" name views of the same tasks.
class View {
 public:
  // A view without payload; Project and Tag need project_view / tag_view (asserted).
  View(ViewKind kind) : kind_(kind) {
    PLANNER_CHECK(kind != ViewKind::Project && kind != ViewKind::Tag, "view kind needs a payload");
  }
  static View project_view(RecordId project) { return View(ViewKind::Project, project, {}); }
  static View tag_view(std::string tag) {
    std::string lowered = to_unicode_lower(tag);
    return View(ViewKind::Tag, 0, std::move(tag), std::move(lowered));
  }

  ViewKind kind() const { return kind_; }
  // The project of a Project view (0 for other kinds).
  RecordId project() const { return project_; }
  // The tag text of a Tag view as written (empty for other kinds).
  const std::string& tag() const { return tag_; }
  // The lowercase form of tag(), which a task's tags are compared with.
  const std::string& tag_key() const { return tag_key_; }

  bool operator==(const View&) const = default;

 private:
  View(ViewKind kind, RecordId project, std::string tag, std::string tag_key = {})
      : kind_(kind), project_(project), tag_(std::move(tag)), tag_key_(std::move(tag_key)) {}

  ViewKind kind_;
  RecordId project_ = 0;
  std::string tag_;
  std::string tag_key_;
};

}  // namespace planner
