// Canvas layout: anchored rectangles at two screen sizes, drawing order, hit testing, group opacity
// and layout heights.
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/vertical_layout.h"
#include "support/ui_fixture.h"

namespace baize {
namespace {

using testing::UiFixture;

// Checks where rectangles end up on the canvas and which element a touch then reaches. A table of
// anchor settings is run against several screen sizes, each row working out its expected rectangle
// from the canvas size of the moment. Other tests build small trees of buttons, groups and
// canvases, then compare layout() output, frames or click counts. Coordinates start at the
// canvas's bottom-left corner with y upwards, and sizes are in canvas units, not pixels.
struct AnchorCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  // The expected canvas rectangle as a function of the canvas size.
  Rect (*expected)(glm::vec2 canvas);
};

// The anchors pick a point or span of the parent, position moves the pivot from there, and
// sizeDelta is added to the span's size. Where both anchors are equal the span is zero, so
// sizeDelta is the whole size.
const AnchorCase kAnchorCases[] = {
    {"top-left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {20, -30},
     {200, 100},
     [](glm::vec2 c) {
       // The pivot, here the top-left corner, sits 30 below the canvas top. The bottom edge is
       // therefore at c.y - 30 - 100 = c.y - 130.
       return Rect{20, c.y - 130, 200, 100};
     }},
    {"bottom-right corner",
     {1, 0},
     {1, 0},
     {1, 0},
     {-10, 10},
     {50, 60},
     [](glm::vec2 c) {
       return Rect{c.x - 60, 10, 50, 60};
     }},
    {"centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 50},
     {300, 80},
     [](glm::vec2 c) {
       // The pivot is 50 above the middle and the box is 80 high, so its bottom edge is 50 - 40 =
       // 10 above the middle.
       return Rect{c.x / 2 - 150, c.y / 2 + 10, 300, 80};
     }},
    {"stretch with a margin",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -40},
     [](glm::vec2 c) {
       // The span is the whole canvas and sizeDelta takes 40 off it; the centred pivot splits that
       // into 20 on each side.
       return Rect{20, 20, c.x - 40, c.y - 40};
     }},
    {"top bar",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 0},
     {0, 90},
     [](glm::vec2 c) {
       // The two axes differ: the width stretches with the canvas, while the height is fixed at 90
       // because the vertical anchors coincide.
       return Rect{0, c.y - 90, c.x, 90};
     }},
};

struct ScreenCase {
  int width, height;
  glm::vec2 canvasSize;  // canvas units, scale blended halfway between width and height
};

// The blend is a geometric mean. For 1024x768 the ratios to 1280x720 are 0.8 and 1.0667, the scale
// is sqrt(0.8 * 1.0667) = 0.9238, and 1024 / 0.9238 gives 1108.5 units. A plain average would give
// about 1097.
const ScreenCase kScreens[] = {{1280, 720, {1280, 720}}, {1024, 768, {1108.51f, 831.38f}}};

void expectNear(const Rect& a, const Rect& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 0.05f) << what;
  EXPECT_NEAR(a.y, b.y, 0.05f) << what;
  EXPECT_NEAR(a.width, b.width, 0.05f) << what;
  EXPECT_NEAR(a.height, b.height, 0.05f) << what;
}

TEST(UiLayout, AnchoredRectanglesFollowTheScreen) {
  for (const ScreenCase& screen : kScreens) {
    UiFixture ui(screen.width, screen.height);
    ASSERT_NEAR(ui.canvas->size().x, screen.canvasSize.x, 0.05f);
    ASSERT_NEAR(ui.canvas->size().y, screen.canvasSize.y, 0.05f);
    for (const AnchorCase& c : kAnchorCases) {
      RectTransform& rt = ui.element(c.name, {0, 0}, c.position, c.sizeDelta);
      rt.anchorMin = c.anchorMin;
      rt.anchorMax = c.anchorMax;
      rt.pivot = c.pivot;
      const Rect want = c.expected(ui.canvas->size());
      expectNear(rt.frame().canvasBounds(), want, c.name);
      EXPECT_NEAR(rt.rect().width, want.width, 0.05f) << c.name;
      // A touch at the rectangle's centre on the screen lands on it.
      EXPECT_EQ(ui.canvas->raycast(ui.canvas->screenToCanvas(ui.pixels(want.center()))), nullptr)
          << "no graphic yet: " << c.name;
      rt.node().addComponent<Image>();
      // The point goes from canvas units to pixels and back, so the touch conversion is tested
      // along with the rectangle.
      EXPECT_EQ(ui.canvas->raycast(ui.canvas->screenToCanvas(ui.pixels(want.center()))), &rt.node()) << c.name;
      // Hidden so it cannot catch the next row's touch. The stretched rectangle, for one, covers
      // the centre of the top bar, where nothing may be hit before the bar has its image.
      rt.node().setActive(false);
    }
  }
}

TEST(UiLayout, AnExpandingCanvasHoldsTheWholeReferenceOnEveryScreenShape) {
  struct Case {
    int width, height;
    glm::vec2 size;
  };
  // The smaller of the two ratios sets the scale, so neither side falls below 1280x720. At 800x600
  // that is min(0.625, 0.833) = 0.625, giving 1280x960; at 2560x720 it is 1, and the extra width
  // becomes extra canvas.
  for (const Case& c :
       {Case{1280, 720, {1280, 720}}, Case{800, 600, {1280, 960}}, Case{1024, 768, {1280, 960}},
        Case{2560, 1440, {1280, 720}}, Case{720, 1280, {1280, 2275.56f}}, Case{2560, 720, {2560, 720}}}) {
    UiFixture ui(c.width, c.height);
    ui.canvas->expand = true;
    EXPECT_NEAR(ui.canvas->size().x, c.size.x, 0.05f) << c.width << "x" << c.height;
    EXPECT_NEAR(ui.canvas->size().y, c.size.y, 0.05f) << c.width << "x" << c.height;
  }
}

TEST(UiLayout, CanvasRectangleIsCentredOnItsPivot) {
  UiFixture ui(1280, 720);
  const Rect r = ui.canvasNode->getComponent<RectTransform>()->rect();
  // rect() is relative to the element's own pivot, unlike canvasBounds(), so a centred canvas
  // starts at minus half its size.
  EXPECT_EQ(r, (Rect{-640, -360, 1280, 720}));
}

TEST(UiLayout, ChildrenNestInTheirParentsScaledAndTurned) {
  UiFixture ui;
  RectTransform& panel = ui.element("Panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
  panel.node().setLocalScale({0.5f, 0.5f, 1});
  RectTransform& corner = ui.element("Corner", {1, 1}, {0, 0}, {20, 20}, &panel.node());
  corner.pivot = {1, 1};
  // Half size about the panel's centre: its top-right corner moves from (840, 460) to (740, 410).
  expectNear(corner.frame().canvasBounds(), Rect{730, 400, 10, 10}, "scaled");

  // The scale is reset first, or the turn would be measured on a panel of half the size.
  panel.node().setLocalScale({1, 1, 1});
  panel.node().setLocalEulerAngles({0, 0, 90});
  // A quarter turn anticlockwise takes the top-right corner to the top-left: (640 - 100, 360 + 200).
  const Rect turned = corner.frame().canvasBounds();
  // The corner lies (200, 100) from the centre, and the turn takes that to (-100, 200). The small
  // square stays inside the panel, so this point is now its left and top edge.
  EXPECT_NEAR(turned.x, 540, 0.05f);
  EXPECT_NEAR(turned.yMax(), 560, 0.05f);
}

TEST(UiLayout, FirstChildIsDrawnFirstAndLastChildCatchesTheTouch) {
  UiFixture ui;
  Button& under = ui.button("Under", {600, 360}, {200, 200});
  Button& over = ui.button("Over", {700, 360}, {200, 200});
  int underClicks = 0, overClicks = 0;
  under.onClick.addListener([&](const auto&) { ++underClicks; });
  over.onClick.addListener([&](const auto&) { ++overClicks; });

  const auto order = ui.app.engine().ui.layout(*ui.canvas);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].node, &under.node());

  // The buttons overlap between x 600 and 700, so 650 lies on both and only the drawing order
  // decides.
  ui.app.tap({650, 360});
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(underClicks, 0);

  // Becoming the last sibling puts the button on top, and the same touch now goes to it.
  under.node().setAsLastSibling();
  ui.app.tap({650, 360});
  EXPECT_EQ(underClicks, 1);
  EXPECT_EQ(overClicks, 1);

  // Away from the overlap each button gets its own touches.
  ui.app.tap({760, 360});
  EXPECT_EQ(overClicks, 2);
}

TEST(UiLayout, CanvasDrawnOnTopTakesTouchesFirst) {
  UiFixture ui;
  Button& game = ui.button("Pause", {640, 360}, {200, 200});
  Node& overlayNode = ui.app.scene().createNode("AdOverlay");
  auto& overlay = overlayNode.addComponent<Canvas>();
  overlay.sortOrder = 10;
  Button& close = ui.button("Close", {640, 360}, {100, 100}, &overlayNode);
  int gameClicks = 0, closeClicks = 0;
  game.onClick.addListener([&](const auto&) { ++gameClicks; });
  close.onClick.addListener([&](const auto&) { ++closeClicks; });

  ui.app.tap({640, 360});
  EXPECT_EQ(closeClicks, 1);
  EXPECT_EQ(gameClicks, 0);
  // Where the overlay has nothing, the game's canvas gets the touch.
  ui.app.tap({720, 360});
  EXPECT_EQ(gameClicks, 1);
  overlayNode.setActive(false);
  ui.app.tap({640, 360});
  EXPECT_EQ(gameClicks, 2);
}

TEST(UiLayout, LabelOnAButtonPassesTouchesToTheButton) {
  UiFixture ui;
  Button& b = ui.button("Play", {640, 360}, {300, 80});
  // The text covers the whole button, so any tap on the button also falls on the label.
  RectTransform& text = ui.element("Text", {0.5f, 0.5f}, {0, 0}, {300, 80}, &b.node());
  text.node().addComponent<Label>().text = "PLAY";
  int clicks = 0;
  b.onClick.addListener([&](const auto&) { ++clicks; });
  ui.app.tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

TEST(UiLayout, GroupOpacityMultipliesAndCanLetTouchesThrough) {
  UiFixture ui;
  Button& back = ui.button("Back", {640, 360}, {400, 400});
  RectTransform& overlay = ui.element("Overlay", {0, 0}, {640, 360}, {400, 400});
  auto& outer = overlay.node().addComponent<CanvasGroup>();
  outer.alpha = 0.5f;
  Button& front = ui.button("Front", {200, 200}, {300, 300}, &overlay.node());
  // Measured from the overlay's bottom-left corner, {200, 200} is its centre, which puts this
  // button over the one behind at (640, 360).
  front.node().getComponent<RectTransform>()->setAnchors({0, 0});
  auto& inner = front.node().addComponent<CanvasGroup>();
  inner.alpha = 0.5f;
  int backClicks = 0, frontClicks = 0;
  back.onClick.addListener([&](const auto&) { ++backClicks; });
  front.onClick.addListener([&](const auto&) { ++frontClicks; });

  for (const auto& e : ui.app.engine().ui.layout(*ui.canvas)) {
    if (e.node == &front.node()) {
      // The element's own group and its parent's multiply: 0.5 * 0.5 = 0.25.
      EXPECT_FLOAT_EQ(e.opacity, 0.25f);
    }
  }

  ui.app.tap({640, 360});
  EXPECT_EQ(frontClicks, 1);

  // A group that is not interactable still covers what lies under it.
  outer.interactable = false;
  ui.app.tap({640, 360});
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);

  // One that does not block lets the touch reach the button behind.
  outer.interactable = true;
  // The flag is set on the outer group only, yet the button inside it lets the touch through as
  // well. Interactable is back on, so this flag alone makes the difference.
  outer.blocksRaycasts = false;
  ui.app.tap({640, 360});
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 1);
}

TEST(UiLayout, HiddenElementsNeitherDrawNorCatchTouches) {
  UiFixture ui;
  Button& b = ui.button("Hidden", {640, 360}, {200, 200});
  int clicks = 0;
  b.onClick.addListener([&](const auto&) { ++clicks; });
  b.node().setActive(false);
  ui.app.tap({640, 360});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(ui.app.engine().ui.layout(*ui.canvas).empty());
}

TEST(UiLayout, VerticalGroupStacksChildrenByTheirPreferredHeights) {
  UiFixture ui;
  RectTransform& box = ui.element("Box", {0.5f, 0.5f}, {0, 0}, {400, 100});
  auto& group = box.node().addComponent<VerticalLayoutGroup>();
  // As the checks below show, 20 is the bottom padding and 30 the top; the sides take 10 each.
  group.padding = {10, 20, 10, 30};
  group.spacing = 5;
  group.fitHeight = true;
  RectTransform& a = ui.element("Message", {0, 0}, {0, 0}, {0, 0}, &box.node());
  a.node().addComponent<LayoutElement>().preferredHeight = 120;
  // Without a LayoutElement the child's own height of 60 is used.
  RectTransform& b = ui.element("Buttons", {0, 0}, {0, 0}, {0, 60}, &box.node());
  // The group arranges its children during layout, so the frames are read only after this call.
  ui.app.engine().ui.layout(*ui.canvas);

  // fitHeight replaces the box's starting height of 100 with the sum of paddings, children and one
  // gap, 235.
  EXPECT_FLOAT_EQ(box.rect().height, 30 + 120 + 5 + 60 + 20);
  const Rect boxBounds = box.frame().canvasBounds();
  const Rect first = a.frame().canvasBounds();
  EXPECT_FLOAT_EQ(first.yMax(), boxBounds.yMax() - 30);
  EXPECT_FLOAT_EQ(first.x, boxBounds.x + 10);
  EXPECT_FLOAT_EQ(first.width, 380);
  EXPECT_FLOAT_EQ(b.frame().canvasBounds().yMax(), first.y - 5);
}

}  // namespace
}  // namespace baize
