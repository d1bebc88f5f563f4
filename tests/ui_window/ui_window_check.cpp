// Opens a window, lays out a sample canvas of every interface element, saves a screenshot and
// checks the picture: crisp text where labels are, the button colours, clipping of the list.
// Usage: ui_window_check WIDTH HEIGHT OUTPUT.png
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/app/engine.h"
#include "platform/app/main_loop.h"
#include "platform/app/sdl_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_area.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

using namespace baize;

namespace {

// A white rounded rectangle (a circle when the radius is half the side) with a soft edge.
std::shared_ptr<Sprite> roundedSprite(int size, float radius) {
  // Every byte starts at 255, so the loop only has to write alpha and the colour stays white up to
  // the edge, ready to be tinted by the image.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size * 4), 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The nearest point of the square left after taking the radius off each side; d is the
      // distance to it, zero inside that square. The radius must not exceed half the size, or the
      // clamp bounds would cross.
      const float cx = std::clamp(x + 0.5f, radius, size - radius);
      const float cy = std::clamp(y + 0.5f, radius, size - radius);
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Half a pixel is added so that alpha falls from 1 to 0 across one pixel centred on the
      // outline. With size 96 and radius 24, the corner pixel has d = 33.2 and gets 0, while the
      // middle of the left edge has d = 23.5 and gets 1.
      const float a = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      px[static_cast<std::size_t>(y * size + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255);
    }
  }
  return Sprite::fromTexture(Texture::fromPixels(size, size, std::move(px)), glm::vec4(radius + 2));
}

// Takes exactly six digits after a first character that is skipped unread, and returns an opaque
// colour: #F2B233 gives 242, 178 and 51, each over 255. If nothing can be read, v stays 0 and the
// colour is black.
glm::vec4 hex(const char* h) {
  unsigned v = 0;
  std::sscanf(h + 1, "%x", &v);
  return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1};
}

// Shorthand for building the sample tree. The references it returns point to components attached
// to the nodes, so the caller can go on adjusting them after the call; with no parent given, an
// element hangs directly under the canvas.
struct Builder {
  Node& canvas;
  RectTransform& element(const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                         Node* parent = nullptr) {
    Node& n = (parent ? *parent : canvas).createChild(name);
    auto& rt = n.addComponent<RectTransform>();
    rt.setAnchors(anchor);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
  }
  Label& label(const std::string& name, const std::string& text, int size, glm::vec4 color, Node& parent,
               glm::vec2 pos = {0, 0}, glm::vec2 box = {0, 0}) {
    RectTransform& rt = element(name, {0.5f, 0.5f}, pos, box, &parent);
    // A zero box means "fill the parent": the anchors go to its opposite corners and the zero size
    // then adds nothing to that span. Button texts and the title rely on this.
    if (box == glm::vec2(0)) {
      rt.anchorMin = {0, 0};
      rt.anchorMax = {1, 1};
    }
    auto& l = rt.node().addComponent<Label>();
    l.text = text;
    l.fontSize = size;
    l.color = color;
    return l;
  }
  Image& image(RectTransform& rt, std::shared_ptr<Sprite> sprite, glm::vec4 color,
               Image::Type type = Image::Type::Sliced) {
    auto& img = rt.node().addComponent<Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    img.type = type;
    return img;
  }
};

// One colour check. The point is in canvas units with y running upwards, and the tolerance is
// tripled when compared, because it is held against the length of the whole RGB difference.
struct Probe {
  const char* what;
  glm::vec2 canvasPoint;
  glm::vec4 want;
  float tolerance;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: ui_window_check WIDTH HEIGHT OUTPUT.png\n");
    return 2;
  }
  const int width = std::stoi(argv[1]), height = std::stoi(argv[2]);
  std::string error;
  auto backend = SdlBackend::open({"Baize interface check", width, height}, error);
  if (!backend) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  EngineOptions options;
  options.headless = false;
  options.screenWidth = width;
  options.screenHeight = height;
  // Declared after the backend and before the loop, so on return the loop is destroyed first, then
  // the engine, then the backend.
  Engine engine(options);
  engine.ui.fonts.addFolder("/usr/share/fonts/truetype/dejavu");
  MainLoop loop(engine, *backend);

  Node& canvasNode = engine.scene.createNode("Canvas");
  auto& canvas = canvasNode.addComponent<Canvas>();
  Builder b{canvasNode};
  auto panelSprite = roundedSprite(96, 24);
  auto buttonSprite = roundedSprite(96, 32);
  auto circle = roundedSprite(96, 48);
  const glm::vec4 navy = hex("#16283F"), green = hex("#1F7A4D"), gold = hex("#F2B233"), grey = hex("#9AA7B8");
  const glm::vec4 white(1);

  // The title bar across the top.
  RectTransform& bar = b.element("TopBar", {0, 1}, {0, 0}, {0, 96});
  // Anchored from the top left to the top right corner with a zero width on top, the bar spans the
  // whole canvas at any window size. The pivot on its upper edge makes its 96 units hang down from
  // there.
  bar.anchorMax = {1, 1};
  bar.pivot = {0.5f, 1};
  b.image(bar, nullptr, hex("#0E1A2B"), Image::Type::Simple);
  Label& title = b.label("Title", "BAIZE", 48, gold, bar.node());
  title.bold = true;
  title.horizontalAlign = Label::HorizontalAlign::Center;
  title.verticalAlign = Label::VerticalAlign::Middle;

  // A panel with body text, buttons and controls.
  RectTransform& panel = b.element("Panel", {0.5f, 0.5f}, {-180, -40}, {640, 520});
  b.image(panel, panelSprite, navy);
  Label& body = b.label("Body",
                        "Pot the <color=#F2B233>eight ball</color> last. A foul gives your opponent the "
                        "ball in hand.",
                        24, white, panel.node(), {0, 180}, {580, 100});
  body.horizontalAlign = Label::HorizontalAlign::Center;
  Label& small = b.label("Small", "Best of 3 racks  ·  Player 1 to break", 18, grey, panel.node(), {0, 110}, {580, 30});
  small.horizontalAlign = Label::HorizontalAlign::Center;

  // The name given here becomes part of the path the probes look up. The face is 280 wide, so a
  // probe 110 left of its centre lands 30 inside the edge, beside the centred lettering.
  auto button = [&](const std::string& name, const std::string& text, glm::vec2 pos, glm::vec4 color,
                    glm::vec4 textColor) {
    RectTransform& rt = b.element(name, {0.5f, 0.5f}, pos, {280, 84}, &panel.node());
    b.image(rt, buttonSprite, color);
    rt.node().addComponent<Button>();
    Label& l = b.label("Text", text, 30, textColor, rt.node());
    l.bold = true;
    l.horizontalAlign = Label::HorizontalAlign::Center;
    l.verticalAlign = Label::VerticalAlign::Middle;
  };
  button("Play", "PLAY", {-150, 20}, gold, hex("#0E1A2B"));
  button("Settings", "SETTINGS", {150, 20}, green, white);

  // Slider with a fill, a toggle, a name field.
  RectTransform& track = b.element("Music", {0.5f, 0.5f}, {0, -80}, {520, 24}, &panel.node());
  b.image(track, buttonSprite, hex("#0E1A2B"));
  RectTransform& fill = b.element("Fill", {0, 0}, {0, 0}, {0, 0}, &track.node());
  fill.anchorMax = {0, 1};
  b.image(fill, buttonSprite, green);
  auto& slider = track.node().addComponent<Slider>();
  slider.fillRect = &fill;
  // 65 % of the 520 wide track is 338, so the fill should end 78 right of its centre, between the
  // two slider probes at -200 and +200.
  slider.setValueWithoutNotify(0.65f);

  RectTransform& toggleRt = b.element("Sound", {0.5f, 0.5f}, {-220, -150}, {56, 56}, &panel.node());
  b.image(toggleRt, circle, grey, Image::Type::Simple);
  RectTransform& tick = b.element("Check", {0.5f, 0.5f}, {0, 0}, {30, 30}, &toggleRt.node());
  auto& tickImg = b.image(tick, circle, green, Image::Type::Simple);
  auto& toggle = toggleRt.node().addComponent<Toggle>();
  toggle.graphic = &tickImg;
  Label& soundText = b.label("SoundLabel", "Sound", 24, white, panel.node(), {-90, -150}, {180, 40});
  soundText.verticalAlign = Label::VerticalAlign::Middle;

  RectTransform& fieldRt = b.element("Name", {0.5f, 0.5f}, {140, -150}, {280, 56}, &panel.node());
  b.image(fieldRt, buttonSprite, hex("#0E1A2B"));
  Label& fieldText = b.label("Text", "", 24, white, fieldRt.node(), {0, 0}, {250, 56});
  fieldText.verticalAlign = Label::VerticalAlign::Middle;
  auto& field = fieldRt.node().addComponent<InputField>();
  field.textComponent = &fieldText;
  // The ampersand and brackets are characters that rich text treats specially. No probe reads this
  // field, so how they are drawn shows only in the saved picture.
  field.setTextWithoutNotify("Ann & <Bo>");

  // Fills: a radial ring and a horizontal power bar.
  RectTransform& ring = b.element("Timer", {0.5f, 0.5f}, {-200, -225}, {60, 60}, &panel.node());
  auto& ringImg = b.image(ring, circle, gold, Image::Type::Filled);
  ringImg.fillMethod = Image::FillMethod::Radial360;
  ringImg.fillOrigin = 2;
  ringImg.setFillAmount(0.7f);
  RectTransform& power = b.element("Power", {0.5f, 0.5f}, {60, -225}, {360, 30}, &panel.node());
  auto& powerImg = b.image(power, nullptr, hex("#E5484D"), Image::Type::Filled);
  // 40 % of 360 is 144, so the red should end 36 left of the bar's centre. There is no track
  // behind it, which is why the probe past the end expects the navy of the panel.
  powerImg.setFillAmount(0.4f);

  // A clipped list on the right, scrolled a little, faded to 80 %.
  RectTransform& area = b.element("Scores", {1, 0.5f}, {-40, -40}, {360, 400});
  area.pivot = {1, 0.5f};
  b.image(area, panelSprite, navy);
  area.node().addComponent<CanvasGroup>().alpha = 0.8f;
  // 1280 units of rows in a 400 unit area, so most of the list has to be clipped. Each row takes
  // 64: a gap of 8 and a height of 56, which puts the bottom of the last row exactly at the end of
  // the contents.
  RectTransform& contents = b.element("Contents", {0.5f, 1}, {0, 0}, {360, 20 * 64}, &area.node());
  contents.pivot = {0.5f, 1};
  auto& scroll = area.node().addComponent<ScrollArea>();
  scroll.content = &contents;
  for (int i = 0; i < 20; ++i) {
    RectTransform& row = b.element("Row" + std::to_string(i), {0.5f, 1}, {0, -64.0f * static_cast<float>(i) - 8},
                                   {330, 56}, &contents.node());
    row.pivot = {0.5f, 1};
    b.image(row, buttonSprite, i % 2 ? hex("#0E1A2B") : green);
    Label& l = b.label("Name", std::to_string(i + 1) + ".  Player " + std::to_string(i + 1), 24, white, row.node(),
                       {0, 0}, {300, 56});
    l.verticalAlign = Label::VerticalAlign::Middle;
  }

  // A picture only the GPU holds, as a render texture is: red bottom row, blue top row.
  GLuint live = 0;
  glGenTextures(1, &live);
  glBindTexture(GL_TEXTURE_2D, live);
  const std::uint8_t livePixels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, livePixels);
  // The texture has a single level, and GL's default minifying filter would want mipmaps. Nearest
  // sampling also keeps the two rows as flat colours instead of blending them where the probes
  // look.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  RectTransform& preview = b.element("TablePreview", {1, 1}, {-40, -110}, {120, 60});
  preview.pivot = {1, 1};
  preview.node().addComponent<Image>().liveTexture = [live] { return live; };

  // Capture after the interface pass.
  std::vector<std::uint8_t> shot;
  // Runs on every drawn frame and overwrites the buffer, so after both runs below it holds the
  // last frame, with the caret and the scrolled list.
  engine.addRenderPass(1000, [&](Engine& e) {
    shot.assign(static_cast<std::size_t>(e.screen.width) * e.screen.height * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, e.screen.width, e.screen.height, GL_RGBA, GL_UNSIGNED_BYTE, shot.data());
  });
  loop.run(4);
  // Focus the field so the caret shows, scroll the list, and draw again.
  field.activate();
  scroll.scrollTo(100);
  loop.run(3);

  const int w = engine.screen.width, h = engine.screen.height;
  // GL rows run from the bottom; PNG rows from the top.
  std::vector<std::uint8_t> flipped(shot.size());
  // Only the file gets the flipped copy. The probes go on reading the unflipped buffer, whose rows
  // run upwards just as canvas points do.
  for (int y = 0; y < h; ++y) {
    std::copy_n(&shot[static_cast<std::size_t>(h - 1 - y) * w * 4], w * 4,
                &flipped[static_cast<std::size_t>(y) * w * 4]);
  }
  // Written before any check, so a failing run still leaves its picture to look at.
  if (!stbi_write_png(argv[3], w, h, 4, flipped.data(), w * 4)) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 1;
  }

  const float s = canvas.scale();
  auto pixel = [&](glm::vec2 canvasPoint) {
    const int x = std::clamp(static_cast<int>(canvasPoint.x * s), 0, w - 1);
    const int y = std::clamp(static_cast<int>(canvasPoint.y * s), 0, h - 1);
    const std::uint8_t* p = &shot[static_cast<std::size_t>(y * w + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  };
  // The result of the lookup is used at once, so a node renamed above needs its path changed here
  // and in the probes too.
  auto centre = [&](const char* path) { return frameOf(*engine.scene.find(path)).canvasBounds().center(); };
  const glm::vec2 size = canvas.size();
  // The expected background, the same colour as #0E1A2B: 14, 26 and 43 over 255.
  const glm::vec4 clear(0.055f, 0.102f, 0.169f, 1);
  // The panel probe sits in the 20 unit gap between the two buttons. The list probe is 10 below
  // the area, whose half height is 200, where unclipped rows would show.
  const Probe probes[] = {
      {"play button is gold", centre("Canvas/Panel/Play") + glm::vec2(-110, 0), gold, 0.03f},
      {"settings button is green", centre("Canvas/Panel/Settings") + glm::vec2(-110, 0), green, 0.03f},
      {"panel is navy", centre("Canvas/Panel") + glm::vec2(0, -10), navy, 0.03f},
      {"slider fill is green below 65 %", centre("Canvas/Panel/Music") + glm::vec2(-200, 0), green, 0.03f},
      {"slider track is dark past 65 %", centre("Canvas/Panel/Music") + glm::vec2(200, 0), hex("#0E1A2B"), 0.03f},
      {"power bar filled at 40 %", centre("Canvas/Panel/Power") + glm::vec2(-150, 0), hex("#E5484D"), 0.03f},
      {"power bar empty past 40 %", centre("Canvas/Panel/Power") + glm::vec2(100, 0), navy, 0.03f},
      {"live picture keeps its top row up", centre("Canvas/TablePreview") + glm::vec2(0, 20), {0, 0, 1, 1}, 0.03f},
      {"live picture keeps its bottom row down", centre("Canvas/TablePreview") - glm::vec2(0, 20), {1, 0, 0, 1}, 0.03f},
      {"list clipped below its area", {size.x - 220, size.y / 2 - 40 - 210}, clear, 0.03f},
  };
  int failures = 0;
  for (const Probe& p : probes) {
    const glm::vec4 got = pixel(p.canvasPoint);
    // Alpha is left out. The limit comes to 0.09, so a single channel may be off by about 22 steps
    // of 255.
    if (glm::length(glm::vec3(got - p.want)) > p.tolerance * 3) {
      std::fprintf(stderr, "FAIL %s: got %.3f %.3f %.3f\n", p.what, got.r, got.g, got.b);
      ++failures;
    }
  }
  // Crisp text: the title holds fully opaque gold pixels, not only blurred in-between ones.
  int solid = 0;
  const Rect titleBox = frameOf(*engine.scene.find("Canvas/TopBar/Title")).canvasBounds();
  // Steps of 1 / s canvas units move one screen pixel at a time, through a strip 240 units wide
  // around the title's centre. The limit of 0.05 is tighter than the probes' so that edge pixels
  // mixed with the bar colour do not count.
  for (float y = titleBox.y; y < titleBox.yMax(); y += 1 / s) {
    for (float x = titleBox.center().x - 120; x < titleBox.center().x + 120; x += 1 / s) {
      if (glm::length(glm::vec3(pixel({x, y}) - gold)) < 0.05f) ++solid;
    }
  }
  if (solid < 300) {
    std::fprintf(stderr, "FAIL title text has only %d solid pixels\n", solid);
    ++failures;
  }
  std::printf("%s: %dx%d, canvas %.0fx%.0f, %d solid title pixels, %d failures\n", argv[3], w, h, size.x, size.y, solid,
              failures);
  return failures == 0 ? 0 : 1;
}
