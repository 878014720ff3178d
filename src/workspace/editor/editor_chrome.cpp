/*
 * Derives the editor's texts from whether the draft is an event and already exists, and its width
 * from the window's alone, keeping no state between calls.
 */
#include "workspace/editor/editor_chrome.h"

#include <algorithm>

#include "model/language.h"

namespace planner::workspace {

namespace {

constexpr float kNarrowMargin = 56;
constexpr float kWideMargin = 72;

}  // namespace

EditorChrome editor_chrome(const TaskDraft& draft, bool existing, float window_width) {
  EditorChrome chrome;
  const bool event = draft.task.event;
  if (existing) {
    chrome.title = event ? bilingual("Событие", "Event") : bilingual("Задача", "Task");
    chrome.save_label = bilingual("Сохранить", "Save");
  } else if (event) {
    chrome.title = bilingual("Новое событие", "New event");
    chrome.save_label = bilingual("Создать событие", "Create event");
  } else {
    chrome.title = bilingual("Новая задача", "New task");
    chrome.save_label = bilingual("Создать задачу", "Create task");
  }
  chrome.narrow = window_width < kEditorNarrowWidth;
  // A 599 window is narrow and gives 543, cut to 540, while 600 is wide and gives 528; one no
  // wider than its margin still gets 1.
  chrome.width = std::clamp(window_width - (chrome.narrow ? kNarrowMargin : kWideMargin), 1.0f, kEditorMaxWidth);
  return chrome;
}

}  // namespace planner::workspace
