/*
 * Caches the wrapped rows of recently drawn fields, so an unchanged text costs a lookup and a
 * comparison instead of a wrap. Drawing wraps the whole text on a mismatch; an edit reported
 * through `changed` updates text and rows together, so the next draw finds them matching.
 */
#include "workspace/widgets/text/multi_line_fields.h"

#include <algorithm>

namespace planner::workspace {

MultiLineFields::Field& MultiLineFields::field(WidgetId id, std::string_view text, FontChoice font, float width,
                                               const TextMetrics& metrics) {
  ++clock_;
  auto found = std::find_if(fields_.begin(), fields_.end(), [&](const Field& field) { return field.id == id; });
  if (found == fields_.end()) {
    // Erasing shifts the later elements, so earlier references into fields_ no longer hold. The
    // evicted field's scroll is lost and starts at 0 again.
    if (fields_.size() >= kFields)
      fields_.erase(std::min_element(fields_.begin(), fields_.end(),
                                     [](const Field& a, const Field& b) { return a.used < b.used; }));
    fields_.push_back(Field{id, font, width, std::string(text), wrap_for_editing(text, width, metrics), 0, clock_});
    return fields_.back();
  }
  Field& field = *found;
  field.used = clock_;
  if (field.font != font || field.width != width || field.text != text) {
    field.font = font;
    field.width = width;
    field.text.assign(text);
    field.rows = wrap_for_editing(text, width, metrics);
  }
  return field;
}

const MultiLineFields::Field* MultiLineFields::find(WidgetId id) const {
  const auto found = std::find_if(fields_.begin(), fields_.end(), [&](const Field& field) { return field.id == id; });
  return found == fields_.end() ? nullptr : &*found;
}

void MultiLineFields::changed(Field& field, std::string_view text, TextChange change, const TextMetrics& metrics) {
  field.text.assign(text);
  // Only the width comes from the field, so `metrics` must measure in field.font or new rows will
  // not match the kept ones.
  rewrap_after_change(field.rows, text, change, field.width, metrics);
}

}  // namespace planner::workspace
