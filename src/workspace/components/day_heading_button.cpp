/*
 * Forwards to the shared disclosure row and reads the palette again on each call, so the heading
 * keeps no colour or state of its own.
 */
#include "workspace/components/day_heading_button.h"

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/disclosure_row.h"

namespace planner::workspace {

Response day_heading_button(const WorkspaceApp& app, Ui& ui, std::string label, bool today, std::uint64_t count) {
  const Palette palette = read_palette();
  return section_disclosure_row(ui, label, count, Disclosure::None, today ? palette.accent : palette.text,
                                app.view.kind() == ViewKind::Upcoming);
}

}  // namespace planner::workspace
