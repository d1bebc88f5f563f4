#include "scene/table_scene.h"

#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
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
  // right, seen a little from the near side.
  cameraNode.setPosition({24.0f, 66.0f, 0.0f});
  cameraNode.lookAt({0.0f, geometry.bedHeight, 0.0f}, {-1.0f, 0.0f, 0.0f});
  return s;
}

}  // namespace baize
