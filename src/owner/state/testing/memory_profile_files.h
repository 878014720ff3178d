#pragma once
// Test helpers: profile files kept in memory, whose writes can be made to fail, and an
// owner state built over them.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "owner/state/owner_state.h"
#include "owner/state/testing/plan_fixtures.h"
#include "records/workspace_document.h"

namespace planner::testing {

struct MemoryDisk {
  std::optional<WorkspaceDocument> workspace;
  std::optional<SyncJournal> sync;

  // Writes attempted so far, failed ones included.
  int writes = 0;
  // Every write from this attempt number on (1-based) fails and changes nothing.
  std::optional<int> fail_from_write;
  // Only the write of this attempt number fails.
  std::optional<int> fail_only_write;
  // The write of this attempt number takes place but reports that the directory could not
  // be flushed afterwards.
  std::optional<int> unsynced_only_write;
  // A read of sync.json that fails with this error.
  std::optional<IoError> sync_read_failure;

  // The two files, for comparisons of the whole disk.
  bool same_files(const MemoryDisk& other) const { return workspace == other.workspace && sync == other.sync; }

  void fail_writes_from_now() { fail_from_write = writes + 1; }
};

class MemoryProfileFiles : public ProfileFiles {
 public:
  explicit MemoryProfileFiles(std::shared_ptr<MemoryDisk> disk) : disk_(std::move(disk)) {}

  Status<IoError> write_workspace(const Plan& plan, const SyncFields& fields) override {
    if (!attempt()) return err(full());
    disk_->workspace = WorkspaceDocument{plan, fields};
    return written();
  }
  Status<IoError> write_sync_journal(const SyncJournal& journal) override {
    if (!attempt()) return err(full());
    disk_->sync = journal;
    return written();
  }
  Result<SyncJournal, AnyError> read_sync_journal() override {
    if (disk_->sync_read_failure) return err(AnyError(*disk_->sync_read_failure));
    if (!disk_->sync) return err(AnyError(IoError::from_os(2)));
    return *disk_->sync;
  }
  Result<SyncJournal, AnyError> read_sync_journal_or_empty() override {
    if (!disk_->sync && !disk_->sync_read_failure) return SyncJournal{};
    return read_sync_journal();
  }

  static IoError full() { return IoError::from_os(28); }
  Status<IoError> written() const {
    if (disk_->unsynced_only_write == disk_->writes) return err(IoError::directory_sync_failed(5));
    return Unit{};
  }

 private:
  bool attempt() {
    ++disk_->writes;
    if (disk_->fail_only_write == disk_->writes) return false;
    return !(disk_->fail_from_write && disk_->writes >= *disk_->fail_from_write);
  }
  std::shared_ptr<MemoryDisk> disk_;
};

// A pair identity that depends on origin, position and content, like the real one.
inline Result<std::string, LocalError> test_pair_id(std::string_view origin, std::size_t index,
                                                    const ConflictCopy& pair) {
  return std::string(origin) + "#" + std::to_string(index) + "#" + std::to_string(pair.local.next_id) + "#" +
         std::to_string(pair.local.tasks.size()) + "#" + std::to_string(pair.remote.revision);
}

inline constexpr const char* kOrigin = "https://sync.example.com";

inline SyncSetting configured_setting(std::string origin = kOrigin) {
  return SyncSetting::configured(SyncConfig{std::move(origin), "/token", std::nullopt});
}

// An owner state over the disk, built from what the disk holds (the plan from
// workspace.json, or the default plan), whose engine reads `clock` (the steady clock from
// now when empty).
inline std::unique_ptr<OwnerState> state_with_clock(std::shared_ptr<MemoryDisk> disk, SyncSetting setting,
                                                    ElapsedClock clock) {
  OwnerStartInputs inputs;
  if (disk->workspace) {
    inputs.plan = disk->workspace->plan;
    inputs.sync_fields = disk->workspace->sync;
  }
  inputs.journal = disk->sync ? *disk->sync : SyncJournal{};
  inputs.setting = std::move(setting);
  inputs.files = std::make_unique<MemoryProfileFiles>(disk);
  inputs.random = [](std::span<std::uint8_t> out) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(0xA0 + i);
    return Status<IoError>(Unit{});
  };
  inputs.sync_random = [] {
    OperationIdBytes bytes{};
    bytes.fill(0x5C);
    return Result<OperationIdBytes, Issue>(bytes);
  };
  inputs.pair_id_for = test_pair_id;
  inputs.elapsed = std::move(clock);
  auto state = assemble_owner_state(std::move(inputs));
  PLANNER_CHECK(state.ok(), "test owner state");
  return std::move(state).value();
}

// The same, with the time the test sets in `elapsed` (0 when absent).
inline std::unique_ptr<OwnerState> state_over(std::shared_ptr<MemoryDisk> disk, SyncSetting setting,
                                              std::shared_ptr<SyncClock> elapsed = nullptr) {
  if (!elapsed) elapsed = std::make_shared<SyncClock>(0);
  return state_with_clock(std::move(disk), std::move(setting), [elapsed] { return *elapsed; });
}

}  // namespace planner::testing
