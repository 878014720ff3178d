/*
 * Holds the language flag that decides which form of each label is shown. The flag starts from the
 * locale variables of the environment, read once, and a language setting may replace it later. The
 * label functions read it again on each call, so a switch shows the next time a label is fetched.
 * They return string literals: a pointer kept across a switch stays valid but still shows the old
 * language.
 */
#include "model/language.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "base/text.h"

namespace planner {

namespace {

// The local static is filled by the first call, also when several threads arrive together. Later
// changes to the environment have no effect on it.
const std::string& system_locale() {
  static const std::string text = detect_system_language();
  return text;
}

// The initial true is only a placeholder: readers and writers go through ensure_flag first, which
// stores the locale's answer.
std::atomic<bool> english_flag{true};
std::once_flag flag_initialised;

// Threads that arrive during the first call wait until the flag is set. Relaxed order is enough
// because the flag stands alone and publishes no other data.
void ensure_flag() {
  std::call_once(flag_initialised, [] { english_flag.store(locale_is_english(), std::memory_order_relaxed); });
}

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  // Copied at once, since a later change to the environment may invalidate the pointer from
  // getenv.
  return std::string(value);
}

}  // namespace

std::string system_locale_text(const std::optional<std::string>& lc_all, const std::optional<std::string>& lc_messages,
                               const std::optional<std::string>& lang) {
  // An empty or malformed value does not end the search: with LC_ALL empty and LANG set to
  // "ru_RU", the result is "ru_RU".
  for (const auto* value : {&lc_all, &lc_messages, &lang})
    if (value->has_value() && !(*value)->empty() && is_valid_utf8(**value)) return **value;
  return {};
}

std::string detect_system_language() {
  return system_locale_text(environment("LC_ALL"), environment("LC_MESSAGES"), environment("LANG"));
}

bool locale_text_is_english(std::string_view locale) {
  // Without a separator the search gives npos and substr keeps the whole text. So "ru_RU.UTF-8"
  // and "ru" both yield "ru", "rus" has three letters and counts as English, and "_ru" yields an
  // empty code, also English.
  const std::size_t end = locale.find_first_of("_-.@");
  const std::string_view code = locale.substr(0, end);
  const bool russian = code.size() == 2 && (code[0] == 'r' || code[0] == 'R') && (code[1] == 'u' || code[1] == 'U');
  return !russian;
}

bool locale_is_english() { return locale_text_is_english(system_locale()); }

bool is_english() {
  ensure_flag();
  return english_flag.load(std::memory_order_relaxed);
}

bool apply_language(Language language) { return apply_language_with_locale(language, system_locale()); }

bool apply_language_with_locale(Language language, std::string_view locale) {
  // The one-time initialisation must run before the store below. Otherwise the first later call of
  // is_english would run it and overwrite the chosen language with the locale's.
  ensure_flag();
  bool english = true;
  switch (language) {
    case Language::Russian:
      english = false;
      break;
    case Language::English:
      english = true;
      break;
    case Language::System:
      // Only this case uses the locale; the two explicit languages ignore it.
      english = locale_text_is_english(locale);
      break;
  }
  english_flag.store(english, std::memory_order_relaxed);
  return english;
}

const char* priority_label(Priority priority) {
  switch (priority) {
    case Priority::High:
      return bilingual("Высокий", "High");
    case Priority::Normal:
      return bilingual("Обычный", "Normal");
    case Priority::Low:
      return bilingual("Низкий", "Low");
  }
  // Reached only by a value outside the enumeration, as each enumerator returns above. The other
  // label functions end the same way, so callers get an empty text and not a null pointer.
  return "";
}

const char* repeat_label(Repeat repeat) {
  switch (repeat) {
    case Repeat::Never:
      return bilingual("Без повтора", "Does not repeat");
    case Repeat::Daily:
      return bilingual("Каждый день", "Daily");
    case Repeat::Weekly:
      return bilingual("Каждую неделю", "Weekly");
    case Repeat::Monthly:
      return bilingual("Каждый месяц", "Monthly");
    case Repeat::Yearly:
      return bilingual("Каждый год", "Yearly");
    case Repeat::AfterCompletion:
      return bilingual("После выполнения", "After completion");
  }
  return "";
}

const char* interface_font_label(InterfaceFont font) {
  switch (font) {
    case InterfaceFont::Default:
      return bilingual("По умолчанию", "Default");
    case InterfaceFont::LiberationSans:
      return bilingual("Без засечек", "Sans serif");
    case InterfaceFont::LiberationSerif:
      return bilingual("С засечками", "Serif");
    case InterfaceFont::LiberationMono:
      return bilingual("Моноширинный", "Monospace");
  }
  return "";
}

const char* accent_label(Accent accent) {
  switch (accent) {
    case Accent::Theme:
      return bilingual("Цвет темы", "Theme color");
    case Accent::Cyan:
      return bilingual("Бирюзовый", "Teal");
    case Accent::Blue:
      return bilingual("Синий", "Blue");
    case Accent::Yellow:
      return bilingual("Жёлтый", "Yellow");
    case Accent::Red:
      return bilingual("Красный", "Red");
    case Accent::Orange:
      return bilingual("Оранжевый", "Orange");
    case Accent::Green:
      return bilingual("Зелёный", "Green");
    case Accent::Purple:
      return bilingual("Фиолетовый", "Purple");
    case Accent::Pink:
      return bilingual("Розовый", "Pink");
    case Accent::Gray:
      return bilingual("Серый", "Gray");
  }
  return "";
}

const char* app_feature_label(AppFeature feature) {
  switch (feature) {
    case AppFeature::Planner:
      return bilingual("Планировщик", "Planner");
    case AppFeature::Upcoming:
      return bilingual("Планы", "Upcoming");
    case AppFeature::Calendar:
      return bilingual("Календарь", "Calendar");
    case AppFeature::DaySchedule:
      return bilingual("Расписание дня", "Day schedule");
    case AppFeature::Board:
      return bilingual("Доска", "Board");
    case AppFeature::Matrix:
      return bilingual("Матрица", "Matrix");
    case AppFeature::Timeline:
      return bilingual("График", "Timeline");
    case AppFeature::Habits:
      return bilingual("Привычки", "Habits");
    case AppFeature::FocusTimer:
      return bilingual("Таймер фокуса", "Focus timer");
    case AppFeature::Search:
      return bilingual("Глобальный поиск", "Workspace search");
  }
  return "";
}

// The array is built anew for each call in the language of that moment.
std::array<const char*, 7> weekday_short_name() {
  if (is_english()) return {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  return {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
}

const char* app_title() { return bilingual("Квенмарк", "Quenmark"); }

}  // namespace planner
