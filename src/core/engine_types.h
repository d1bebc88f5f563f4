// The engine pieces the game's state refers to, named here so the state can hold pointers to them
// before each piece's own header is in view.
#pragma once

namespace baize {

class Node;
class Texture;
// Physics.
class RigidBody;
class Collider;
class SphereCollider;
struct CastHit;
// Rendering.
class Camera;
class Material;
class MeshRenderer;
// Interface toolkit.
class Canvas;
class RectTransform;
class Image;
struct Sprite;
class Label;
class Button;
class Slider;
class Toggle;
class Selectable;
struct ShownControl;
class InputField;
class CanvasGroup;
class LayoutElement;
class ScrollArea;
// Audio.
class AudioClip;
class AudioSource;

}  // namespace baize
