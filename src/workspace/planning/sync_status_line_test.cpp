/*
 * Runs a table of sync statuses through sync_status_text and compares the line with the expected
 * text in English and in Russian. Each row fills a default status through its own function, and a
 * LanguageScope sets the language around each comparison. The rows follow the order of the rules,
 * so swapping two neighbouring rules in the code should make a row fail.
 */
#include "workspace/planning/sync_status_line.h"

#include <gtest/gtest.h>

#include <functional>

#include "workspace/planning/testing/language_scope.h"

namespace planner::workspace {
namespace {

struct StatusCase {
  const char* name;
  // Runs on a fresh SyncStatus, so a row names just the fields it needs and the rest keep their
  // defaults.
  std::function<void(SyncStatus&)> set;
  const char* english;
  const char* russian;
};

// Each case sets what hides every rule below the one it expects.
const StatusCase kCases[] = {
    {"conflict hides an issue",
     [](SyncStatus& s) {
       s.origin = "https://sync.example";
       // Zero on purpose: the conflict counts because it is present, whatever its value. A test of
       // the value would fall through to the issue.
       s.conflict = 0;
       s.issue = Issue::of(IssueKind::Network);
       s.rejected = 413;
       s.pending = true;
       s.revision = 3;
     },
     "Choose which plan to keep.", "Требуется выбрать версию плана."},
    {"issue hides a rejected write",
     [](SyncStatus& s) {
       s.origin = "https://sync.example";
       s.issue = Issue::http(401);
       // Would give the HTTP 413 line if the issue were not tested first.
       s.rejected = 413;
       s.pending = true;
     },
     "The server rejected the token.", "Сервер не принял токен."},
    {"rejected write hides a running exchange",
     [](SyncStatus& s) {
       s.origin = "https://sync.example";
       s.rejected = 413;
       s.pending = true;
       s.revision = 7;
     },
     "The server rejected the plan (HTTP 413).", "Сервер отклонил план (HTTP 413)."},
    {"running exchange hides the revision",
     [](SyncStatus& s) {
       s.origin = "https://sync.example";
       s.pending = true;
       // A revision from an earlier exchange stays set while a new one runs; the line must still
       // say that it is syncing.
       s.revision = 7;
     },
     "Syncing\u2026", "Идёт синхронизация\u2026"},
    {"revision",
     [](SyncStatus& s) {
       s.origin = "https://sync.example";
       s.revision = 7;
     },
     "Synced \u00b7 revision 7", "Синхронизировано \u00b7 ревизия 7"},
    {"revision without separators", [](SyncStatus& s) { s.revision = 12345678; }, "Synced \u00b7 revision 12345678",
     "Синхронизировано \u00b7 ревизия 12345678"},
    {"only an origin", [](SyncStatus& s) { s.origin = "https://sync.example"; }, "Waiting to sync\u2026",
     "Ожидание синхронизации\u2026"},
    {"nothing", [](SyncStatus&) {}, "Sync is not configured.", "Синхронизация не настроена."},
    {"a configuration problem without an origin", [](SyncStatus& s) { s.issue = Issue::of(IssueKind::Config); },
     "Set an HTTPS origin and token file in QUENMARK_SYNC_URL and QUENMARK_TOKEN_FILE.",
     "Укажите HTTPS-адрес и файл токена в QUENMARK_SYNC_URL и QUENMARK_TOKEN_FILE."},
};

TEST(SyncStatusText, TheFirstRuleThatAppliesGivesTheLineInEitherLanguage) {
  for (const StatusCase& c : kCases) {
    SyncStatus status;
    // The status is built once, before either language is set, so both comparisons prove that the
    // text is chosen at the call.
    c.set(status);
    {
      // Each language has its own block, so the scope restores the previous language before the
      // next one starts.
      LanguageScope english(Language::English);
      EXPECT_EQ(sync_status_text(status), c.english) << c.name;
    }
    {
      LanguageScope russian(Language::Russian);
      EXPECT_EQ(sync_status_text(status), c.russian) << c.name;
    }
  }
}

}  // namespace
}  // namespace planner::workspace
