/*
 * Turns a synchronisation issue into one sentence for the user, in Russian or English. The issue's
 * kind selects the sentence, and bilingual picks between the two texts passed to it. Only the Http
 * kind looks at the stored status.
 */
#include "records/issue_message.h"

#include "base/check.h"
#include "model/language.h"

namespace planner {

std::string issue_message(const Issue& issue) {
  switch (issue.kind) {
    case IssueKind::Config:
      return bilingual("Укажите HTTPS-адрес и файл токена в QUENMARK_SYNC_URL и QUENMARK_TOKEN_FILE.",
                       "Set an HTTPS origin and token file in QUENMARK_SYNC_URL and QUENMARK_TOKEN_FILE.");
    case IssueKind::Credentials:
      return bilingual("Не удалось прочитать токен.", "Could not read the token.");
    case IssueKind::Certificates:
      return bilingual("Не удалось загрузить QUENMARK_CA_CERT.", "Could not load QUENMARK_CA_CERT.");
    case IssueKind::Network:
      return bilingual("Нет связи с сервером или не прошла проверка TLS.",
                       "Could not connect to the server or verify TLS.");
    case IssueKind::Http:
      // Both statuses point at the token, so the user gets that cause instead of a bare number.
      if (issue.http_status == 401 || issue.http_status == 403) {
        return bilingual("Сервер не принял токен.", "The server rejected the token.");
      }
      // The number goes between the translated prefix and the final period, so 404 gives "The
      // server returned HTTP 404." No range is checked, and 0 is printed as it is.
      return std::string(bilingual("Сервер ответил HTTP ", "The server returned HTTP ")) +
             std::to_string(issue.http_status) + ".";
    case IssueKind::Protocol:
      return bilingual("Сервер вернул неподдерживаемые данные.", "The server returned unsupported data.");
    case IssueKind::LocalSnapshot:
      return bilingual("Текущий локальный снимок выходит за ограничения синхронизации.",
                       "The current local snapshot exceeds the sync limits.");
    case IssueKind::Storage:
      return bilingual("Не удалось прочитать или сохранить данные синхронизации.", "Could not read or save sync data.");
    case IssueKind::Random:
      return bilingual("Не удалось создать идентификатор операции.", "Could not generate an operation ID.");
  }
  // Each of the nine kinds returns above, so only a value outside the enumeration gets here.
  PLANNER_CHECK(false, "unknown synchronisation issue kind");
  return {};
}

}  // namespace planner
