/*
 * Measures a column of children, then writes their rects from the top edge down. Both passes skip
 * the same children and ask preferredHeightOf for each height, so a fitted group matches its
 * stack. Nested groups are measured recursively.
 */
#include "platform/ui/vertical_layout.h"

#include "platform/scene/node.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"

namespace baize {

namespace {

// Lets arrange() use a child's RectTransform without a null check.
bool takesPart(const Node& child) {
  if (!child.activeSelf() || !child.getComponent<RectTransform>()) return false;
  auto* le = child.getComponent<LayoutElement>();
  return !le || !le->ignoreLayout;
}

}  // namespace

float preferredHeightOf(const Node& node) {
  float h = -1;
  if (auto* le = node.getComponent<LayoutElement>()) h = std::max(le->preferredHeight, le->minHeight);
  // A negative height counts as unset and falls through; 0 is a real answer.
  if (h >= 0) return h;
  if (auto* group = node.getComponent<VerticalLayoutGroup>()) return group->contentHeight();
  if (auto* rt = node.getComponent<RectTransform>()) return rt->rect().height;
  return 0;
}

float VerticalLayoutGroup::contentHeight() const {
  float total = padding.y + padding.w;
  int count = 0;
  for (const auto& child : node().children()) {
    if (!takesPart(*child)) continue;
    total += preferredHeightOf(*child);
    ++count;
  }
  if (count > 1) total += spacing * static_cast<float>(count - 1);
  return total;
}

void VerticalLayoutGroup::arrange() {
  auto* own = node().getComponent<RectTransform>();
  if (!own) return;
  if (fitHeight) {
    // Stretched anchors already supply part of the height: content 120, anchors 0 to 1 and a
    // parent of 100 leave 20.
    own->sizeDelta.y = contentHeight() - (own->anchorMax.y - own->anchorMin.y) *
                                             (node().parent() ? frameOf(*node().parent()).rect.height : 0.0f);
  }
  float y = -padding.w;
  for (const auto& child : node().children()) {
    if (!takesPart(*child)) continue;
    auto* rt = child->getComponent<RectTransform>();
    const float h = preferredHeightOf(*child);
    rt->anchorMin.y = rt->anchorMax.y = 1;
    rt->pivot.y = 1;
    rt->anchoredPosition.y = y;
    rt->sizeDelta.y = h;
    if (childForceExpandWidth) {
      rt->anchorMin.x = 0;
      rt->anchorMax.x = 1;
      rt->sizeDelta.x = -(padding.x + padding.z);
      // Paddings 10 and 20 with pivot 0.5 give -5, so in a 100-wide group the child spans 10 to
      // 80.
      rt->anchoredPosition.x = padding.x * (1 - rt->pivot.x) - padding.z * rt->pivot.x;
    }
    y -= h + spacing;
  }
}

}  // namespace baize
