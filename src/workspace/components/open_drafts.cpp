/*
 * Passes two events, a newly confirmed plan and a save's verdict, on to the handlers of the
 * separate drafts, and sums up the verdicts' results.
 */
#include "workspace/components/open_drafts.h"

#include "workspace/components/confirmation_saves.h"
#include "workspace/components/editor_base.h"
#include "workspace/components/name_dialog_saves.h"
#include "workspace/components/planner_entry.h"
#include "workspace/components/quick_add.h"
#include "workspace/components/work_hours_saves.h"

namespace planner::workspace {

void follow_confirmed_plan(WorkspaceApp& app) {
  follow_confirmed_editor(app);
  follow_confirmed_name_dialog(app);
  follow_confirmed_confirmations(app);
  follow_confirmed_work_hours(app);
}

bool settle_unsettled_saves(WorkspaceApp& app, const SaveVerdict& verdict) {
  bool stored = false;
  // The braced list runs all the settle functions before the loop starts, so one stored save does
  // not keep the later drafts from their verdict. A draft with nothing settled gives none, which
  // is unequal to Stored.
  for (const std::optional<SaveFate> fate :
       {settle_editor_draft(app, verdict), settle_name_dialog(app, verdict), settle_quick_add(app, verdict),
        settle_planner_entries(app, verdict), settle_purge_confirmation(app, verdict),
        settle_restore_confirmation(app, verdict), settle_work_hours_form(app, verdict)})
    stored = stored || fate == SaveFate::Stored;
  return stored;
}

}  // namespace planner::workspace
