/*
 * Builds the plain-text answers for tasks, task lists, day plans and command results as strings
 * and prints nothing itself. query_result_text picks a form by the type the result holds, and
 * command_result_text puts the effect in front of a task block. Ids, titles and descriptions pass
 * through printable before they join the output. Functions that take out append to it, so the
 * order of calls is the order of lines.
 */
#include "cli/output/text_forms.h"

#include <cstdio>
#include <string_view>

namespace planner::cli {
namespace {

std::string hour_minute(const TimeOfDay& time) {
  // Eight bytes hold the five characters of "09:05" and the terminator. The remainder keeps the
  // hour to two digits, and snprintf cuts off a longer text instead of running past the buffer.
  char text[8];
  std::snprintf(text, sizeof text, "%02u:%02u", time.hour() % 100, time.minute());
  return text;
}

// Text from the plan as the terminal may see it: control characters (C0, DEL, C1), which
// could fake lines or move the cursor, are shown escaped ("\n", "\u{1b}"), never sent. A
// block of text (a description) keeps its line breaks and tabs.
std::string printable(std::string_view text, bool block = false) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // U+0080 to U+009F take two bytes in UTF-8, 0xC2 and then 0x80 to 0x9F, so the lead byte alone
    // does not decide: C2 A9 is kept, C2 85 is escaped. The length test stands before the reads of
    // the next byte.
    const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if ((c >= 0x20 && c != 0x7F && !c1) || (block && (c == '\n' || c == '\t'))) {
      out.push_back(text[i]);
      continue;
    }
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      const unsigned code = c1 ? static_cast<unsigned char>(text[++i]) : c;
      char escaped[16];
      std::snprintf(escaped, sizeof escaped, "\\u{%x}", code);
      out += escaped;
    }
  }
  return out;
}

void append_title_line(std::string& out, const TaskInfo& task) {
  out += "#" + printable(task.id) + " " + printable(task.title) + "\n";
}

void append_task_lines(std::string& out, const std::vector<TaskInfo>& tasks) {
  if (tasks.empty()) out += "(none)\n";
  for (const TaskInfo& task : tasks) append_title_line(out, task);
}

}  // namespace

const char* task_status_word(const TaskInfo& task) {
  // The order matters when several flags are set: a task both completed and archived reads
  // "archived".
  if (task.trashed) return "trashed";
  if (task.archived) return "archived";
  if (task.completed) return "completed";
  if (task.deferred) return "deferred";
  return "open";
}

const char* effect_label(CommandEffect effect) {
  switch (effect) {
    case CommandEffect::Created:
      return "Created";
    case CommandEffect::Scheduled:
      return "Scheduled";
    case CommandEffect::Completed:
      return "Completed";
    case CommandEffect::OccurrenceCompleted:
      return "Occurrence completed";
  }
  // The switch has no default, so a compiler can warn about an enumerator without a label. A value
  // that matches no case gets an empty one.
  return "";
}

std::string format_interval(const ScheduleInterval& interval) {
  std::string out = hour_minute(interval.start.time) + "\u2013";
  // An interval from 23:30 on 1 June 2025 to 00:15 the next day gives "23:30–2025-06-02 00:15".
  if (interval.end.date != interval.start.date) out += interval.end.date.to_string() + " ";
  return out + hour_minute(interval.end.time);
}

void append_task_text(std::string& out, const TaskInfo& task) {
  append_title_line(out, task);
  out += "Status: ";
  out += task_status_word(task);
  out += "\n";
  if (!task.description.empty()) out += printable(task.description, true) + "\n";
  if (task.start) out += "Start: " + task.start->to_string() + "\n";
  if (task.time) out += "Time: " + task.time->to_string() + "\n";
  if (task.due) out += "Due: " + task.due->to_string() + "\n";
  // The test is for presence, not for the number, so an estimate of 0 that is set prints "0 min".
  if (task.estimate_minutes) out += "Estimate: " + std::to_string(*task.estimate_minutes) + " min\n";
}

std::string day_plan_text(const DayPlan& plan) {
  std::string out = plan.date.to_string() + "  " + hour_minute(plan.work_start) + "\u2013" +
                    hour_minute(plan.work_end) + "  (" + std::to_string(plan.busy_minutes) + " min busy, " +
                    std::to_string(plan.free_minutes) + " min free, " + std::to_string(plan.overload_minutes) +
                    " min overload)\n";
  out += "Schedule:\n";
  // Blocks come first and markers after them, each in the plan's own order and not merged by time,
  // so a 09:00 marker can stand below a 14:00 block.
  for (const DayBlock& block : plan.blocks)
    out += format_interval(block.interval) + "  #" + printable(block.task.id) + " " + printable(block.task.title) +
           " (" + (block.fixed ? "fixed" : "flexible") + (block.overlaps ? ", overlap" : "") + ")\n";
  for (const DayMarker& marker : plan.markers)
    out += hour_minute(marker.at) + "  #" + printable(marker.task.id) + " " + printable(marker.task.title) + "\n";
  // One "(none)" serves both loops, so it appears only when neither added a line.
  if (plan.blocks.empty() && plan.markers.empty()) out += "(none)\n";
  out += "Free intervals:\n";
  for (const ScheduleInterval& interval : plan.free) out += format_interval(interval) + "\n";
  if (plan.free.empty()) out += "(none)\n";
  out += "Without estimates:\n";
  append_task_lines(out, plan.unestimated);
  out += "Unplaced:\n";
  append_task_lines(out, plan.unplaced);
  out += "Overdue:\n";
  append_task_lines(out, plan.overdue);
  return out;
}

std::string query_result_text(const QueryResult& result) {
  std::string out;
  std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, TaskInfo>)
          append_task_text(out, value);
        else if constexpr (std::is_same_v<T, DayPlan>)
          out = day_plan_text(value);
        else
          append_task_lines(out, value);
      },
      result.value);
  return out;
}

std::string command_result_text(const CommandResult& result) {
  std::string out = std::string(effect_label(result.effect)) + ": ";
  append_task_text(out, result.task);
  return out;
}

}  // namespace planner::cli
