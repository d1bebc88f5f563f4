// Pausing and resuming a game: the pause screen's status text, time standing still while paused,
// and the blurred game view behind the menus.
#include <glm/vec2.hpp>
#include <string>

#include "core/ball_indices.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"

namespace baize {

namespace {

// The pause text's line about the game: the ball to play, the best score or the rack.
std::string gameLine(const mainScript& g) {
  switch (g.gameMode) {
    case GAME_MODE::NINE_BALL:
      return "\nNext Ball:  " + std::to_string(g.nineBallNextTarget + 1);
    case GAME_MODE::TIME_TRIAL:
      return "Playing Time Trial\nBest Score: " + std::to_string(mainScript::ttBestScore);
    case GAME_MODE::MATRIX:
      return "Playing Matrix Mode\nBest Score: " + std::to_string(mainScript::matrixBestScore);
    case GAME_MODE::PRACTICE:
      return "Playing Practice Mode\nRack: " + std::to_string(g.practiceCurRackNum + 1);
    case GAME_MODE::EIGHT_BALL:
    case GAME_MODE::UK_EIGHT_BALL: {
      if (!g.ballsAssigned) return "\nTarget Ball:  Table is Open";
      const int group = toInt(g.ballsAssignment[toInt(mainScript::currentTurn)]);
      if (g.ballsPottedArray[group] == kGroupSize) return "\nTarget Ball:  8 Ball";
      const bool uk = g.gameMode == GAME_MODE::UK_EIGHT_BALL;
      const char* names[2] = {uk ? "Reds" : "Solids", uk ? "Yellows" : "Stripes"};
      return std::string("\nTarget Ball:  ") + names[group];
    }
    case GAME_MODE::SNOOKER:
      break;
  }
  return "";
}

}  // namespace

void mainScript::pauseGameFunction() {
  // A second press while the pause screen comes in would flip the pause back and leave the game
  // running behind the menu.
  if (bGamePaused) return;
  pauseStatsText.clear();
  if (racksSelected > 0) pauseStatsText += "Rack: " + std::to_string(racksPlayed + 1) + "\n";
  if (modeType != MODE_TYPE::SOLO) pauseStatsText += "Player:  " + playerNames[toInt(currentTurn)];
  pauseStatsText += gameLine(*this);
  switchScreen("Pause");
  pauseUnpauseGame();
}

void mainScript::pauseUnpauseGame() {
  Engine& eng = engine();
  bGamePaused = !bGamePaused;
  if (bGamePaused) {
    eng.app.keepScreenAwake(false);
    showPowerMeter(false);
    blurGameView(true);
    eng.time.timeScale = 0;
    return;
  }

  if (aiPlaying) eng.app.keepScreenAwake(true);
  const bool personToPlay = !computersTurn();
  if (personToPlay) {
    // The hand or the control may have been changed in the settings meanwhile.
    switchControls();
    if (ballIsStanding && !bBallInHand && !spinSetOn && bTossDone && !replayPlaying) showPowerMeter(true);
  }
  // A replay gives the controls back itself when it ends.
  if (ballIsStanding && !bBallInHand && !aiPlaying && bTossDone && !replayPlaying) {
    // The cue chosen meanwhile comes out, with the guide.
    toggleSelectedCue(true);
    showGuideWithType(guideType);
  }
  blurGameView(false);
  eng.time.timeScale = 1;
  // No drag left over from before the pause turns the aim.
  inputValues = glm::vec2(0.0f);
}

void mainScript::blurGameView(bool val) {
  if (!cameraObjTransform) return;
  if (Component* blur = cameraObjTransform->getComponent("Blur")) blur->setEnabled(val);
}

}  // namespace baize
