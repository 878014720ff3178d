/*
 * Turns the JSON files of a locked profile into an owner state and supplies the codec through
 * which that state writes them back. The plan is loaded first, then the journal, then the
 * synchronisation fields, and all travel in one OwnerStartInputs to assemble_owner_state. The
 * three failures differ: a bad plan ends the load at once, a bad journal only leaves its input
 * empty, and a bad field read is passed on as a value for assembly to report.
 */
#include "owner/state/owner_state_loading.h"

#include "codecs/json/source.h"
#include "codecs/profile/profile_documents_json.h"
#include "platform/fd_stream.h"
#include "platform/file_system.h"
#include "profile/json_file_sink.h"
#include "profile/profile_loading.h"
#include "sync/pair_identity.h"

namespace planner {

namespace {

// Decodes one whole document of `name` in the profile directory with `read`.
template <typename T, typename Read>
Result<T, AnyError> read_profile_document(const ProfileDirectory& profile, std::string_view name, Read read) {
  Result<posix::UniqueFd, IoError> file = posix::open_regular_file_for_reading_at(profile.fd(), std::string(name));
  if (!file.ok()) return err(AnyError(std::move(file).error()));
  // The source reads through the raw descriptor that `file` still owns, so `file` has to stay
  // alive until decoding is over.
  json::FileSource source(posix::read_from_fd(file.value().get()));
  json::ReadResult<T> decoded = read(source);
  if (!decoded.ok()) return err(AnyError(std::move(decoded).error()));
  return std::move(decoded).value();
}

Result<std::string, LocalError> owner_pair_id(std::string_view origin, std::size_t index, const ConflictCopy& pair) {
  Result<std::string, std::string> id = pair_id_for(origin, index, pair);
  // The identity function reports plain text; wrapping it as Storage gives the error type
  // PairIdFor promises.
  if (!id.ok()) return err(LocalError::storage(id.error()));
  return std::move(id).value();
}

}  // namespace

const OwnerFileCodec& json_owner_file_codec() {
  static const OwnerFileCodec codec{
      .write_workspace =
          [](const Plan& plan, const SyncFields& fields, BufferedFileWriter& out) {
            return write_json_document(
                out, [&](json::Writer& w) { profile_json::write_workspace_document(w, plan, fields); });
          },
      .write_journal =
          [](const SyncJournal& journal, BufferedFileWriter& out) {
            return write_json_document(out, [&](json::Writer& w) { profile_json::write_journal_document(w, journal); });
          },
      .read_journal =
          [](const ProfileDirectory& profile) {
            return read_profile_document<SyncJournal>(profile, kSyncFileName, profile_json::read_journal_document);
          },
  };
  return codec;
}

Result<SyncFields, AnyError> read_sync_fields(const ProfileDirectory& profile) {
  return read_profile_document<SyncFields>(profile, kWorkspaceFileName, profile_json::read_sync_fields_document);
}

Result<std::unique_ptr<OwnerState>, AnyError> build_owner_state(ProfileLock lock, const SyncSetting& setting,
                                                                const posix::SystemCalls& calls) {
  Result<Plan, AnyError> plan = load_profile(*lock.profile, kWorkspaceFileName);
  PLANNER_TRY(plan);
  OwnerStartInputs inputs;
  inputs.plan = std::move(plan).value();
  // The lock moves into the files object here, so from now on the profile is reached through
  // files->lock().
  auto files = std::make_unique<DiskProfileFiles>(std::move(lock), json_owner_file_codec(), calls);
  Result<SyncJournal, AnyError> journal = files->read_sync_journal_or_empty();
  if (journal.ok()) inputs.journal = std::move(journal).value();
  // Loading the plan may have created workspace.json, so this read has to come after it.
  inputs.sync_fields = read_sync_fields(*files->lock().profile);
  inputs.setting = setting;
  inputs.files = std::move(files);
  inputs.pair_id_for = owner_pair_id;
  Result<std::unique_ptr<OwnerState>, LocalError> state = assemble_owner_state(std::move(inputs));
  if (!state.ok()) return err(AnyError(std::move(state).error()));
  return std::move(state).value();
}

}  // namespace planner
