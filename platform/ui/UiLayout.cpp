/*
 * Positions child rectangles in a row, column or grid and notices when that has to be done again.
 * rebuild() collects the children, arranges them as a block from the top left, aligns the block
 * inside the padding and writes the results to each UiRect. It then stores a snapshot, which
 * refresh() compares with the current state. Offsets here run downwards, while UiRect positions
 * run upwards, so y is flipped at the end.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/schema/Schema.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace qv {

void UiPadding::describe(Schema<UiPadding>& s) {
  s.field("left", &UiPadding::left).field("right", &UiPadding::right).field("top", &UiPadding::top).field("bottom", &UiPadding::bottom);
}

void UiLayout::describe(Schema<UiLayout>& s) {
  s.field("arrangement", &UiLayout::arrangement)
      .field("spacing", &UiLayout::spacing)
      .field("padding", &UiLayout::padding)
      .field("childAlignment", &UiLayout::childAlignment)
      .field("cellSize", &UiLayout::cellSize)
      .field("columns", &UiLayout::columns);
  s.op("rebuild", &UiLayout::rebuild);
}

void UiLayout::onEnable() {
  // Forces a rebuild at the next refresh.
  dirty_ = true;
  runtime().system<UiSystem>().addLayout(*this);
}

void UiLayout::onDisable() {
  if (UiSystem* ui = runtime().findSystem<UiSystem>()) ui->removeLayout(*this);
}

std::vector<UiLayout::Item> UiLayout::collect() const {
  std::vector<Item> items;
  for (Transform* child : transform().children()) {
    SceneObject& o = child->object();
    // Inactive children, those about to be destroyed and those without a UiRect take no space.
    UiRect* r = o.activeSelf() && !o.destroyPending() ? o.getComponent<UiRect>() : nullptr;
    if (!r) continue;
    items.push_back({r, arrangement == UiArrangement::Grid ? cellSize : r->size(), {}});
  }
  return items;
}

// Places the items from the top left with no padding; returns the block's size.
Vec2 UiLayout::arrange(std::vector<Item>& items, float innerWidth) const {
  if (items.empty()) return {};
  Vec2 block{};
  if (arrangement == UiArrangement::Horizontal) {
    for (Item& it : items) {
      it.topLeft = {block.x, 0};
      block.x += it.size.x + spacing.x;
      block.y = std::max(block.y, it.size.y);
    }
    // Removes the spacing added after the last item: widths 50 and 30 with spacing 10 add up to
    // 100, and the block is 90. The early return for no items keeps this from going negative.
    block.x -= spacing.x;
  } else if (arrangement == UiArrangement::Vertical) {
    for (Item& it : items) {
      it.topLeft = {0, block.y};
      block.y += it.size.y + spacing.y;
      block.x = std::max(block.x, it.size.x);
    }
    block.y -= spacing.y;
  } else {
    float step = cellSize.x + spacing.x;
    // n cells need only n - 1 gaps, so one spacing is added to the width first: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
    float fit = step > 0 ? std::floor((innerWidth + spacing.x) / step) : 1.0f;
    // The clamp comes before the conversion to int and gives at least one column, which the
    // divisions below need. It also keeps the count within the number of items.
    int cols = columns > 0 ? columns : int(std::clamp(fit, 1.0f, float(items.size())));
    int count = int(items.size());
    // Rows round up: 7 items in 3 columns make (7 + 2) / 3 = 3. The block is only as wide as the
    // columns in use.
    int used = std::min(cols, count), rows = (count + cols - 1) / cols;
    for (int i = 0; i < count; ++i)
      items[size_t(i)].topLeft = {float(i % cols) * (cellSize.x + spacing.x), float(i / cols) * (cellSize.y + spacing.y)};
    block = {used * cellSize.x + (used - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  }
  return block;
}

void UiLayout::rebuild() {
  dirty_ = false;
  UiRect* self = getComponent<UiRect>();
  if (!self) return;
  std::vector<Item> items = collect();
  Vec2 area = self->size();
  Vec2 inner{area.x - padding.left - padding.right, area.y - padding.top - padding.bottom};
  Vec2 block = arrange(items, inner.x);
  Vec2 align = alignFraction(childAlignment);
  // alignFraction() counts y from the bottom, hence 1 - align.y for an offset from the top. A
  // block larger than the inner area gives a negative remainder and sticks out on the sides the
  // alignment leaves free.
  Vec2 origin{padding.left + (inner.x - block.x) * align.x, padding.top + (inner.y - block.y) * (1 - align.y)};
  for (Item& it : items) {
    // Each child also lines up across the row or column by the same alignment.
    Vec2 cross{arrangement == UiArrangement::Vertical ? (block.x - it.size.x) * align.x : 0,
               arrangement == UiArrangement::Horizontal ? (block.y - it.size.y) * (1 - align.y) : 0};
    Vec2 at = origin + it.topLeft + cross;
    UiRect& r = *it.rect;
    // With both anchors on the parent's top-left corner the anchor span is zero, so sizeDelta is
    // the whole size and the position is measured from that corner.
    r.setAnchors({0, 1}, {0, 1});
    r.sizeDelta = it.size;
    // Moves from the item's top-left corner to its pivot. An item at {10, 20} of size 100x40 with
    // a centred pivot gets {60, -40}.
    r.anchoredPosition = {at.x + it.size.x * r.pivot.x, -(at.y + it.size.y * (1 - r.pivot.y))};
  }
  // Taken after the children were written, so the layout's own changes do not trigger another
  // rebuild.
  seen_ = snapshot();
}

// Holds the layout's own size first, then the children in order, so a resize, a reorder or a
// switched child makes it differ. Spacing, padding and the other settings are not in it; after
// changing those, call markDirty() or rebuild().
std::vector<UiLayout::Seen> UiLayout::snapshot() const {
  std::vector<Seen> out;
  if (UiRect* self = getComponent<UiRect>()) out.push_back({&transform(), true, self->size()});
  for (Transform* child : transform().children()) {
    UiRect* r = child->object().getComponent<UiRect>();
    out.push_back({child, child->object().activeSelf(), r ? r->size() : Vec2{}});
  }
  return out;
}

void UiLayout::refresh() {
  if (dirty_ || snapshot() != seen_) rebuild();
}

}  // namespace qv
