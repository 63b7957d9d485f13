#pragma once
// Arranges the active child rectangles of its object in child order: in a
// row, in a column, or in a grid of equal cells filled row by row from the
// top left. Children keep their own size (grid cells take cellSize); the
// block of children sits inside the padding by childAlignment. The layout
// rebuilds by itself at the end of the frame's late step when a child was
// added, removed, moved, shown, hidden or resized; rebuild() does it at once.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/UiGeometry.h"

namespace qv {

template <class T>
class Schema;
class Transform;
class UiRect;

enum class UiArrangement { Horizontal, Vertical, Grid };

struct UiPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
  static void describe(Schema<UiPadding>& s);
};

class UiLayout final : public Component {
 public:
  UiArrangement arrangement = UiArrangement::Vertical;
  Vec2 spacing{};  // x between columns, y between rows
  UiPadding padding;
  UiAlign childAlignment = UiAlign::TopLeft;
  Vec2 cellSize{100, 100};  // Grid
  int columns = 0;          // Grid: 0 fits as many as the width allows

  void rebuild();
  // Rebuilds when something it arranges changed since the last rebuild.
  void refresh();
  void markDirty() { dirty_ = true; }

  void onEnable() override;
  void onDisable() override;

  static void describe(Schema<UiLayout>& s);

 private:
  struct Item {
    UiRect* rect;
    Vec2 size;
    Vec2 topLeft;  // offset from the layout's top-left corner, y downwards
  };
  struct Seen {
    const Transform* child;
    bool active;
    Vec2 size;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Item> collect() const;
  Vec2 arrange(std::vector<Item>& items, float innerWidth) const;
  std::vector<Seen> snapshot() const;

  bool dirty_ = true;
  std::vector<Seen> seen_;
};

}  // namespace qv
