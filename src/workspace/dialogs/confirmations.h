#pragma once
// The bodies of the two confirmations before sweeping changes: deleting a task from the
// trash for good, and replacing the plan by a backup.

#include <cstddef>
#include <string>

#include "model/plan.h"
#include "workspace/components/plan_changed_banner.h"
#include "workspace/widgets/layers/dialog_buttons.h"

namespace planner::workspace {

class Ui;

// "This backup contains {} items and will replace your current plan." with the number of
// task records (events, archived and trashed ones included).
std::string restore_summary(const Plan& backup);

// 320 wide: "Delete task", the plan-changed banner, the question, Delete / Cancel. The title
// row's close button and Cancel set `answer.cancelled`; Delete sets `answer.confirmed`.
void confirm_delete_from_trash(Ui& ui, const PlanChangedBanner& banner, DialogAnswer& answer);

// 320 wide: "Restore data", the banner, restore_summary, Restore / Cancel; the flags as above.
void show_restore_data(Ui& ui, const Plan& backup, const PlanChangedBanner& banner, DialogAnswer& answer);

}  // namespace planner::workspace
