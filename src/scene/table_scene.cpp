#include "scene/table_scene.h"

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_texture.h"
#include "scene/table_physics.h"

namespace baize {

TableScene buildTableScene(Engine& engine) {
  const TableGeometry& geometry = tableGeometry();
  TableScene s;
  s.table = &buildTable(engine, geometry, &s.materials);
  s.balls = buildBalls(engine, geometry);
  s.cues = buildCues(engine, geometry);
  addTablePhysics(engine, geometry, s);
  // Cue 1 at rest behind the cue ball, lifted a little over the rail.
  s.cues.tilt->setLocalEulerAngles({-4.0f, 0.0f, 0.0f});
  s.cues.models[1]->setActive(true);

  Node& light = engine.scene.createNode("Light");
  light.addComponent<Light>().intensity = 0.85f;
  light.lookAt(glm::vec3(0.25f, -1.0f, 0.4f));
  s.light = &light;

  Node& cameraNode = engine.scene.createNode("Camera");
  s.camera = &cameraNode.addComponent<Camera>();
  s.camera->fieldOfView = 40.0f;
  s.camera->nearClipPlane = 2.0f;
  s.camera->farClipPlane = 1000.0f;
  cameraNode.addComponent<Blur>().setEnabled(false);
  // Over the table with its length across the screen: the cue ball on the left, the rack on the
  // right, seen a little from the near side; a narrower screen than 16:9 steps back to keep
  // the rails in the picture.
  const glm::vec3 target(0.0f, geometry.bedHeight, 0.0f);
  const float aspect = static_cast<float>(engine.screen.width) / static_cast<float>(std::max(1, engine.screen.height));
  const float away = std::max(1.0f, (16.0f / 9.0f) / aspect);
  cameraNode.setPosition(target + (glm::vec3(24.0f, 66.0f, 0.0f) - target) * away);
  cameraNode.lookAt(target, {-1.0f, 0.0f, 0.0f});

  // A 16:9 picture of the whole cloth, seen from above the baulk end.
  Node& viewNode = engine.scene.createNode("tableViewCamera");
  s.tableViewCamera = &viewNode.addComponent<Camera>();
  s.tableViewCamera->fieldOfView = 40.0f;
  s.tableViewCamera->nearClipPlane = 2.0f;
  s.tableViewCamera->targetTexture = std::make_shared<RenderTexture>(480, 270);
  viewNode.setPosition({0.0f, 58.0f, -52.0f});
  viewNode.lookAt({0.0f, geometry.bedHeight, 0.0f});
  s.tableViewCamera->setEnabled(false);
  return s;
}

}  // namespace baize
