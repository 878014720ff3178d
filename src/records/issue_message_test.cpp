/*
 * Checks the exact wording of issue messages in both languages. A table pairs each issue with its
 * Russian and English text, and one loop switches the language, asks for the message and compares.
 * The language is state shared by the whole process, so the test saves it first and puts it back
 * at the end.
 */
#include "records/issue_message.h"

#include <gtest/gtest.h>

#include "model/interface_settings.h"
#include "model/language.h"

namespace planner {
namespace {

struct Expected {
  Issue issue;
  const char* russian;
  const char* english;
};

TEST(IssueMessageTest, BothLanguagesExactly) {
  // Every issue kind appears at least once. Http has six rows: 401 and 403 share the token
  // message, 400 and 404 show that nearby statuses still print their number, and 0 shows that an
  // unset status is printed too.
  const Expected cases[] = {
      {Issue::of(IssueKind::Config), "Укажите HTTPS-адрес и файл токена в QUENMARK_SYNC_URL и QUENMARK_TOKEN_FILE.",
       "Set an HTTPS origin and token file in QUENMARK_SYNC_URL and QUENMARK_TOKEN_FILE."},
      {Issue::of(IssueKind::Credentials), "Не удалось прочитать токен.", "Could not read the token."},
      {Issue::of(IssueKind::Certificates), "Не удалось загрузить QUENMARK_CA_CERT.",
       "Could not load QUENMARK_CA_CERT."},
      {Issue::of(IssueKind::Network), "Нет связи с сервером или не прошла проверка TLS.",
       "Could not connect to the server or verify TLS."},
      {Issue::http(401), "Сервер не принял токен.", "The server rejected the token."},
      {Issue::http(403), "Сервер не принял токен.", "The server rejected the token."},
      {Issue::http(400), "Сервер ответил HTTP 400.", "The server returned HTTP 400."},
      {Issue::http(404), "Сервер ответил HTTP 404.", "The server returned HTTP 404."},
      {Issue::http(500), "Сервер ответил HTTP 500.", "The server returned HTTP 500."},
      {Issue::http(0), "Сервер ответил HTTP 0.", "The server returned HTTP 0."},
      {Issue::of(IssueKind::Protocol), "Сервер вернул неподдерживаемые данные.",
       "The server returned unsupported data."},
      {Issue::of(IssueKind::LocalSnapshot), "Текущий локальный снимок выходит за ограничения синхронизации.",
       "The current local snapshot exceeds the sync limits."},
      {Issue::of(IssueKind::Storage), "Не удалось прочитать или сохранить данные синхронизации.",
       "Could not read or save sync data."},
      {Issue::of(IssueKind::Random), "Не удалось создать идентификатор операции.",
       "Could not generate an operation ID."},
  };
  // Read before the loop, because the first apply_language call overwrites it.
  const bool was_english = is_english();
  for (const Expected& c : cases) {
    // The language must be set before each call, since the message is chosen when issue_message
    // runs.
    apply_language(Language::Russian);
    EXPECT_EQ(issue_message(c.issue), c.russian);
    apply_language(Language::English);
    EXPECT_EQ(issue_message(c.issue), c.english);
  }
  // EXPECT_EQ records a failure without leaving the test, so a wrong text does not skip this
  // restore.
  apply_language(was_english ? Language::English : Language::Russian);
}

}  // namespace
}  // namespace planner
