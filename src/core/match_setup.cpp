// Match set-up: the menu choices that shape a match, the start button's name checks, a new match
// and each rack of it, the balls laid on their spots, the toss, the start of play and the count
// of racks won.
#include <algorithm>
#include <string>

#include "core/main_script.h"
#include "core/scene_setters.h"
#include "persistence/player_names.h"
#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "services/interstitial_ads.h"

namespace baize {

namespace {

// What marks the CPU's name against the CPU.
constexpr std::string_view kCpuMark = "[ CPU ]";
// Seconds before the toss once the in-game screen is up, and how long its notice stays.
constexpr float kTossDelay = 2;
constexpr float kTossNoticeTime = 5;
// The opening aim turns by at most this many degrees either way, so no two breaks are the same.
constexpr float kOpeningAimSpread = 0.4f;
// Out of 100 draws, player 2 breaks on those above this (after the first match since launch).
constexpr int kSecondPlayerBreaksAbove = 75;
// Height below the cloth where nine-ball keeps the balls it does not use.
constexpr float kUnusedBallHeight = 2;
// The matrix ball pictures start faint.
constexpr glm::vec4 kMatrixPictureColour{1.0f, 1.0f, 1.0f, 0.3f};

// A field that is not there counts as empty, so the Start button stays blocked instead of going on
// without a name.
bool isEmptyName(const InputField* field) { return !field || trimmedName(field->text()).empty(); }

// The four games played against someone: they toss for the break and count racks.
bool isTwoSidedGame(GAME_MODE mode) {
  return mode == GAME_MODE::EIGHT_BALL || mode == GAME_MODE::NINE_BALL || mode == GAME_MODE::UK_EIGHT_BALL ||
         mode == GAME_MODE::SNOOKER;
}

}  // namespace

// The number is stored as the game that layRack, activateBalls and doToss later read. The
// two-sided games put their title on the opponent screen's text, the solo games on the solo
// options screen's, so each choice touches just one of the two titles.
void mainScript::setGameMode(int val) {
  gameMode = static_cast<GAME_MODE>(val);
  switch (gameMode) {
    case GAME_MODE::EIGHT_BALL:
      setText(modeTypeTitleText, "8 BALL");
      break;
    case GAME_MODE::NINE_BALL:
      setText(modeTypeTitleText, "9 BALL");
      break;
    case GAME_MODE::UK_EIGHT_BALL:
      setText(modeTypeTitleText, "UK 8 BALL");
      break;
    case GAME_MODE::SNOOKER:
      setText(modeTypeTitleText, "SNOOKER");
      break;
    case GAME_MODE::TIME_TRIAL:
      setText(enterSoloNameTitle, "Game Options - Time Trial");
      break;
    case GAME_MODE::MATRIX:
      setText(enterSoloNameTitle, "Game Options - Matrix Mode");
      break;
    case GAME_MODE::PRACTICE:
      setText(enterSoloNameTitle, "Game Options - Practice");
      break;
  }
}

void mainScript::setModeType(int val) {
  // The test takes SINGLE_PLAYER and WATCH as the lowest and highest kinds, so a new kind has to
  // lie between them. A number outside is logged and the earlier choice and its controls stay as
  // they were.
  if (val < toInt(MODE_TYPE::SINGLE_PLAYER) || val > toInt(MODE_TYPE::WATCH)) {
    log::warning("no opponent kind " + std::to_string(val));
    return;
  }
  modeType = static_cast<MODE_TYPE>(val);
  const bool againstCpu = modeType == MODE_TYPE::SINGLE_PLAYER;
  const bool watching = modeType == MODE_TYPE::WATCH;
  show(indivisualControlBtnObj, !againstCpu && !watching);
  show(enterNameSkillGroup, againstCpu);
  showWatchChoices(watching);
}

// The choice is only stored here. It takes effect when activateBalls next lays the balls and
// passes it to rack::ballStartsOnTable.
void mainScript::setSnookerRedsCount(int val) { snookerRedsSelected = val; }

// Each name screen has its own check, and a failed check returns before anything is saved or
// started. From a screen other than these two the press goes straight on to saving and starting.
void mainScript::onClickStartGameBtn() {
  if (curScreen == "EnterName" && modeType == MODE_TYPE::WATCH) {
    startWatchedGame();
    return;
  }
  if (curScreen == "EnterName") {
    // The marks are read before the loop below rewrites them. A first press with an empty name
    // therefore just lights the mark, and the message box waits for a later press that finds a
    // mark still lit.
    const bool marked = (enterNamePlayerTextErrors[0] && enterNamePlayerTextErrors[0]->activeSelf()) ||
                        (enterNamePlayerTextErrors[1] && enterNamePlayerTextErrors[1]->activeSelf());
    if (marked) messageBoxOk("PLEASE ENTER THE PLAYER NAMES.", "");
    bool missing = false;
    // The loop runs through both players without stopping at the first empty name, so one press
    // marks both fields when both are empty.
    for (int p = 0; p < 2; ++p) {
      const bool empty = isEmptyName(enterNamePlayerTexts[p]);
      show(enterNamePlayerTextErrors[p], empty);
      missing = missing || empty;
    }
    if (missing) return;
  } else if (curScreen == "EnterNameSolo") {
    if (enterSoloNamePlayerError && enterSoloNamePlayerError->activeSelf()) {
      messageBoxOk("PLEASE ENTER THE PLAYER NAME.", "");
    }
    const bool empty = isEmptyName(enterSoloNamePlayerText);
    show(enterSoloNamePlayerError, empty);
    if (empty) return;
  }
  // Saving comes first because startNewGame goes on to markComputerName, which may add the CPU
  // mark to the second name.
  savePlayersData();
  startNewGame();
}

// This clears what belongs to the whole match, while startGame sets up a single rack and leaves
// these counts alone. With racksPlayed at 0, doToss draws for the break instead of giving it to
// gameWinner.
void mainScript::startNewGame() {
  racksPlayed = 0;
  playersRackWonArray = {0, 0};
  cancelInvoke("guiBallDisplay8BallInvoke");
  cancelInvoke("guiBallDisplayUk8BallInvoke");
  setMusicVol(musicVolMultiplierInGame);
  startGame();
}

// The order of the steps matters. The CPU mark has to be on the name before setUpSnookerBoard
// copies it to the score board, and layRack has to drop the old timed calls before openRackScreen
// schedules the toss, or the toss would be dropped with them.
void mainScript::startGame() {
  stopShotReplay();
  markComputerName();
  engine().time.timeScale = 1;
  placeCueBallForRack();
  resetRackRecord();
  hideShotControls();
  setUpSoloBoard();
  setUpSnookerBoard();
  clearNotices();
  layRack();
  aimOpeningShot();
  openRackScreen();
  if (AdmobManager1* ads = AdmobManager1::Instance()) ads->ShowAd();
}

void mainScript::markComputerName() {
  // The search keeps the mark from piling up, as this runs for each rack: "Ann" becomes "Ann [ CPU
  // ]" in the first rack and is left alone in the second.
  if (modeType == MODE_TYPE::SINGLE_PLAYER && playerNames[1].find(kCpuMark) == std::string::npos) {
    playerNames[1].append(" ").append(kCpuMark);
  }
}

void mainScript::placeCueBallForRack() {
  resetCueBallToStart();
  show(cueBallParentObj, true);
  show(cueBallTypesArray[0], gameMode != GAME_MODE::SNOOKER);
  show(cueBallTypesArray[1], gameMode == GAME_MODE::SNOOKER);
  // Copied after resetCueBallToStart has moved the ball, so the position held here is this rack's
  // start and not where the last rack ended.
  cueBallPosOnHit = thisTransform->position();
}

// gameWinner, racksPlayed and the racks won are left out on purpose: doToss needs them to give the
// next break to the winner of the last rack.
void mainScript::resetRackRecord() {
  aiPlaying = false;
  ballIsStanding = false;
  canRePlaceCueBall = false;
  bGamePaused = false;
  bGameOver = false;
  bBallInHand = false;
  bTossDone = false;
  strikeCount = 0;
  ballsPottedCount = 0;
  // Solo games and snooker have no legal break to wait for, so the flag is already set when their
  // rack begins.
  legalBreakDone = modeType == MODE_TYPE::SOLO || gameMode == GAME_MODE::SNOOKER;
  ballsReplaced = true;
  // Player 1 is just a placeholder until doToss decides who breaks; computersTurn reads this value
  // in the meantime.
  currentTurn = TURN::PLAYER_1;
  assignBallsScheduled = false;
  ballsAssigned = false;
  ballsAssignment = {BALLS::SOLID, BALLS::STRIPES};
  ballsPottedArray = {0, 0};
  resetShotRecord();
  // Before the break the flag stands as it does before the first game.
  ballPottedInThisTurn = true;
}

void mainScript::hideShotControls() {
  show(okBtnObj, false);
  show(placeCueBtnObj, false);
  show(spinBtnObj, false);
  showPowerValDisplay(false);
  showPowerMeter(false);
  hideBottomBlinkingText();
  spinSetOn = false;
  show(spinControlParentObj, false);
  toggleSelectedCue(false);
  showGuideWithType(GUIDE_TYPE::NO);
  showBallInHandMarks(false);
  show(guiBallDisplayObj, false);
}

// Runs for every game, not just the solo ones, because the show calls at the end also take away
// the solo displays that an earlier game left up.
void mainScript::setUpSoloBoard() {
  const bool matrix = gameMode == GAME_MODE::MATRIX;
  const bool timeTrial = gameMode == GAME_MODE::TIME_TRIAL;
  if (gameMode == GAME_MODE::PRACTICE) practiceCurRackNum = 0;
  if (matrix) {
    matrixLivesLeft = MATRIX_DEFAULT_LIVES;
    matrixBallsPottedArray.fill(0);
    setText(guiRightSideTitleText, "LIVES");
    setText(guiRightSideText, std::to_string(matrixLivesLeft));
    for (int i = 0; i < TOTAL_POOL_BALLS_COUNT; ++i) {
      if (matrixBallsDisplayImgs[i]) matrixBallsDisplayImgs[i]->color = kMatrixPictureColour;
      show(matrixBallsDisplayImgs[i], true);
      setText(matrixBallsDisplayTexts[i], "");
      show(matrixBallNumsRects[i], true);
    }
  } else if (timeTrial) {
    ttBackToBackPots = 0;
    ttCurrentRackNum = 0;
    ttCurrentTime = TIME_TRIAL_TOTAL_TIME;
    ttScoreMultiplier = 1;
    for (Image* picture : ttBallsDisplayImgs) {
      setPicture(picture, guiBallsTex[guiBallEmptyRingIndex]);
      show(picture, true);
    }
    // The cast drops any fraction, so the starting multiplier of 1 reads "x1".
    setText(guiScoreMultiplierText, std::string("x").append(std::to_string(static_cast<int>(ttScoreMultiplier))));
    setText(guiRightSideTitleText, "TIME");
    setText(guiRightSideText, formatInGameTime(ttCurrentTime));
  }
  updateScore(0);
  show(guiScoreDisplayText, matrix || timeTrial);
  show(guiScoreMultiplierText, timeTrial);
  show(guiRightSideText, matrix || timeTrial);
  show(guiRightSideTitleText, matrix || timeTrial);
  if (!timeTrial) {
    for (Image* picture : ttBallsDisplayImgs) show(picture, false);
  }
  if (!matrix) {
    for (Image* picture : matrixBallsDisplayImgs) show(picture, false);
  }
  show(matrixBallNumBtnObj, matrix);
}

void mainScript::setUpSnookerBoard() {
  const bool snooker = gameMode == GAME_MODE::SNOOKER;
  show(igSnookerTextsParent, snooker);
  if (snooker) {
    snookerTargetBall = 1;
    snookerRedPottedCount = 0;
    snookerNominatedBall = 1;
    snookerScoresVal = {0, 0};
    setPicture(igSnookerBallDisplayImg, guiBallsTex[15]);
    for (int p = 0; p < 2; ++p) {
      setText(snookerScoresText[p], "0");
      // Names are typed by people, so they are escaped before they go into a text that reads
      // markup; otherwise a name holding a tag could change how the line looks.
      setText(snookerScoresNameText[p], escapeRichText(playerNames[p]));
    }
  }
}

void mainScript::clearNotices() {
  bShowMatrixBallUiNums = false;
  show(matrixBallNumsParent, false);
  show(notificationObj, false);
  // A step queued to follow an earlier notice is forgotten, so that it cannot run in the middle of
  // the new rack.
  scheduledFunctionAfterNotif.clear();
}

void mainScript::layRack() {
  activateBalls(true);
  UK8BallFreeShotOn = false;
  UK8BallFirstFreeShot = false;

  // No name is given, so this is not limited to one timed call. It must stay ahead of the
  // repeating display calls started at the end of this method.
  cancelInvoke();

  const bool snooker = gameMode == GAME_MODE::SNOOKER;
  const int variant = rack::ballMeshVariant(gameMode);
  const int shownBalls =
      gameMode == GAME_MODE::NINE_BALL ? static_cast<int>(nineBallPosSwitchArray.size()) : TOTAL_POOL_BALLS_COUNT;
  for (int i = 0; i < shownBalls; ++i) {
    // A ball carries one mesh per ball type, and just the one that matches this game is shown.
    // Switching the others off in the same pass clears the look of the last game.
    for (int k = 0; k < TOTAL_BALL_TYPES; ++k) show(ballsTypesArray[i][k], k == variant);
  }
  show(ukBallLimit, gameMode == GAME_MODE::UK_EIGHT_BALL || snooker);
  // The printed baulk line and D stand where this game holds the ball in hand: snooker's line runs
  // through its yellow, brown and green spots, a little up the table from UK eight-ball's.
  if (ukBallLimit) {
    const float baulk = snooker ? CUEBALL_START_SNOOKER_POS.z : CUEBALL_START_POS.z;
    for (const auto& line : ukBallLimit->children()) {
      const glm::vec3 p = line->position();
      // Only z is replaced, so each printed line keeps its own place across the table and its
      // height above the cloth.
      line->setPosition({p.x, p.y, baulk});
    }
  }
  if (gameMode == GAME_MODE::NINE_BALL) {
    // This comes after activateBalls, so the height and the inactive state set here are what the
    // surplus balls end up with.
    for (int i = shownBalls; i < TOTAL_POOL_BALLS_COUNT; ++i) {
      Node* ball = ballsArray[i];
      if (!ball) continue;
      const glm::vec3 p = ball->position();
      ball->setPosition({p.x, kUnusedBallHeight, p.z});
      ball->setActive(false);
    }
  } else if (gameMode == GAME_MODE::UK_EIGHT_BALL) {
    invokeRepeating("guiBallDisplayUk8BallInvoke", 0.1f, 1.0f);
  } else if (gameMode == GAME_MODE::EIGHT_BALL) {
    invokeRepeating("guiBallDisplay8BallInvoke", 1.0f, 0.5f);
  }
}

void mainScript::aimOpeningShot() {
  const float opening = engine().random.range(-kOpeningAimSpread, kOpeningAimSpread);
  // The target, the current value and the cue's angle all get the same draw. If they differed, the
  // cue would start the rack away from the angle it is meant to hold.
  inputToRotTarget.x = opening;
  inputToRotValue.x = opening;
  cueRotValueX = opening;
  resetCueAndCamDirection(-1);
  setGuideColorWhite();
  blurGameView(false);
}

// Just the last of the three ways schedules the toss. playingFirstMatch is cleared in doToss, so
// until a toss has taken place the help screen keeps coming first.
void mainScript::openRackScreen() {
  // A watched game needs no control of the person's and no help on how to play.
  const bool watching = modeType == MODE_TYPE::WATCH;
  if (!userSelControlDone && !watching) {
    switchScreen("SelectControl");
  } else if (playingFirstMatch && !watching) {
    switchScreen("Help");
  } else {
    switchScreen("InGame");
    // A toss still waiting is dropped first, so that one rack cannot have two: the second would
    // draw again and might change who breaks.
    cancelInvoke("doToss");
    invoke("doToss", kTossDelay);
  }

  show(helpHandPowerFlickRectTrans, false);
  show(helpHandDragCueRectTrans, false);
}

// With false the balls are just hidden. With true each ball goes back to the spot the current game
// gives it, so gameMode and snookerRedsSelected must be set before the call.
void mainScript::activateBalls(bool val) {
  forgetShotsOfTable();
  if (!val) {
    for (Node* ball : ballsArray) show(ball, false);
    return;
  }
  for (int i = 0; i < TOTAL_SNOOKER_BALLS_COUNT; ++i) {
    Node* ball = ballsArray[i];
    if (!ball) continue;
    const int spot = rack::spotOfBall(gameMode, i);
    // A ball this game does not use leaves the table, whatever the last game left there.
    if (spot < 0) {
      ball->setActive(false);
      continue;
    }
    // Having a spot and starting on the table are separate questions: a ball held back, as the
    // number of reds can decide, is still moved to its spot but stays inactive.
    ball->setActive(rack::ballStartsOnTable(gameMode, i, snookerRedsSelected));
    ball->setPosition(ballPositions[spot]);
    if (RigidBody* body = ballsRigidbodyArray[i]) {
      body->setVelocity(glm::vec3(0.0f));
      // The freeze is added to the constraints the body already has, so the others survive. It
      // holds the ball at the height of its spot.
      body->setConstraints(body->constraints() | constraint::kFreezePositionY);
    }
  }
  if (gameMode == GAME_MODE::NINE_BALL) nineBallNextTarget = 0;
  if (gameMode != GAME_MODE::SNOOKER) {
    if (gameMode != GAME_MODE::NINE_BALL) guiBallIntToDisplay = 0;
    setPicture(guiBallDisplayImg, guiBallsTex[0]);
  }
}

void mainScript::resetCueBallToStart() {
  // The snooker constant is a base point and the sideways offset is added here. The constant
  // itself must stay unshifted, as layRack also takes the baulk line from it.
  const glm::vec3 start = gameMode == GAME_MODE::SNOOKER
                              ? CUEBALL_START_SNOOKER_POS + glm::vec3(rack::kSnookerStartOffsetX, 0.0f, 0.0f)
                              : CUEBALL_START_POS;
  thisTransform->setPosition(start);
  thisRigidbody->setVelocity(glm::vec3(0.0f));
  thisRigidbody->setConstraints(thisRigidbody->constraints() | constraint::kFreezePositionY);
  if (cueParentObjTransform) cueParentObjTransform->setPosition(start);
}

// Settles currentTurn, then tells the players. Later racks of a match go to the last winner: with
// one rack played and player 2 the winner, the notice reads "[ Rack: 2 ]" and then player 2's name
// "to Play".
void mainScript::doToss() {
  Engine& eng = engine();
  std::string notice;
  if (isTwoSidedGame(gameMode)) {
    const std::string rackLine = "[ Rack: " + std::to_string(racksPlayed + 1) + " ]\n";
    if (racksPlayed > 0) {
      currentTurn = gameWinner;
      notice = rackLine + escapeRichText(playerNames[toInt(currentTurn)]) + " to Play";
    } else {
      const int draw = eng.random.range(0, 100);
      // The person breaks their first match since launch; a watched game is not theirs.
      const bool personBreaks = playingFirstMatch && modeType != MODE_TYPE::WATCH;
      // A draw of 75 still gives player 1 the break, and 76 is the first that gives it to player
      // 2.
      currentTurn = draw > kSecondPlayerBreaksAbove && !personBreaks ? TURN::PLAYER_2 : TURN::PLAYER_1;
      // Choice 0 is a match of one rack, where a rack number would tell nothing, so the line is
      // left out.
      if (racksSelected != 0) notice = rackLine;
      notice += escapeRichText(playerNames[toInt(currentTurn)]) + " has won the toss\nand will break first.";
    }
    showNotification(notice, kTossNoticeTime);
    if (gameMode == GAME_MODE::SNOOKER && igSnookerTurnIndicator && snookerScoresText[toInt(currentTurn)]) {
      igSnookerTurnIndicator->setParent(&snookerScoresText[toInt(currentTurn)]->node(), false);
    }
  } else {
    currentTurn = TURN::PLAYER_1;
    if (gameMode == GAME_MODE::PRACTICE) {
      notice = "Practice (Free Play Mode)\nRack: " + std::to_string(practiceCurRackNum + 1);
    } else if (gameMode == GAME_MODE::MATRIX) {
      notice = "Matrix Mode Start";
    } else {
      notice = "Time Trial Start";
    }
    showNotification(notice, kTossNoticeTime);
  }
  // Cleared only after the draw above has read it. A watched game leaves it set, so the person's
  // own first match still gets the help screen and the break.
  if (modeType != MODE_TYPE::WATCH) playingFirstMatch = false;
  switchControls();
}

// Whose turn it is gets read once, before goToBallInHand, and both halves use that answer. A
// person is given the ball in hand through goToBallInHand; for the computer the flag is set
// directly and aiStart takes over.
void mainScript::gameStartAfterToss() {
  Engine& eng = engine();
  const bool cpuBreaks = computersTurn();
  if (!cpuBreaks) goToBallInHand();
  bTossDone = true;
  ttGameStartTime = static_cast<int>(eng.time.time);
  if (cpuBreaks) {
    eng.app.keepScreenAwake(true);
    bBallInHand = true;
    show(guiBallDisplayObj, showsBallDisplay());
    callOperation("aiStart");
  }
}

// Lays a fresh set in the middle of a game. Unlike startGame it holds no toss and leaves the turn,
// the racks won and the matrix lives as they are.
void mainScript::replaceAllBalls() {
  strikeCount = 0;
  ballsPottedCount = 0;
  ballsPottedArray = {0, 0};
  assignBallsScheduled = false;
  ballsAssigned = false;
  ballsReplaced = true;
  ballsAssignment = {BALLS::SOLID, BALLS::STRIPES};
  if (!aiPlaying) {
    canRePlaceCueBall = true;
    showGuideWithType(guideType);
    toggleSelectedCue(true);
    showPowerMeter(true);
    show(placeCueBtnObj, true);
    show(spinBtnObj, true);
  }
  activateBalls(true);
  // The computer is started only after activateBalls, so that it picks its shot from the newly
  // laid balls.
  if (computersTurn()) {
    engine().app.keepScreenAwake(true);
    callOperation("aiStart");
  }
  if (gameMode == GAME_MODE::MATRIX) {
    bShowMatrixBallUiNums = false;
    show(matrixBallNumsParent, false);
    for (int i = 0; i < TOTAL_POOL_BALLS_COUNT; ++i) {
      if (matrixBallsDisplayImgs[i]) matrixBallsDisplayImgs[i]->color = kMatrixPictureColour;
      setText(matrixBallsDisplayTexts[i], "");
      show(matrixBallNumsRects[i], true);
    }
  }
}

// gameWinner has to be set before this is called, since the rack is counted for that player.
void mainScript::calculateRacks() {
  racksPlayed += 1;
  playersRackWonArray[toInt(gameWinner)] += 1;
  const int racksOfMatch = racksToPlay[std::clamp(racksSelected, 0, static_cast<int>(racksToPlay.size()) - 1)];
  // More than half the racks decides the match. Of 5 racks, 5 / 2 gives 2, so a third win ends it:
  // at 3 to 0 racksPlayed jumps from 3 to 5, and the racks left over count as played.
  if (playersRackWonArray[toInt(gameWinner)] > racksOfMatch / 2) racksPlayed = racksOfMatch;
}

}  // namespace baize
