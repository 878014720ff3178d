#pragma once
// Reading a profile's plan: the owner's load with the first creation of a new profile, the
// owner-less opens, and plan files such as backups. Every plan read passes validate_plan.
//
// The documents' JSON forms come in through ProfileDocumentCodec, so that this code
// depends only on what it needs of them.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/result.h"
#include "codecs/json/source.h"
#include "model/plan.h"
#include "profile/durable_write.h"
#include "profile/profile_directory.h"
#include "profile/profile_identity.h"
#include "profile/storage_error.h"

namespace planner {

struct ProfileDocumentCodec {
  // Reads one plan document from the source; only whitespace may follow it.
  std::function<Result<Plan, AnyError>(json::ByteSource& source)> read_plan;
  // Whether a workspace document holds `incoming_sync` or `manual_cleanup` with a value.
  std::function<Result<bool, AnyError>(json::ByteSource& source)> has_recovery_record;
  // Writes a plan's keys alone.
  std::function<Status<IoError>(const Plan& plan, BufferedFileWriter& out)> write_plan;
  // Writes a new profile's workspace document: the default plan's keys, then the
  // synchronisation fields of a profile created here (atomic_sync_since_creation true).
  std::function<Status<IoError>(BufferedFileWriter& out)> write_new_profile;
};

// The documents' JSON forms (codecs/profile/profile_documents_json.h).
const ProfileDocumentCodec& json_profile_codec();

// Reads the plan of `name` (workspace.json) in the profile directory, validated. A missing
// file with no sync.json beside it is a new profile: the new-profile document is written
// durably and the default plan returned. Errors: the IoError of opening or reading; NotFound
// with the bilingual "workspace.json is missing, but sync history exists" message when
// sync.json survived (nothing is written); the write's IoError; the codec's reading error;
// validate_plan's InvalidData.
Result<Plan, AnyError> load_profile(const ProfileDirectory& profile, std::string_view name,
                                    const ProfileDocumentCodec& codec = json_profile_codec());

// Reads and validates the plan in an open file through an 8 KiB buffer. Errors: reading,
// decoding or validation.
Result<Plan, AnyError> read_validated_plan(posix::UniqueFd file,
                                           const ProfileDocumentCodec& codec = json_profile_codec());

// Reads and validates the plan file at `path`; a missing file is an error, never a default.
Result<Plan, AnyError> read_plan_file(std::string_view path, const ProfileDocumentCodec& codec = json_profile_codec());

// The default profile's plan read without an owner and without a lock; the default plan
// when workspace.json does not exist (nothing is written). Errors: workspace_file_path's,
// opening, reading and validation.
Result<Plan, AnyError> load_workspace_or_default(const ProfileDocumentCodec& codec = json_profile_codec(),
                                                 const Environment& env = process_environment);

// Opens a profile without an owner: creates its directory, takes the profile lock, creates
// a missing plan (plan keys alone) unless sync.json survived, and refuses a profile with an
// unfinished synchronisation transaction. Errors: as load_profile and lock_profile;
// "missing workspace name"; Other "unfinished sync transaction; open this profile with the
// local owner to recover it". The lock is released on every failure.
Result<std::pair<ProfileLock, Plan>, AnyError> open_profile(std::string_view workspace_path,
                                                            const ProfileDocumentCodec& codec = json_profile_codec(),
                                                            const Environment& env = process_environment);
// open_profile on workspace_file_path.
Result<std::pair<ProfileLock, Plan>, AnyError> open_default_profile(
    const ProfileDocumentCodec& codec = json_profile_codec(), const Environment& env = process_environment);

// Replaces `name` in the profile directory with the plan's keys alone, durably.
Status<AnyError> write_plan_durably(const ProfileDirectory& profile, std::string_view name, const Plan& plan,
                                    const ProfileDocumentCodec& codec = json_profile_codec());
// Saves the plan as a new file at `path` (a backup or an export); never replaces a file.
// Errors: AlreadyExists when the path exists; the writer's.
Status<AnyError> write_via_tempfile(std::string_view path, const Plan& plan,
                                    const ProfileDocumentCodec& codec = json_profile_codec());
// write_via_tempfile for a copy the user names while a profile is open (a backup, a pair
// export): a path whose folder is that profile's directory, however spelled, is refused
// with InvalidInput "destination is inside the profile directory" and nothing is written.
// Without a profile it is write_via_tempfile.
Status<AnyError> write_plan_copy(std::string_view path, const Plan& plan, const std::optional<ProfileIdentity>& profile,
                                 const ProfileDocumentCodec& codec = json_profile_codec());

}  // namespace planner
