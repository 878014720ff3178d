/*
 * Reads and writes the parts of the navigation order that the generic record table cannot express:
 * an entry that is either a bare name or an object around an item, and the pair of mobile pins.
 * Both delegate the item names to the NavigationItem codec, and both readers assign a new value
 * only after the whole of it has been read.
 */
#include "codecs/plan/navigation_json.h"

#include <string>

#include "codecs/json/enum_form.h"

namespace planner::json {

namespace {

// Position links this table to kEntryKinds: read_enum returns an index here, and the kind is taken
// from the same index there.
constexpr Variant kEntryVariants[] = {{"item", VariantKind::newtype}, {"projects"}, {"tags"}};
constexpr EnumForm kEntryForm{"NavigationEntry", kEntryVariants};
constexpr NavigationEntry::Kind kEntryKinds[] = {NavigationEntry::Kind::Item, NavigationEntry::Kind::Projects,
                                                 NavigationEntry::Kind::Tags};

}  // namespace

void Codec<NavigationEntry>::write(Writer& w, const NavigationEntry& value) {
  if (value.kind == NavigationEntry::Kind::Item) {
    begin_variant(w, "item");
    Codec<NavigationItem>::write(w, value.item);
    end_variant(w);
  } else {
    // Any kind other than Item and Projects is written as "tags", so a new kind needs its own
    // branch here.
    write_unit_variant(w, value.kind == NavigationEntry::Kind::Projects ? "projects" : "tags");
  }
}

ReadStatus Codec<NavigationEntry>::read(Reader& r, NavigationEntry& out) {
  NavigationItem item = NavigationItem::Today;
  // The callback can ignore its index because "item" is the only variant that carries a value.
  auto index = read_enum(r, kEntryForm, [&](std::size_t) { return Codec<NavigationItem>::read(r, item); });
  PLANNER_TRY(index);
  // Entries without an item get Today, the same filler each time.
  out = NavigationEntry{kEntryKinds[*index], *index == 0 ? item : NavigationItem::Today};
  return ok_status();
}

}  // namespace planner::json

namespace planner::plan_json {

void MobilePinsCodec::write(json::Writer& w, const Pins& pins) {
  PLANNER_CHECK(pins.has_value(), "mobile pins are written only when present");
  w.begin_array();
  json::Codec<NavigationItem>::write(w, pins->first);
  json::Codec<NavigationItem>::write(w, pins->second);
  w.end_array();
}

json::ReadStatus MobilePinsCodec::read(json::Reader& r, Pins& out) {
  auto is_null = r.read_null_if_present();
  PLANNER_TRY(is_null);
  // Cleared before the null check, so null gives no pins, and a failed array also leaves none
  // instead of the old pair.
  out.reset();
  if (*is_null) return json::ok_status();
  std::pair<NavigationItem, NavigationItem> pins{};
  const std::string text = json::array_length_text(2);
  auto status = json::read_fixed_array(r, text, text, 2, [&](std::size_t index) {
    return json::Codec<NavigationItem>::read(r, index == 0 ? pins.first : pins.second);
  });
  PLANNER_TRY(status);
  out = pins;
  return json::ok_status();
}

json::ReadResult<NavigationOrder> navigation_order_from_json(json::Reader& r) {
  return json::read_value<NavigationOrder>(r);
}
json::ReadResult<NavigationEntry> navigation_entry_variant_from_json(json::Reader& r) {
  return json::read_value<NavigationEntry>(r);
}

}  // namespace planner::plan_json
