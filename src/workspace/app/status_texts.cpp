/*
 * Picks the bilingual text for work in flight and for its result. save_status_text tests the
 * link's states in a fixed order and returns the first match, so an unsettled save hides a running
 * job or read. The notices come from a table indexed by the SaveOutcome's alternative.
 */
#include "workspace/app/status_texts.h"

#include <chrono>

#include "model/language.h"

namespace planner::workspace {

namespace {

// Keeps quick reads from flashing a text: a read running for 99 ms shows nothing, one running for
// 100 ms shows the waiting text.
constexpr auto kReadShownAfter = std::chrono::milliseconds(100);

const char* waiting_for_owner() {
  return bilingual("Ожидаем ответ владельца плана.", "Waiting for the workspace owner.");
}

struct OutcomeNotice {
  const char* russian;
  const char* english;
};

// In SaveOutcome's variant order.
constexpr OutcomeNotice kOutcomeNotices[] = {
    {"Запись подтверждена. Проверьте сохранённую версию.", "Save confirmed. Review the saved version."},
    {"Выбор версии сохранён.", "Version choice saved."},
    {"Синхронизация запрошена.", "Sync requested."},
    {"Копия плана сохранена.", "Plan copy saved."},
    {"Сохранённая пара изменилась. Проверьте обновлённую строку и повторите экспорт.",
     "Saved pair changed. Review the refreshed row and retry the export."},
};
// Stops the build when an alternative has no row, which would index past the table. It checks only
// the count, so rows in the wrong order still compile.
static_assert(std::size(kOutcomeNotices) == std::variant_size_v<SaveOutcome>);

}  // namespace

std::optional<std::string> save_status_text(const WorkspaceApp& app, Clock::time_point now, AwaitedJobs awaited) {
  if (!app.link) return std::nullopt;
  const WorkerLink& link = *app.link;
  switch (link.save_state) {
    case SaveState::OutcomeUnknown:
      return bilingual("Результат записи пока неизвестен. Ожидаем подтверждённый план.",
                       "Save outcome unknown. Waiting for the confirmed workspace.");
    case SaveState::Reading:
      return bilingual("Читаем подтверждённый план.", "Reading the confirmed workspace.");
    case SaveState::Idle:
      break;
  }
  // A settings action has action_saves false, so a caller asking for Saves falls through to the
  // read check.
  if (link.action_job && (awaited == AwaitedJobs::Any || link.action_saves)) return waiting_for_owner();
  if (link.read_job && now - link.read_job->job.started_at >= kReadShownAfter) return waiting_for_owner();
  return std::nullopt;
}

std::string draft_notice_text(const SubmitOutcome& outcome) {
  if (outcome.kind == SubmitOutcome::Kind::Refused) return outcome.text;
  return bilingual("Запись не подтверждена. Черновик сохранён.", "Save was not confirmed. Your draft is still open.");
}

// Taken from the table so that it stays the same as the notice of a SaveConfirmed reply.
std::string save_confirmed_notice() { return save_outcome_notice(SaveOutcome{SaveConfirmed{}}); }

std::string save_outcome_notice(const SaveOutcome& outcome) {
  const OutcomeNotice& notice = kOutcomeNotices[outcome.index()];
  return bilingual(notice.russian, notice.english);
}

std::string save_outcome_notice(const LocalError& error) { return error.display(); }

}  // namespace planner::workspace
