#pragma once
// The process-wide language flag and the bilingual labels of the settings enums.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/interface_settings.h"
#include "model/navigation/navigation_types.h"
#include "model/task_kinds.h"

namespace planner {

// True when the interface is English. Initialised once per process from the system
// locale on first use; apply_language overrides it.
bool is_english();
// Sets the flag from the plan's setting (system: the locale test on the system locale
// text, computed once per process). Returns the stored value.
bool apply_language(Language language);
bool apply_language_with_locale(Language language, std::string_view locale);

// The system locale text from given variable values: the first of LC_ALL, LC_MESSAGES,
// LANG that is set, valid UTF-8 and not empty; empty when none qualifies.
std::string system_locale_text(const std::optional<std::string>& lc_all, const std::optional<std::string>& lc_messages,
                               const std::optional<std::string>& lang);
// The one-time initialiser: system_locale_text over the process environment.
std::string detect_system_language();
// The locale test: false (Russian) exactly when the language code is "ru" in any ASCII case.
bool locale_text_is_english(std::string_view locale);
// The one-time initialiser of the flag.
bool locale_is_english();

// The form of a bilingual text for the current language.
inline const char* bilingual(const char* russian, const char* english) { return is_english() ? english : russian; }

const char* priority_label(Priority priority);
const char* repeat_label(Repeat repeat);
const char* interface_font_label(InterfaceFont font);
const char* accent_label(Accent accent);
const char* app_feature_label(AppFeature feature);
// Monday first.
std::array<const char*, 7> weekday_short_name();
const char* app_title();

}  // namespace planner
