// The matrix mode's ball-number button: the numbers show over the balls while it is held.
#include "core/main_script.h"
#include "platform/scene/node.h"

namespace baize {

void mainScript::matrixBallNumBtnPointerDown() {
  bShowMatrixBallUiNums = true;
  if (matrixBallNumsParent) matrixBallNumsParent->setActive(true);
}

void mainScript::matrixBallNumBtnPointerUp() {
  bShowMatrixBallUiNums = false;
  if (matrixBallNumsParent) matrixBallNumsParent->setActive(false);
}

}  // namespace baize
