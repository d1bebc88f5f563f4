/*
 * Lays out canvases, sends touches to their controls and hands their triangles to the painter.
 * `layout` flattens a canvas's node tree into a list from back to front; `populate` reads it
 * forwards to build a mesh, and `raycast` reads it backwards to find what lies on top, so drawing
 * and hit testing rest on the same frames and clips. `route` runs once per frame and passes each
 * touch to `press`, `move` or `release`, which share one record per finger in `presses_`. Handlers
 * may call back into `forget` or `detach`, so records are looked up again after some of those
 * calls. `sign` builds the same meshes as `draw`, but feeds them to a frame signature.
 */
#include "platform/ui/ui_system.h"

#include <SDL.h>

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/render/frame_signature.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_area.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/vertical_layout.h"

namespace baize {

namespace {

// A press that moves this far (canvas units) becomes a drag of the scroll area around it.
constexpr float kDragThreshold = 10;

// What a node inherits from its ancestors. Each node changes its own copy, so the changes reach
// its descendants but not its siblings.
struct Walk {
  ElementFrame frame;
  std::optional<Rect> clip;
  float opacity = 1;
  bool blocks = true;
};

// The interface components of one node, found in one pass over its components.
struct NodeParts {
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
  Selectable* selectable = nullptr;
  Graphic* graphic = nullptr;
  ScrollArea* scroll = nullptr;
  VerticalLayoutGroup* layout = nullptr;
  InputField* field = nullptr;
  bool canvas = false;

  // With several graphics or selectables on a node the first one counts; for the other kinds the
  // last one does. An input field is looked for only among selectables, so it fills both
  // `selectable` and `field`.
  explicit NodeParts(const Node& node) {
    for (const auto& c : node.components()) {
      Component* p = c.get();
      if (auto* r = dynamic_cast<RectTransform*>(p))
        rect = r;
      else if (auto* g = dynamic_cast<Graphic*>(p))
        graphic = graphic ? graphic : g;
      else if (auto* s = dynamic_cast<Selectable*>(p)) {
        selectable = selectable ? selectable : s;
        if (auto* f = dynamic_cast<InputField*>(p)) field = f;
      } else if (auto* cg = dynamic_cast<CanvasGroup*>(p))
        group = cg;
      else if (auto* sa = dynamic_cast<ScrollArea*>(p))
        scroll = sa;
      else if (auto* vl = dynamic_cast<VerticalLayoutGroup*>(p))
        layout = vl;
      else if (dynamic_cast<Canvas*>(p))
        canvas = true;
    }
  }
};

// Adds a node before its children, so that children are drawn over it and are hit first. An
// inactive node is skipped with everything below it.
void collect(Node& node, const Walk& parent, std::vector<UiElement>& out) {
  if (!node.activeInHierarchy()) return;
  const NodeParts parts(node);
  if (parts.canvas) return;  // a canvas of its own draws itself
  // Runs before the recursion below, so the children are placed after their group has arranged
  // them.
  if (parts.layout) parts.layout->arrange();
  Walk here = parent;
  if (parts.rect) here.frame = parts.rect->place(parent.frame);
  if (auto* g = parts.group) {
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25, while a group that ignores its parents
    // gives just its own 0.5.
    here.opacity = g->ignoreParentGroups ? g->alpha : here.opacity * g->alpha;
    // Once a group stops blocking, the groups inside it cannot turn blocking on again unless they
    // ignore their parents.
    here.blocks = (g->ignoreParentGroups || parent.blocks) && g->blocksRaycasts;
  }
  if (parts.selectable && parts.selectable->visualScale() != 1.0f) {
    // A held control shrinks about its centre.
    const glm::vec2 c = here.frame.rect.center();
    // The matrix maps p to k * p + c * (1 - k), which leaves c in place: with c = (100, 50) and k
    // = 0.9 the shift is (10, 5), and 0.9 * 100 + 10 = 100. It is multiplied on the right, so it
    // acts in the element's own space before the move to the canvas. Children inherit the frame
    // and shrink along.
    const float k = parts.selectable->visualScale();
    glm::mat3 m(1.0f);
    m[0][0] = m[1][1] = k;
    m[2] = glm::vec3(c * (1 - k), 1);
    here.frame.toCanvas = here.frame.toCanvas * m;
  }
  Graphic* graphic = parts.graphic && parts.graphic->enabled() ? parts.graphic : nullptr;
  // Added even without an enabled graphic, and before the scroll area narrows the clip, so an
  // area's own picture is not cut by its own view.
  out.push_back({&node, graphic, nullptr, here.frame, here.clip, here.opacity, here.blocks});
  if (parts.scroll && parts.scroll->enabled()) {
    const Rect bounds = here.frame.canvasBounds();
    // Nested scroll areas intersect, so a child shows only where all the views around it overlap.
    here.clip = here.clip ? here.clip->intersect(bounds) : bounds;
  }
  for (std::size_t i = 0; i < node.childCount(); ++i) collect(*node.child(i), here, out);
  // The caret entry follows the children, so it is drawn over the field's text. It has no graphic
  // and never catches the pointer.
  if (parts.field && parts.field->focused()) {
    out.push_back({&node, nullptr, parts.field, here.frame, here.clip, here.opacity, false});
  }
}

// The first handler in component order stands for the node, even if it is switched off; callers
// check `takesPointer` themselves.
PointerTarget* handlerOf(const Node& node) {
  for (const auto& c : node.components()) {
    if (auto* t = dynamic_cast<PointerTarget*>(c.get())) return t;
  }
  return nullptr;
}

}  // namespace

// Both this object and the font cache refer to `resources`, which has to outlive them.
UiSystem::UiSystem(const Resources& resources) : resources_(resources) { fonts.setResources(&resources); }

// Defined here because destroying `painter_` needs the complete `UiPainter` type, which the header
// only declares.
UiSystem::~UiSystem() = default;

std::shared_ptr<Sprite> UiSystem::sprite(std::string_view path) {
  auto it = sprites_.find(path);
  if (it != sprites_.end()) return it->second;
  std::shared_ptr<Sprite> s;
  // Decoded when first drawn: a scene names the pictures of every screen, and most are never shown.
  if (auto texture = Texture::fromResourceLater(resources_, path, std::launch::deferred))
    s = Sprite::fromTexture(std::move(texture));
  // A null result is stored as well, so a missing picture is looked for only once.
  sprites_.emplace(std::string(path), s);
  return s;
}

// The state is recorded even when there is neither a hook nor SDL video, so `textInputOpen` still
// answers as asked.
void UiSystem::setTextInput(bool open) {
  if (open == textInputOpen_) return;
  textInputOpen_ = open;
  if (textInputHook) {
    textInputHook(open);
  } else if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (open)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
}

void UiSystem::focus(InputField* field) {
  if (field == focused_) return;
  InputField* previous = focused_;
  // Changed before the old field is told, so `focused` already gives the new one during
  // `deactivate`. Passing from field to field leaves the text input open, because `setTextInput`
  // ignores a request for the state it is in.
  focused_ = field;
  if (previous) previous->deactivate();
  setTextInput(focused_ != nullptr);
}

void UiSystem::attach(Canvas& canvas, Engine& engine) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
  // The sort is stable, so canvases of equal order keep the order they were in, and the later one
  // lies on top.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  // One pass serves all canvases. Its callbacks hold `this`, so the system has to stay alive for
  // as long as the engine may run them.
  if (!passAdded_ && !engine.headless) {
    passAdded_ = true;
    engine.addRenderPass(
        100, [this](Engine& e) { draw(e); }, [this](Engine&, FrameSignature& s) { sign(s); });
  }
}

void UiSystem::sortCanvases() {
  // A canvas may change its order at any time; there are only ever a few.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
}

void UiSystem::detach(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  // The handlers get no `pointerUp` or `endDrag` for these presses; later moves and releases of
  // the finger find no record and do nothing.
  std::erase_if(presses_, [&](const auto& p) { return p.second.canvas == &canvas; });
}

// The finger's record stays, with the target's pointers cleared, so the rest of that touch does
// not reach the control.
void UiSystem::forget(PointerTarget* target) {
  for (auto& [key, press] : presses_) {
    if (press.pressed == target) {
      press.pressed = nullptr;
      press.pressedNode = nullptr;
    }
    if (press.dragging == target) press.dragging = nullptr;
  }
}

std::vector<UiElement> UiSystem::layout(Canvas& canvas) const {
  std::vector<UiElement> out;
  Walk root;
  root.frame = canvas.rootFrame();
  Node& node = canvas.node();
  if (!node.activeInHierarchy()) return out;
  // The walk starts below the canvas's own node, whose components therefore add no element,
  // opacity or clip.
  for (std::size_t i = 0; i < node.childCount(); ++i) collect(*node.child(i), root, out);
  return out;
}

// Opacity plays no part here: a graphic faded to 0 still catches the pointer unless its group
// stops blocking.
Node* UiSystem::raycast(Canvas& canvas, glm::vec2 point) const {
  const std::vector<UiElement> elements = layout(canvas);
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->graphic || !it->graphic->raycastTarget || !it->blocksRaycasts) continue;
    if (it->clip && !it->clip->contains(point)) continue;
    // The point is taken into the element's own space, so a shrunken control is tested at the size
    // it is drawn.
    if (it->graphic->hits(it->frame.toLocalPoint(point), it->frame)) return it->node;
  }
  return nullptr;
}

std::vector<ShownControl> UiSystem::shownControls(Canvas& canvas) const {
  // Below this opacity a control counts as faded out (screens fading in or out pass through it).
  constexpr float kShownOpacity = 0.05f;
  std::vector<ShownControl> out;
  for (const UiElement& e : layout(canvas)) {
    if (!e.graphic || !e.blocksRaycasts || e.opacity < kShownOpacity) continue;
    auto* control = e.node->getComponent<Selectable>();
    if (!control || !control->isInteractable()) continue;
    if (std::any_of(out.begin(), out.end(), [&](const ShownControl& s) { return s.control == control; })) continue;
    Rect bounds = e.frame.canvasBounds();
    if (e.clip) bounds = bounds.intersect(*e.clip);
    // A control scrolled fully out of view has no area left after the intersection.
    if (bounds.width <= 0 || bounds.height <= 0) continue;
    out.push_back({control, bounds});
  }
  return out;
}

// `nodeOut` is written only when a target is returned, so callers set it beforehand.
PointerTarget* UiSystem::targetAt(Canvas& canvas, glm::vec2 point, Node** nodeOut) const {
  // The first handler at or above the node hit takes the touch; one that is switched off swallows it.
  for (Node* n = raycast(canvas, point); n && n != &canvas.node(); n = n->parent()) {
    if (PointerTarget* t = handlerOf(*n)) {
      if (!t->takesPointer()) return nullptr;
      if (nodeOut) *nodeOut = n;
      return t;
    }
  }
  return nullptr;
}

// Any graphic that catches the pointer is enough, so a plain panel hides the controls of canvases
// beneath it even though it handles nothing itself.
Canvas* UiSystem::canvasAt(glm::vec2 pixels) const {
  // Canvases drawn later lie on top, so they are asked first.
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    if (raycast(**it, (*it)->screenToCanvas(pixels))) return *it;
  }
  return nullptr;
}

bool UiSystem::controlAt(glm::vec2 pixels) const {
  Canvas* canvas = canvasAt(pixels);
  return canvas && targetAt(*canvas, canvas->screenToCanvas(pixels), nullptr);
}

void UiSystem::route(Engine& engine) {
  // Every canvas asks each frame; the first to ask routes for all of them.
  if (routedFrame_ == engine.time.frameCount) return;
  routedFrame_ = engine.time.frameCount;
  sortCanvases();
  for (const Touch& touch : engine.input.touches()) {
    switch (touch.phase) {
      case TouchPhase::Began:
        press(touch);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        move(touch);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Cancelled:
        release(touch);
        break;
    }
  }
  if (engine.input.wheelDelta() != 0) {
    const glm::vec2 pixels = engine.input.pointerPosition();
    if (Canvas* canvas = canvasAt(pixels)) {
      // Climbs until a handler reports that it used the wheel. Unlike in `targetAt`, a handler
      // that is switched off is passed over and does not end the search.
      for (Node* n = raycast(*canvas, canvas->screenToCanvas(pixels)); n && n != &canvas->node(); n = n->parent()) {
        PointerTarget* t = handlerOf(*n);
        if (t && t->takesPointer() && t->scroll(engine.input.wheelDelta())) break;
      }
    }
  }
}

void UiSystem::press(const Touch& touch) {
  Canvas* canvas = canvasAt(touch.position);
  Node* node = nullptr;
  PointerTarget* target = nullptr;
  glm::vec2 p = touch.position;
  if (canvas) {
    p = canvas->screenToCanvas(touch.position);
    target = targetAt(*canvas, p, &node);
  }
  // A press away from the field being edited ends the edit; one on another field hands the edit
  // over when it clicks, so the keyboard stays open in between.
  if (focused_ && static_cast<PointerTarget*>(focused_) != target && !dynamic_cast<InputField*>(target)) {
    focus(nullptr);
  }
  // Stored before `pointerDown`, so that `forget` and `detach` can reach the record while the
  // handler runs. A press that hits nothing is stored too, replacing what this finger had before.
  presses_[touch.fingerId] = {canvas, target, node, nullptr, p};
  if (!target) return;
  const PointerEvent e{touch.fingerId, p, p, touch.deltaPosition / canvas->scale(), touch.deltaTime};
  target->pointerDown(e);
  // The handler may have hidden itself (and so been forgotten).
  auto it = presses_.find(touch.fingerId);
  if (it != presses_.end() && it->second.pressed == target && target->draggable()) {
    // A draggable target starts at once, without the threshold, and stays `pressed` as well; on
    // release it gets `endDrag` and then `pointerUp`.
    it->second.dragging = target;
    target->beginDrag(e);
  }
}

void UiSystem::move(const Touch& touch) {
  auto it = presses_.find(touch.fingerId);
  if (it == presses_.end() || !it->second.canvas) return;
  Press& held = it->second;
  const float scale = held.canvas->scale();
  const glm::vec2 p = held.canvas->screenToCanvas(touch.position);
  const PointerEvent e{touch.fingerId, p, held.pressPosition, touch.deltaPosition / scale, touch.deltaTime};
  if (held.dragging) {
    // A resting finger sends no drag events.
    if (touch.phase == TouchPhase::Moved) held.dragging->drag(e);
    return;
  }
  // The distance is in canvas units, so at 2 pixels per unit the finger has to travel 20 pixels.
  // Exactly 10 units already count as a drag.
  if (!held.pressed || glm::distance(p, held.pressPosition) < kDragThreshold) return;
  // A press on a button inside a scroll area that moves on scrolls the area instead.
  for (Node* n = held.pressedNode ? held.pressedNode->parent() : nullptr; n && n != &held.canvas->node();
       n = n->parent()) {
    PointerTarget* t = handlerOf(*n);
    // Handlers that cannot be dragged or are switched off are passed over. If none fits, the press
    // goes on and may still end in a click.
    if (!t || !t->draggable() || !t->takesPointer()) continue;
    PointerTarget* was = held.pressed;
    // The record is switched over before the old target hears of it, so the release will not send
    // it a second `pointerUp`; `false` means no click.
    held.pressed = nullptr;
    held.pressedNode = nullptr;
    held.dragging = t;
    was->pointerUp(e, false);
    // `pointerUp` may have removed the record, which would leave `held` dangling, or cleared
    // `dragging`, so both are checked afresh.
    it = presses_.find(touch.fingerId);
    if (it != presses_.end() && it->second.dragging == t) {
      t->beginDrag(e);
      t->drag(e);
    }
    return;
  }
}

void UiSystem::release(const Touch& touch) {
  auto it = presses_.find(touch.fingerId);
  if (it == presses_.end()) return;
  // Copied and erased first, so the handlers below run with this finger no longer tracked.
  const Press held = it->second;
  presses_.erase(it);
  if (!held.canvas) return;
  const glm::vec2 p = held.canvas->screenToCanvas(touch.position);
  const PointerEvent e{touch.fingerId, p, held.pressPosition, touch.deltaPosition / held.canvas->scale(),
                       touch.deltaTime};
  if (held.dragging) held.dragging->endDrag(e);
  if (held.pressed) {
    // A click needs the finger to leave over the control it pressed, on the same canvas.
    const bool over = touch.phase == TouchPhase::Ended && canvasAt(touch.position) == held.canvas &&
                      targetAt(*held.canvas, p, nullptr) == held.pressed;
    held.pressed->pointerUp(e, over);
  }
}

void UiSystem::populate(Canvas& canvas, UiMesh& mesh, float scale) const {
  DrawContext context{const_cast<UiSystem*>(this), scale, 1};
  for (const UiElement& e : layout(canvas)) {
    if (e.opacity <= 0.0f) continue;
    // The mesh applies the clip to whatever is added next, so it is set before each element,
    // including when there is none.
    mesh.setClip(e.clip);
    context.opacity = e.opacity;
    if (e.graphic) e.graphic->populate(mesh, e.frame, context);
    if (e.caretOf && e.caretOf->textComponent) {
      // The caret is placed in the frame of the text component's node, not in that of the field; a
      // field without one shows no caret.
      e.caretOf->populateCaret(mesh, frameOf(e.caretOf->textComponent->node()), e.opacity);
    }
  }
}

void UiSystem::draw(Engine& engine) {
  if (canvases_.empty()) return;
  // Created on the first draw, because building the painter needs a current GL context.
  if (!painter_) {
    std::string error;
    painter_ = UiPainter::create(error);
    if (!painter_) {
      log::error("interface drawing is off: " + error);
      // With no canvases left, later frames return at the top and do not repeat the attempt and
      // the message.
      canvases_.clear();
      return;
    }
  }
  sortCanvases();
  // Canvases are drawn in ascending order, each with a mesh of its own, so higher ones cover lower
  // ones.
  for (Canvas* canvas : canvases_) {
    UiMesh mesh;
    const float scale = canvas->scale();
    populate(*canvas, mesh, scale);
    painter_->draw(mesh, canvas->size(), scale, engine.screen.width, engine.screen.height);
  }
}

void UiSystem::sign(FrameSignature& s) {
  sortCanvases();
  for (Canvas* c : canvases_) {
    Canvas& canvas = *c;
    UiMesh mesh;
    // Signing the finished triangles catches a change that moves or recolours them, whichever
    // component it came from.
    populate(canvas, mesh, canvas.scale());
    s.addPointer(&canvas);
    s.add(canvas.size());
    s.add(canvas.scale());
    for (const UiVertex& v : mesh.vertices()) {
      s.add(v.position);
      s.add(v.uv);
      s.add(v.color);
    }
    s.addBytes(mesh.indices().data(), mesh.indices().size() * sizeof(std::uint32_t));
    for (const UiBatch& batch : mesh.batches()) {
      s.addTexture(batch.texture.get());
      s.add(batch.liveTexture ? batch.liveTexture() : 0u);
      // The flag goes in ahead of the rectangle, so a batch without a clip signs differently from
      // one with a clip.
      s.add(batch.clip.has_value());
      if (batch.clip) s.add(glm::vec4(batch.clip->x, batch.clip->y, batch.clip->width, batch.clip->height));
      s.add(batch.firstIndex);
      s.add(batch.indexCount);
    }
  }
}

}  // namespace baize
