/*
 * Turns a sync status into one line of text by testing its fields in a fixed order and returning
 * at the first that applies. Nothing is kept between calls.
 */
#include "workspace/planning/sync_status_line.h"

#include "model/language.h"
#include "records/issue_message.h"

namespace planner::workspace {

std::string sync_status_text(const SyncStatus& status) {
  // The order carries the meaning: each state hides those below it.
  if (status.conflict) return bilingual("Требуется выбрать версию плана.", "Choose which plan to keep.");
  if (status.issue) return issue_message(*status.issue);
  if (status.rejected) {
    // Digits without separators: 413 gives "The server rejected the plan (HTTP 413)."
    const std::string code = std::to_string(*status.rejected);
    return is_english() ? "The server rejected the plan (HTTP " + code + ")."
                        : "Сервер отклонил план (HTTP " + code + ").";
  }
  if (status.pending) return bilingual("Идёт синхронизация\u2026", "Syncing\u2026");
  if (status.revision) {
    const std::string number = std::to_string(*status.revision);
    return is_english() ? "Synced \u00b7 revision " + number : "Синхронизировано \u00b7 ревизия " + number;
  }
  // Reached only with no conflict, issue, refusal, exchange or revision, so the origin alone picks
  // between the last two lines.
  if (!status.origin) return bilingual("Синхронизация не настроена.", "Sync is not configured.");
  return bilingual("Ожидание синхронизации\u2026", "Waiting to sync\u2026");
}

}  // namespace planner::workspace
