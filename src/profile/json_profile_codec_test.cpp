/*
 * Loads, opens and copies profiles as real JSON files and compares the bytes on disk with the JSON
 * writer's pretty output. Faulty inputs are made by serialising a plan and then cutting, altering
 * or extending the text. The tests thereby fix which documents are accepted and which kind of
 * error a refused one gives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "codecs/json/document.h"
#include "codecs/plan/plan_codec_test_support.h"
#include "codecs/plan/plan_json.h"
#include "model/language.h"
#include "profile/profile_loading.h"
#include "tests/support/temporary_directory.h"

namespace planner {
namespace {

using testing::directory_entries;
using testing::read_file;
using testing::TemporaryDirectory;
using testing::write_file;

class JsonProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { apply_language(Language::English); }
  Result<Plan, AnyError> load() {
    return load_profile(profile_directory_identity(dir.path().string()).value(), "workspace.json");
  }

  TemporaryDirectory dir;
};

TEST_F(JsonProfileTest, NewProfileHoldsTheDefaultPlanThenAtomicSync) {
  ASSERT_TRUE(load().ok());
  std::string expected = json::to_json(Plan{}, json::Layout::pretty);
  ASSERT_TRUE(expected.ends_with("\n}"));
  // Removes the closing line break and brace, which reopens the object so that one more member can
  // be appended.
  expected.resize(expected.size() - 2);
  expected += ",\n  \"atomic_sync_since_creation\": true\n}";
  EXPECT_EQ(read_file(dir.file("workspace.json")), expected);
  // The new profile reads back as the default plan.
  EXPECT_EQ(load().value(), Plan{});
}

TEST_F(JsonProfileTest, ValidationRunsOnTheDecodedPlan) {
  Plan plan;
  plan.version = 2;
  // The working day is now empty as well, yet the version error is the one expected.
  plan.work_end = plan.work_start;
  write_file(dir.file("workspace.json"), json::to_json(plan, json::Layout::pretty));
  EXPECT_EQ(load().error(), AnyError(IoError(IoErrorKind::InvalidData, "Unsupported data version")));

  // A complete plan followed by a second value must fail, so reading cannot stop at the plan's
  // closing brace.
  write_file(dir.file("workspace.json"), json::to_json(Plan{}, json::Layout::pretty) + "\n {}");
  Result<Plan, AnyError> trailing = load();
  ASSERT_FALSE(trailing.ok());
  ASSERT_NE(trailing.error().read_error(), nullptr);
  EXPECT_THAT(trailing.error().display(), ::testing::StartsWith("trailing characters at line"));
}

TEST_F(JsonProfileTest, CorruptDocumentsGiveReadingOrValidationErrors) {
  // A fixed seed gives the same plans and the same damage on every run, so a failure can be
  // repeated.
  std::mt19937_64 random(20261215);
  for (int round = 0; round < 4; ++round) {
    const std::string valid = json::to_json(plan_json::testing::generated_plan(random), json::Layout::pretty);
    // Each cut is shorter than the document, so at least the closing brace is missing. Cut 0
    // leaves an empty file, which must be a read error and not be treated as a new profile.
    for (std::size_t cut = 0; cut < valid.size(); cut += 64) {
      write_file(dir.file("workspace.json"), valid.substr(0, cut));
      Result<Plan, AnyError> loaded = load();
      ASSERT_FALSE(loaded.ok()) << cut;
      EXPECT_NE(loaded.error().read_error(), nullptr) << cut;
    }
    for (int flip = 0; flip < 64; ++flip) {
      std::string corrupt = valid;
      // XOR with a value from 1 to 255 changes the byte each time, though two hits on one position
      // may cancel out.
      for (int i = 0; i < 3; ++i) corrupt[random() % corrupt.size()] ^= static_cast<char>(1 + random() % 255);
      write_file(dir.file("workspace.json"), corrupt);
      Result<Plan, AnyError> loaded = load();
      // Damage can still leave a valid plan, for instance one letter changed inside a string, so
      // success is allowed and only the kind of error is checked.
      if (!loaded.ok()) {
        EXPECT_TRUE(loaded.error().read_error() || loaded.error().io_error());
      }
    }
  }
}

TEST_F(JsonProfileTest, RecoveryRecordsRefuseTheOwnerlessOpen) {
  auto open = [&] {
    return open_profile(dir.file("workspace.json"), json_profile_codec(),
                        [](const char*) { return std::optional<std::string>(); });
  };
  std::string plan = json::to_json(Plan{}, json::Layout::pretty);
  plan.resize(plan.size() - 2);
  struct Case {
    const char* members;
    bool refused;
  };
  // A null member counts as no record, while an empty object already counts as one.
  const Case cases[] = {
      {"", false},
      {",\n  \"incoming_sync\": null,\n  \"manual_cleanup\": null", false},
      {",\n  \"incoming_sync\": {\"origin\": \"https://example.org\"}", true},
      {",\n  \"manual_cleanup\": {}", true},
  };
  for (const Case& c : cases) {
    write_file(dir.file("workspace.json"), plan + c.members + "\n}");
    auto opened = open();
    EXPECT_EQ(!opened.ok(), c.refused) << c.members;
    if (c.refused) {
      EXPECT_EQ(opened.error().display(),
                "unfinished sync transaction; open this profile with the local owner to recover it");
    }
  }
  // Both values are null and would be accepted singly; the repetition alone causes the error.
  write_file(dir.file("workspace.json"), plan + ",\n  \"manual_cleanup\": null,\n  \"manual_cleanup\": null\n}");
  EXPECT_THAT(open().error().display(), ::testing::StartsWith("duplicate field `manual_cleanup`"));

  // A profile opened without its plan gets the plan's keys alone.
  std::filesystem::remove(dir.file("workspace.json"));
  ASSERT_TRUE(open().ok());
  // Unlike a profile created by load_profile, this one has no atomic_sync_since_creation member.
  EXPECT_EQ(read_file(dir.file("workspace.json")), json::to_json(Plan{}, json::Layout::pretty));
}

TEST_F(JsonProfileTest, PlanCopiesAreNewFilesThatReadBack) {
  std::mt19937_64 random(7);
  Plan plan = plan_json::testing::generated_plan(random);
  ASSERT_TRUE(write_via_tempfile(dir.file("backup.json"), plan).ok());
  EXPECT_EQ(read_file(dir.file("backup.json")), json::to_json(plan, json::Layout::pretty));
  // The second copy holds a different plan, and it must be refused rather than replace the first.
  EXPECT_EQ(write_via_tempfile(dir.file("backup.json"), Plan{}).error().io_error()->kind(), IoErrorKind::AlreadyExists);
  EXPECT_THAT(directory_entries(dir.path()), ::testing::ElementsAre("backup.json"));

  ProfileDirectory profile = profile_directory_identity(dir.path().string()).value();
  // The target does not exist yet, so this durable write creates it instead of replacing a file.
  ASSERT_TRUE(write_plan_durably(profile, "workspace.json", Plan{}).ok());
  EXPECT_EQ(read_plan_file(dir.file("workspace.json")).value(), Plan{});
}

}  // namespace
}  // namespace planner
