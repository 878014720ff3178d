#pragma once
// What the window keeps of its multi-line fields from frame to frame: each field's wrapped
// rows and scroll, and the caret and selection of the one field being edited. A field's
// rows are wrapped again only where its text changed, so that a long text costs nothing in
// a frame that does not change it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/native/font_definitions.h"
#include "workspace/widgets/response.h"
#include "workspace/widgets/text/editor_rows.h"
#include "workspace/widgets/text/text_editing.h"

namespace planner::workspace {

class MultiLineFields {
 public:
  static constexpr std::size_t kFields = 8;

  struct Field {
    WidgetId id = 0;
    FontChoice font;
    float width = 0;
    // The text the rows were wrapped from.
    std::string text;
    std::vector<TextSpan> rows;
    // How far down the field's rows are scrolled, in points.
    float scroll = 0;
    std::uint64_t used = 0;
  };

  // The field's rows for its text at the width, wrapped again when the text, the font or the
  // width changed; the least recently drawn of kFields fields makes room for a new one.
  // Valid until the next call.
  Field& field(WidgetId id, std::string_view text, FontChoice font, float width, const TextMetrics& metrics);
  // The field as last drawn (null when it is not kept).
  const Field* find(WidgetId id) const;
  // The field changed its own text (`field.text` is still the text before the change).
  static void changed(Field& field, std::string_view text, TextChange change, const TextMetrics& metrics);

  // The field being edited (0: none), its caret and selection.
  WidgetId editing = 0;
  TextSelection selection;
  // The time since the caret last moved, for its blinking.
  float caret_time = 0;
  // The primary button went down in the edited field and is held: dragging selects.
  bool selecting = false;

 private:
  std::vector<Field> fields_;
  std::uint64_t clock_ = 0;
};

}  // namespace planner::workspace
