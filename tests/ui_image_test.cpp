// Images as drawn: plain and sprite quads, nine-slice corners, fills and kept proportions; the
// shade's fade.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/texture.h"
#include "platform/ui/shade.h"
#include "support/ui_fixture.h"

namespace baize {
namespace {

using testing::UiFixture;

// The canvas-space box around the triangles of one image, laid out at 200x100 from (100, 100).
struct Drawn {
  Rect box;
  std::size_t vertices = 0;
  bool textured = false;
};

Drawn draw(Image& image) {
  UiMesh mesh;
  const ElementFrame frame = image.node().getComponent<RectTransform>()->frame();
  image.populate(mesh, frame, DrawContext{});
  Drawn d;
  d.vertices = mesh.vertices().size();
  if (d.vertices == 0) return d;
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const auto& v : mesh.vertices()) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  d.box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  d.textured = mesh.batches().front().texture != nullptr;
  return d;
}

std::shared_ptr<Sprite> square(int w, int h) {
  return Sprite::fromTexture(
      Texture::fromPixels(w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255)));
}

struct FillCase {
  const char* what;
  Image::FillMethod method;
  int origin;
  float amount;
  Rect box;
};

TEST(UiImage, FillsShowTheirShareFromTheirOrigin) {
  const FillCase cases[] = {
      {"power bar from the left", Image::FillMethod::Horizontal, 0, 0.4f, {100, 100, 80, 100}},
      {"from the right", Image::FillMethod::Horizontal, 1, 0.25f, {250, 100, 50, 100}},
      {"rising from the bottom", Image::FillMethod::Vertical, 0, 0.5f, {100, 100, 200, 50}},
      {"falling from the top", Image::FillMethod::Vertical, 1, 0.1f, {100, 190, 200, 10}},
      {"a quarter turn clockwise from the top", Image::FillMethod::Radial360, 2, 0.25f, {200, 150, 100, 50}},
      {"a quarter turn clockwise from the bottom", Image::FillMethod::Radial360, 0, 0.25f, {100, 100, 100, 50}},
      {"a whole turn", Image::FillMethod::Radial360, 0, 1.0f, {100, 100, 200, 100}},
  };
  for (const FillCase& c : cases) {
    UiFixture ui;
    RectTransform& rt = ui.element("Fill", {0, 0}, {200, 150}, {200, 100});
    Image& image = rt.node().addComponent<Image>();
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.setFillAmount(c.amount);
    const Drawn d = draw(image);
    EXPECT_NEAR(d.box.x, c.box.x, 0.01f) << c.what;
    EXPECT_NEAR(d.box.y, c.box.y, 0.01f) << c.what;
    EXPECT_NEAR(d.box.width, c.box.width, 0.01f) << c.what;
    EXPECT_NEAR(d.box.height, c.box.height, 0.01f) << c.what;
  }
}

TEST(UiImage, EmptyFillAndTransparentImagesDrawNothing) {
  UiFixture ui;
  RectTransform& rt = ui.element("Fill", {0, 0}, {200, 150}, {200, 100});
  Image& image = rt.node().addComponent<Image>();
  image.type = Image::Type::Filled;
  image.setFillAmount(-1);
  EXPECT_EQ(draw(image).vertices, 0u);
  image.setFillAmount(1);
  image.color.a = 0;
  EXPECT_EQ(draw(image).vertices, 0u);
}

TEST(UiImage, MissingSpriteDrawsAPlainRectangle) {
  UiFixture ui;
  RectTransform& rt = ui.element("Panel", {0, 0}, {200, 150}, {200, 100});
  Image& image = rt.node().addComponent<Image>();
  image.sprite = ui.app.engine().ui.sprite("UI/no_such_sprite");
  image.type = Image::Type::Sliced;
  const Drawn d = draw(image);
  EXPECT_EQ(d.vertices, 4u);
  EXPECT_FALSE(d.textured);
  EXPECT_EQ(d.box, (Rect{100, 100, 200, 100}));
}

TEST(UiImage, NineSliceKeepsCornersAtTheirSize) {
  UiFixture ui;
  RectTransform& rt = ui.element("Panel", {0, 0}, {200, 150}, {200, 100});
  Image& image = rt.node().addComponent<Image>();
  image.sprite = square(96, 96);
  image.type = Image::Type::Sliced;
  UiMesh mesh;
  image.populate(mesh, rt.frame(), DrawContext{});
  ASSERT_EQ(mesh.vertices().size(), 9u * 4u);
  // The bottom-left corner piece is 32 units square (a third of the sprite) with the sprite's
  // corner texels.
  const UiVertex& corner = mesh.vertices()[2];
  EXPECT_FLOAT_EQ(corner.position.x, 132);
  EXPECT_FLOAT_EQ(corner.position.y, 132);
  EXPECT_NEAR(corner.uv.x, 1 / 3.0f, 1e-5f);

  // Too small for the borders: they shrink together and the middle goes.
  rt.sizeDelta = {40, 40};
  const Drawn d = draw(image);
  EXPECT_EQ(d.box, (Rect{180, 130, 40, 40}));
}

TEST(UiImage, PreservedAspectFitsInsideTheRectangle) {
  UiFixture ui;
  RectTransform& rt = ui.element("Avatar", {0, 0}, {200, 150}, {200, 100});
  Image& image = rt.node().addComponent<Image>();
  image.sprite = square(64, 64);
  image.preserveAspect = true;
  EXPECT_EQ(draw(image).box, (Rect{150, 100, 100, 100}));
}

// How many of the picture's pixels each canvas unit crosses where the image is drawn largest: what
// tells the painter which of its mip levels to sample.
TEST(UiImage, EachBatchKnowsHowFarItsPictureIsShrunk) {
  struct Case {
    const char* what;
    glm::vec2 size;
    Image::Type type;
    float texelsPerUnit;
  };
  const std::vector<Case> cases = {
      {"drawn at the picture's size", {96, 96}, Image::Type::Simple, 1.0f},
      {"drawn at half its size", {48, 96}, Image::Type::Simple, 2.0f},
      {"stretched to twice its size", {192, 192}, Image::Type::Simple, 0.5f},
      {"nine-sliced wide: the corners keep their size", {400, 96}, Image::Type::Sliced, 1.0f},
      {"nine-sliced squat: the middle row is not squeezed", {112, 72}, Image::Type::Sliced, 1.0f},
      {"nine-sliced narrow: the middle column is not squeezed", {72, 400}, Image::Type::Sliced, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiFixture ui;
    RectTransform& rt = ui.element("Picture", {0, 0}, {200, 150}, c.size);
    Image& image = rt.node().addComponent<Image>();
    image.sprite = square(96, 96);
    image.type = c.type;
    UiMesh mesh;
    image.populate(mesh, rt.frame(), DrawContext{});
    ASSERT_EQ(mesh.batches().size(), 1u);
    const glm::vec2 density = mesh.batches().front().uvPerUnit * 96.0f;
    EXPECT_NEAR(std::max(density.x, density.y), c.texelsPerUnit, 1e-4f);
  }
}

// Two copies of one picture in one batch, at its size and at a quarter of it: the batch reads as
// drawn at its size, so the larger copy is not sampled from a level made for the smaller one.
TEST(UiImage, ABatchReadsAsItsLeastShrunkCopy) {
  UiFixture ui;
  const auto picture = square(96, 96);
  UiMesh mesh;
  for (const glm::vec2 size : {glm::vec2(24, 24), glm::vec2(96, 96)}) {
    RectTransform& rt = ui.element("Picture", {0, 0}, {200, 150}, size);
    Image& image = rt.node().addComponent<Image>();
    image.sprite = picture;
    image.populate(mesh, rt.frame(), DrawContext{});
  }
  ASSERT_EQ(mesh.batches().size(), 1u);
  const glm::vec2 density = mesh.batches().front().uvPerUnit * 96.0f;
  EXPECT_NEAR(std::max(density.x, density.y), 1.0f, 1e-4f);
}

TEST(UiImage, ASlicedSpriteWithoutItsTextureDrawsAPlainRectangle) {
  UiFixture ui;
  RectTransform& rt = ui.element("Panel", {0, 0}, {200, 150}, {200, 100});
  Image& image = rt.node().addComponent<Image>();
  image.sprite = std::make_shared<Sprite>();
  image.sprite->region = {0, 0, 64, 64};
  image.type = Image::Type::Sliced;
  const Drawn d = draw(image);
  EXPECT_EQ(d.vertices, 4u);
  EXPECT_FALSE(d.textured);
  EXPECT_EQ(d.box, (Rect{100, 100, 200, 100}));
}

TEST(UiShade, IsOneQuadFadingDownItsHeightWithoutAPicture) {
  UiFixture ui;
  RectTransform& rt = ui.element("Shade", {0, 0}, {200, 150}, {200, 100});
  Shade& shade = rt.node().addComponent<Shade>();
  shade.color = {0.1f, 0.2f, 0.3f, 0.6f};
  UiMesh mesh;
  shade.populate(mesh, rt.frame(), DrawContext{});
  ASSERT_EQ(mesh.batches().size(), 1u);
  const UiBatch& batch = mesh.batches()[0];
  EXPECT_EQ(batch.texture, nullptr);
  EXPECT_TRUE(batch.fade);
  EXPECT_EQ(batch.indexCount, 6u);
  // The canvas rectangle runs from y 100 (bottom) to 200 (top): the fade's v is the fraction of
  // the way down it, and every corner carries the shade's own colour (the painter fades it).
  ASSERT_EQ(mesh.vertices().size(), 4u);
  for (const UiVertex& v : mesh.vertices()) {
    EXPECT_FLOAT_EQ(v.uv.y, (200.0f - v.position.y) / 100.0f) << "at y " << v.position.y;
    EXPECT_FLOAT_EQ(v.uv.x, (v.position.x - 100.0f) / 200.0f) << "at x " << v.position.x;
    EXPECT_EQ(v.color, shade.color);
  }
  // A plain quad added next starts a batch of its own: it must not fade.
  const UiVertex plain[4] = {};
  mesh.quad(nullptr, plain);
  ASSERT_EQ(mesh.batches().size(), 2u);
  EXPECT_FALSE(mesh.batches()[1].fade);
}

}  // namespace
}  // namespace baize
