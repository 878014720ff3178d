// Writing and reading a 10,000-task workspace document (about 10 MB pretty) with this
// engine's typed codecs, and the same bytes with nlohmann-json as the baseline.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "codecs/json/document.h"
#include "codecs/json/enum_form.h"
#include "codecs/json/record.h"
#include "codecs/json/value.h"

namespace bench {

using namespace planner;
using namespace planner::json;

enum class Repeat { Never, Daily, Weekly, Monthly, Yearly, AfterCompletion };
enum class Priority { High, Normal, Low };

struct ChecklistItem {
  std::string title;
  bool done = false;
};

struct Rule {
  std::uint32_t interval = 1;
  std::array<bool, 7> weekdays{};
};

// The shape of a planner task: 27 fields of every kind a task has.
struct Task {
  std::uint64_t id = 0;
  std::string title;
  std::string description;
  std::optional<std::uint64_t> project;
  std::vector<std::string> tags;
  std::vector<ChecklistItem> checklist;
  std::optional<Date> start;
  std::optional<Date> due;
  std::optional<TimeOfDay> time;
  std::optional<std::uint32_t> estimate_minutes;
  std::optional<DateTime> reminder;
  Repeat repeat = Repeat::Never;
  std::optional<Rule> repeat_rule;
  std::optional<std::uint64_t> series_id;
  std::optional<Date> series_date;
  bool repeat_template = false;
  Priority priority = Priority::Normal;
  bool event = false;
  bool pinned = false;
  std::optional<std::uint64_t> board_column;
  bool completed = false;
  std::optional<DateTime> completed_at;
  bool archived = false;
  bool trashed = false;
  std::optional<DateTime> trashed_at;
  std::uint32_t focus_sessions = 0;
  std::vector<Date> history;
};

struct Workspace {
  std::uint32_t version = 1;
  std::uint64_t next_id = 1;
  std::vector<Task> tasks;
  std::map<Date, std::vector<std::uint64_t>> day_order;
};

}  // namespace bench

namespace planner::json {

template <>
struct EnumNames<bench::Repeat> {
  static constexpr std::string_view names[] = {"Never", "Daily", "Weekly", "Monthly", "Yearly", "AfterCompletion"};
};
template <>
struct EnumNames<bench::Priority> {
  static constexpr std::string_view names[] = {"High", "Normal", "Low"};
};

template <>
struct Codec<bench::ChecklistItem> {
  static constexpr Field kFields[] = {{"title"}, {"done"}};
  static constexpr RecordForm kForm{"struct ChecklistItem", kFields};
  static void write(Writer& w, const bench::ChecklistItem& v) {
    w.begin_object();
    write_field(w, "title", v.title);
    write_field(w, "done", v.done);
    w.end_object();
  }
  static ReadStatus read(Reader& r, bench::ChecklistItem& v) { return read_record_fields(r, kForm, v.title, v.done); }
};

template <>
struct Codec<bench::Rule> {
  static constexpr Field kFields[] = {{"interval"}, {"weekdays"}};
  static constexpr RecordForm kForm{"struct RepeatRule", kFields};
  static void write(Writer& w, const bench::Rule& v) {
    w.begin_object();
    write_field(w, "interval", v.interval);
    write_field(w, "weekdays", v.weekdays);
    w.end_object();
  }
  static ReadStatus read(Reader& r, bench::Rule& v) { return read_record_fields(r, kForm, v.interval, v.weekdays); }
};

template <>
struct Codec<bench::Task> {
  static constexpr Need kOpt = Need::optional;
  static constexpr Field kFields[] = {{"id"},
                                      {"title"},
                                      {"description", kOpt},
                                      {"project", kOpt},
                                      {"tags", kOpt},
                                      {"checklist", kOpt},
                                      {"start", kOpt},
                                      {"due", kOpt},
                                      {"time", kOpt},
                                      {"estimate_minutes", kOpt},
                                      {"reminder", kOpt},
                                      {"repeat", kOpt},
                                      {"repeat_rule", kOpt},
                                      {"series_id", kOpt},
                                      {"series_date", kOpt},
                                      {"repeat_template", kOpt},
                                      {"priority", kOpt},
                                      {"event", kOpt},
                                      {"pinned", kOpt},
                                      {"board_column", kOpt},
                                      {"completed", kOpt},
                                      {"completed_at", kOpt},
                                      {"archived", kOpt},
                                      {"trashed", kOpt},
                                      {"trashed_at", kOpt},
                                      {"focus_sessions", kOpt},
                                      {"history", kOpt}};
  static constexpr RecordForm kForm{"struct Task", kFields};
  static void write(Writer& w, const bench::Task& t) {
    w.begin_object();
    write_field(w, "id", t.id);
    write_field(w, "title", t.title);
    write_field(w, "description", t.description);
    write_field(w, "project", t.project);
    write_field(w, "tags", t.tags);
    write_field(w, "checklist", t.checklist);
    write_field(w, "start", t.start);
    write_field(w, "due", t.due);
    write_field(w, "time", t.time);
    write_field(w, "estimate_minutes", t.estimate_minutes);
    write_field(w, "reminder", t.reminder);
    write_field(w, "repeat", t.repeat);
    write_field(w, "repeat_rule", t.repeat_rule);
    write_field(w, "series_id", t.series_id);
    write_field(w, "series_date", t.series_date);
    write_field(w, "repeat_template", t.repeat_template);
    write_field(w, "priority", t.priority);
    write_field(w, "event", t.event);
    write_field(w, "pinned", t.pinned);
    write_field(w, "board_column", t.board_column);
    write_field(w, "completed", t.completed);
    write_field(w, "completed_at", t.completed_at);
    write_field(w, "archived", t.archived);
    write_field(w, "trashed", t.trashed);
    write_field(w, "trashed_at", t.trashed_at);
    write_field(w, "focus_sessions", t.focus_sessions);
    write_field(w, "history", t.history);
    w.end_object();
  }
  static ReadStatus read(Reader& r, bench::Task& t) {
    return read_record_fields(r, kForm, t.id, t.title, t.description, t.project, t.tags, t.checklist, t.start, t.due,
                              t.time, t.estimate_minutes, t.reminder, t.repeat, t.repeat_rule, t.series_id,
                              t.series_date, t.repeat_template, t.priority, t.event, t.pinned, t.board_column,
                              t.completed, t.completed_at, t.archived, t.trashed, t.trashed_at, t.focus_sessions,
                              t.history);
  }
};

template <>
struct Codec<bench::Workspace> {
  static constexpr Field kFields[] = {{"version"}, {"next_id"}, {"tasks"}, {"day_order"}};
  static constexpr RecordForm kForm{"struct Plan", kFields};
  static void write(Writer& w, const bench::Workspace& p) {
    w.begin_object();
    write_field(w, "version", p.version);
    write_field(w, "next_id", p.next_id);
    write_field(w, "tasks", p.tasks);
    write_field(w, "day_order", p.day_order);
    w.end_object();
  }
  static ReadStatus read(Reader& r, bench::Workspace& p) {
    return read_record_fields(r, kForm, p.version, p.next_id, p.tasks, p.day_order);
  }
};

}  // namespace planner::json

namespace bench {

Workspace generate(std::size_t count) {
  Workspace ws;
  const char* words[] = {"Buy",       "milk",  "call",        "Anna", "write",  "report", "Отчёт", "квартал",
                         "fix \"q\"", "tab\t", "line\nbreak", "café", "review", "plan",   "draft", "sync"};
  for (std::size_t i = 0; i < count; ++i) {
    Task t;
    t.id = i + 1;
    for (std::size_t k = 0; k < 5; ++k) t.title += std::string(words[(i * 7 + k * 3) % 16]) + " ";
    for (std::size_t k = 0; k < 12; ++k) t.description += std::string(words[(i + k * 5) % 16]) + " ";
    if (i % 3 != 0) t.project = i % 50 + 1;
    t.tags = {"work", "home", std::string("tag") + std::to_string(i % 100)};
    t.checklist = {{"step one", true}, {"step two", false}, {"step три", i % 2 == 0}};
    const Date base = Date::ymd(2025, 1, 1);
    t.start = base.plus_days(static_cast<std::int64_t>(i % 365));
    if (i % 2 == 0) t.due = base.plus_days(static_cast<std::int64_t>(i % 365 + 3));
    if (i % 4 == 0) t.time = TimeOfDay::hms(static_cast<std::uint32_t>(8 + i % 10), static_cast<std::uint32_t>(i % 60));
    t.estimate_minutes = static_cast<std::uint32_t>(15 + i % 120);
    if (i % 5 == 0) t.reminder = DateTime{*t.start, TimeOfDay::hms(9, 0)};
    t.repeat = static_cast<Repeat>(i % 6);
    if (t.repeat != Repeat::Never)
      t.repeat_rule = Rule{static_cast<std::uint32_t>(1 + i % 3), {true, false, true, false, true, false, false}};
    if (i % 7 == 0) {
      t.series_id = i / 7 + 1;
      t.series_date = t.start;
    }
    t.priority = static_cast<Priority>(i % 3);
    t.pinned = i % 11 == 0;
    if (i % 9 == 0) t.board_column = 3;
    t.completed = i % 4 == 1;
    if (t.completed) t.completed_at = DateTime{*t.start, TimeOfDay::hms(17, 30, 15, 250'000'000)};
    t.focus_sessions = static_cast<std::uint32_t>(i % 8);
    for (std::size_t k = 0; k < i % 4; ++k) t.history.push_back(base.plus_days(static_cast<std::int64_t>(k)).value());
    ws.tasks.push_back(std::move(t));
  }
  ws.next_id = count + 1;
  for (std::size_t d = 0; d < 100; ++d)
    ws.day_order[Date::ymd(2025, 1, 1).plus_days(static_cast<std::int64_t>(d)).value()] = {d + 1, d + 2, d + 3};
  return ws;
}

const Workspace& workspace() {
  static const Workspace ws = generate(10'000);
  return ws;
}

const std::string& pretty_text() {
  static const std::string text = to_json(workspace(), Layout::pretty);
  return text;
}

void EngineWritePretty(benchmark::State& state) {
  for (auto _ : state) {
    std::string out;
    Writer w(out, Layout::pretty);
    write_value(w, workspace());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pretty_text().size()));
  state.counters["document_bytes"] = static_cast<double>(pretty_text().size());
}

void EngineReadTyped(benchmark::State& state) {
  for (auto _ : state) {
    auto ws = from_json<Workspace>(pretty_text());
    if (!ws.ok()) state.SkipWithError(ws.error().display().c_str());
    benchmark::DoNotOptimize(ws);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pretty_text().size()));
}

void EngineReadFileSource(benchmark::State& state) {
  for (auto _ : state) {
    FileSource source(read_from_memory(pretty_text(), kSourceBufferSize));
    auto ws = read_document<Workspace>(source);
    if (!ws.ok()) state.SkipWithError(ws.error().display().c_str());
    benchmark::DoNotOptimize(ws);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pretty_text().size()));
}

void EngineReadValue(benchmark::State& state) {
  for (auto _ : state) {
    auto v = from_json<Value>(pretty_text());
    if (!v.ok()) state.SkipWithError(v.error().display().c_str());
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pretty_text().size()));
}

void NlohmannRead(benchmark::State& state) {
  for (auto _ : state) {
    auto doc = nlohmann::json::parse(pretty_text());
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pretty_text().size()));
}

void NlohmannWritePretty(benchmark::State& state) {
  // nlohmann sorts object keys; the text it writes has the same size within a few bytes.
  const auto doc = nlohmann::json::parse(pretty_text());
  for (auto _ : state) {
    std::string out = doc.dump(2);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pretty_text().size()));
}

BENCHMARK(EngineWritePretty)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannWritePretty)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineReadTyped)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineReadFileSource)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineReadValue)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannRead)->Unit(benchmark::kMillisecond);

}  // namespace bench

BENCHMARK_MAIN();
