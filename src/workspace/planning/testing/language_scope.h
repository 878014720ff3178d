#pragma once
// Tests: switches the process-wide language for one scope and restores it afterwards.

#include "model/language.h"

namespace planner::workspace {

class LanguageScope {
 public:
  explicit LanguageScope(Language language) : was_english_(is_english()) { apply_language(language); }
  ~LanguageScope() { apply_language(was_english_ ? Language::English : Language::Russian); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

 private:
  bool was_english_;
};

}  // namespace planner::workspace
