// plan_probe read TYPE [--compact] [--source file|frame|http|memory]
// Reads one document of TYPE from standard input through the named byte source and writes it
// back with the type's writer (pretty unless --compact): exit 0. On a reading error prints
// the error's display text and exits 1; on a usage error exits 2.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "codecs/commands/command_json.h"
#include "codecs/json/document.h"
#include "codecs/json/value.h"
#include "codecs/owner/changes_json.h"
#include "codecs/owner/frames.h"
#include "codecs/owner/local_error_json.h"
#include "codecs/owner/marker_json.h"
#include "codecs/owner/reply_json.h"
#include "codecs/owner/request_json.h"
#include "codecs/plan/plan_json.h"
#include "codecs/sync/entry_json.h"
#include "codecs/sync/issue_json.h"
#include "codecs/sync/snapshot_json.h"
#include "codecs/sync/sync_fields_json.h"
#include "codecs/sync/sync_status_json.h"
#include "codecs/sync/workspace_document_json.h"
#include "platform/fd_stream.h"

namespace {

using namespace planner;
using namespace planner::json;

using ProbeFunction = ReadStatus (*)(ByteSource& source, Layout layout, std::string& out);

// Covers types that read_document can produce by itself. PLANNER_TRY leaves on a reading error
// before out is assigned, so out receives text only from a document that was read in full.
template <typename T>
ReadStatus probe(ByteSource& source, Layout layout, std::string& out) {
  auto value = read_document<T>(source);
  PLANNER_TRY(value);
  out = to_json(*value, layout);
  return ok_status();
}

// For types without a default value: `Read` gives the value.
template <typename T, ReadResult<T> (*Read)(Reader&)>
ReadStatus probe_read(ByteSource& source, Layout layout, std::string& out) {
  // Starts empty because T has no default value to begin with; the callback below fills it in
  // place once Read succeeds.
  std::optional<T> value;
  // Inside the lambda, PLANNER_TRY returns only from the lambda. The error travels through
  // read_document_with into status, and the check after the call passes it on to the caller.
  auto status = read_document_with(source, [&](Reader& r) -> ReadStatus {
    auto read = Read(r);
    PLANNER_TRY(read);
    value.emplace(std::move(read).value());
    return ok_status();
  });
  PLANNER_TRY(status);
  // Relies on the check above: after a failed read, value may still be empty and must not be
  // dereferenced.
  out = to_json(*value, layout);
  return ok_status();
}

// The reply envelope to a request of kind K.
template <Request::Kind K>
constexpr ProbeFunction probe_reply = probe_read<OwnerReply<ReplyValue<K>>, read_owner_reply<ReplyValue<K>>>;

// workspace.json is read in two passes over its bytes (the plan, then the synchronisation
// keys), so the source is drained first and each pass reads the same bytes from memory.
ReadStatus probe_workspace(ByteSource& source, Layout layout, std::string& out) {
  std::string bytes;
  // An empty chunk marks the end of the source, while a failed one ends the probe with the
  // source's error wrapped as a ReadError. Each chunk is appended before the next is asked for.
  for (;;) {
    auto chunk = source.next_chunk();
    if (!chunk.ok()) return err(ReadError{chunk.error(), {}});
    if (chunk->empty()) break;
    bytes.append(*chunk);
  }
  // Two sources, because each pass has to start from the first byte. Both read from bytes, which
  // must stay alive and unchanged until the document has been read.
  MemorySource plan_pass(bytes), sync_pass(bytes);
  auto document = sync_json::read_workspace_document(plan_pass, sync_pass);
  PLANNER_TRY(document);
  // The writer is created only after the read has succeeded, so a failed read leaves out empty, as
  // in the other probes.
  Writer w(out, layout);
  sync_json::write_workspace_document(w, *document);
  return ok_status();
}

// Pairs a TYPE argument with its probe. Names are matched exactly, case included. "Reply:Info",
// for example, leads to probe_reply for Request::Kind::Info, which reads an OwnerReply holding
// that kind's ReplyValue.
struct ProbeType {
  std::string_view name;
  ProbeFunction run;
};

// One line per type.
constexpr ProbeType kTypes[] = {
    {"json", probe<Value>},
    {"u8", probe<std::uint8_t>},
    {"u16", probe<std::uint16_t>},
    {"u32", probe<std::uint32_t>},
    {"u64", probe<std::uint64_t>},
    {"date", probe<Date>},
    {"time", probe<TimeOfDay>},
    {"datetime", probe<DateTime>},
    {"Plan", probe<Plan>},
    {"Task", probe<Task>},
    {"Project", probe<Project>},
    {"Habit", probe<Habit>},
    {"Reminder", probe<Reminder>},
    {"ChecklistItem", probe<ChecklistItem>},
    {"RepeatRule", probe<RepeatRule>},
    {"CalendarDay", probe<CalendarDay>},
    {"NavigationOrder", probe<NavigationOrder>},
    {"CustomBoardColumn", probe<CustomBoardColumn>},
    {"TimerSettings", probe<TimerSettings>},
    {"SyncJournal", probe<SyncJournal>},
    {"Entry", probe<Entry>},
    {"ConflictCopy", probe<ConflictCopy>},
    {"Housekeeping", probe<Housekeeping>},
    {"RejectedWrite", probe<RejectedWrite>},
    {"SyncSnapshot", probe<SyncSnapshot>},
    {"RemoteState", probe<RemoteState>},
    {"SnapshotWrite", probe<SnapshotWrite>},
    {"WriteAck", probe<WriteAck>},
    {"SyncFields", probe<SyncFields>},
    {"Incoming", probe<Incoming>},
    {"Issue", probe<Issue>},
    {"Resolution", probe<Resolution>},
    {"SyncStatus", probe<SyncStatus>},
    {"SyncReview", probe<SyncReview>},
    {"ReviewedPair", probe<ReviewedPair>},
    {"WorkspaceDocument", probe_workspace},
    {"Command", probe<Command>},
    {"Query", probe<Query>},
    {"CommandEffect", probe<CommandEffect>},
    {"CommandError", probe<CommandError>},
    {"CommandResult", probe<CommandResult>},
    {"QueryResult", probe<QueryResult>},
    {"TaskInfo", probe<TaskInfo>},
    {"DayPlan", probe<DayPlan>},
    {"DayBlock", probe<DayBlock>},
    {"DayMarker", probe<DayMarker>},
    {"ScheduleInterval", probe<ScheduleInterval>},
    {"Marker", probe<Marker>},
    {"Changes", probe<Changes>},
    {"LocalError", probe_read<LocalError, read_local_error>},
    {"Request", probe<Request>},
    {"Startup", probe_read<StartupReply, read_startup_reply>},
    {"Reply:Info", probe_reply<Request::Kind::Info>},
    {"Reply:Desktop", probe_reply<Request::Kind::Desktop>},
    {"Reply:Wait", probe_reply<Request::Kind::Wait>},
    {"Reply:SaveSnapshot", probe_reply<Request::Kind::SaveSnapshot>},
    {"Reply:SyncStatus", probe_reply<Request::Kind::SyncStatus>},
    {"Reply:Review", probe_reply<Request::Kind::Review>},
    {"Reply:SyncNow", probe_reply<Request::Kind::SyncNow>},
    {"Reply:Resolve", probe_reply<Request::Kind::Resolve>},
    {"Reply:Copy", probe_reply<Request::Kind::Copy>},
    {"Reply:Snapshot", probe_reply<Request::Kind::Snapshot>},
    {"Reply:Query", probe_reply<Request::Kind::Query>},
    {"Reply:Execute", probe_reply<Request::Kind::Execute>},
    {"Reply:Replace", probe_reply<Request::Kind::Replace>},
};

// Collects input in pieces of up to 64 KiB until read returns 0. A read interrupted by a signal
// (EINTR) is tried again. errno is looked at only when n is negative, since read sets it only on
// failure.
std::string read_all_stdin() {
  std::string all;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n > 0) {
      all.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      return all;
    }
  }
}

// Returns the exit status, so that callers can write "return usage()".
int usage() {
  std::fputs("usage: plan_probe read TYPE [--compact] [--source file|frame|http|memory]\n", stderr);
  return 2;
}

}  // namespace

// Settles the type and options first, then builds the chosen source and runs the probe on it. The
// sources are different classes, so each lives in its own branch and reaches the probe as a
// ByteSource.
int main(int argc, char** argv) {
  if (argc < 3 || std::string_view(argv[1]) != "read") return usage();
  const ProbeType* type = nullptr;
  // Runs through the whole table; the names in it are distinct, so at most one entry matches.
  for (const ProbeType& t : kTypes)
    if (t.name == argv[2]) type = &t;
  if (type == nullptr) {
    std::fprintf(stderr, "plan_probe: unknown type %s\n", argv[2]);
    return 2;
  }
  Layout layout = Layout::pretty;
  std::string_view source_name = "memory";
  // Options may come in either order, and a repeated --source takes the last name. The name is
  // consumed together with its option; "--source" as the last argument has no name and ends in
  // usage.
  for (int i = 3; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--compact") {
      layout = Layout::compact;
    } else if (arg == "--source" && i + 1 < argc) {
      source_name = argv[++i];
    } else {
      return usage();
    }
  }

  std::string out;
  ReadStatus status = ok_status();
  // Must be decided before read_all_stdin, which would drain the descriptor that FileSource reads
  // from directly. The other sources work on a copy of the input in memory.
  if (source_name == "file") {
    FileSource source(posix::read_from_fd(posix::kStandardInput));
    status = type->run(source, layout, out);
  } else {
    const std::string input = read_all_stdin();
    if (source_name == "memory") {
      MemorySource source(input);
      status = type->run(source, layout, out);
    } else if (source_name == "frame") {
      // Small pieces so that values straddle the reads.
      FrameSource source(read_from_memory(input, 7), input.size());
      status = type->run(source, layout, out);
    } else if (source_name == "http") {
      // The lambda keeps its place here by reference, handing out one byte per call. For the input
      // "[]" the calls give '[', ']' and then end, and further calls give end again; empty input
      // gives end at once.
      std::size_t offset = 0;
      HttpBodySource source([&]() {
        if (offset == input.size()) return BodyByte{BodyByte::Kind::end, 0, {}};
        // The cast keeps bytes above 0x7F, as in UTF-8 Cyrillic, from turning negative where char
        // is signed.
        return BodyByte{BodyByte::Kind::byte, static_cast<unsigned char>(input[offset++]), {}};
      });
      status = type->run(source, layout, out);
    } else {
      // An unknown source name is noticed only here, after standard input has been read to its
      // end.
      return usage();
    }
  }
  // The error text goes to standard output, where the document would have gone; usage errors go to
  // standard error. The exit status tells the two kinds of output apart.
  if (!status.ok()) {
    std::printf("%s\n", status.error().display().c_str());
    return 1;
  }
  // Writes exactly out.size() bytes and adds no newline, so the output is what the type's writer
  // produced.
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
