// The game's controller, the behaviour on the cue ball "cueBall": it owns the match's state (one
// struct per folder, inherited so each field keeps its own name) and its operations, declared
// here once, grouped by the folder that defines them.
#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "ai/ai_state.h"
#include "aiming/camera_rig_state.h"
#include "aiming/cue_state.h"
#include "aiming/guide_state.h"
#include "audio/audio_state.h"
#include "controls/controls_state.h"
#include "controls/spin_state.h"
#include "core/engine_types.h"
#include "core/frame_state.h"
#include "core/game_constants.h"
#include "core/game_types.h"
#include "core/match_state.h"
#include "core/rack_layout.h"
#include "core/replay_state.h"
#include "core/scene_binding_state.h"
#include "core/strike_state.h"
#include "persistence/saved_data_state.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/operation_table.h"
#include "rules/completion_state.h"
#include "rules/shot_state.h"
#include "rules/solo_state.h"
#include "ui/in_game_display_state.h"
#include "ui/menu_state.h"
#include "ui/navigation_state.h"
#include "ui/settings_state.h"

namespace baize {

struct BallInHandArea;

class mainScript : public Behaviour,
                   public OperationTable,
                   public GameConstants,
                   public RackMaps,
                   public MatchState,
                   public StrikeState,
                   public ReplayState,
                   public FrameState,
                   public SceneBindingState,
                   public ShotState,
                   public SoloState,
                   public CompletionState,
                   public GuideState,
                   public CameraRigState,
                   public CueState,
                   public ControlsState,
                   public SpinState,
                   public NavigationState,
                   public InGameDisplayState,
                   public MenuState,
                   public SettingsState,
                   public SavedDataState,
                   public AudioState,
                   public AiState {
 public:
  // A new game: the static fields start again from their values before the first game.
  mainScript();
  ~mainScript() override;

  std::string_view typeName() const override { return "mainScript"; }

  // Puts every static field of the controller back to its value before the first game.
  static void resetStatics();

  // Calls by name: the scheduler, message-box buttons and interface events reach operations here.
  bool hasOperation(std::string_view name) const override;
  void callOperation(std::string_view name, const OperationArgument& argument = {}) override;
  bool hasField(std::string_view name) const override;
  FieldValue readField(std::string_view name) const override;
  // A scheduled call runs the operation of that name.
  void runInvoked(const std::string& name) override;

  // core/: start-up and scene binding.
  // Scene start: binds the scene, loads pictures and sounds, and leaves the main menu current.
  void start() override;
  // Logs every interface button whose click handlers name `methodToFind` (all when empty).
  void findMethodReferenceInScene(const std::string& methodToFind);
  // Finds the interface elements addressed by path and puts the menus in their starting state.
  void findUIObjectsAndComponents();
  // Reads the screen's size, `screenMul` and the canvas size again: at start, and whenever the
  // window changes size (fullscreen, a resize).
  void readScreenMeasures();

  // core/: the frame and physics-step callbacks.
  // Every frame: menus, back key, controls, clocks, the end of motion, drags, aim and the cue ball's display.
  void update() override;
  // Every physics step: slows the cue ball, turns its mesh and presses it onto the cloth.
  void fixedUpdate() override;
  // This frame's drag input (x turns the aim, y tilts the view; degrees) from the mouse moving
  // `movement` pixels in `seconds`, at the sensitivity and the fine-aim rate of the moment: a share
  // of the window's width turns the aim by a share of a turn, a brisk movement further than a slow
  // one. Touch screens keep their own formula (`aimDragUpdate`).
  glm::vec2 mouseAimInput(glm::vec2 movement, float seconds) const;

  // core/: match set-up and racking.
  // Records the game chosen in the menus and titles the next screen for it.
  void setGameMode(int val);
  // Records the opponent kind and shows the name screen's parts that fit it.
  void setModeType(int val);
  // Records the number of reds for snooker.
  void setSnookerRedsCount(int val);
  // The name screens' start button: checks the names, saves them and starts a match.
  void onClickStartGameBtn();
  // Begins a match of `racksToPlay[racksSelected]` racks.
  void startNewGame();
  // Begins one rack of the match.
  void startGame();
  // Decides who breaks and shows the opening notice.
  void doToss();
  // Opens play once the opening notice has closed.
  void gameStartAfterToss();
  // Lays the rack again without starting a new one.
  void replaceAllBalls();
  // Lays out the game's balls on their spots (true) or takes every ball off the table (false).
  void activateBalls(bool val);
  // Counts a won rack and ends the match early once its winner cannot be caught.
  void calculateRacks();
  // Puts the cue ball back on its start position for the game.
  void resetCueBallToStart();

  // core/watched_game: the computer on both sides while the person watches.
  // Finds the name screen's elements of a watched game by path.
  void findWatchChoiceObjects();
  // Shows the name screen's parts for a watched game (true) or for the person's own (false).
  void showWatchChoices(bool val);
  // The level buttons of a watched game: `val` 0..2 sets the first computer's level, 3..5 the second's.
  void onWatchLevelSelected(int val);
  // The start button of a watched game: names the computer players, setting the person's own
  // names and avatars aside, and starts it.
  void startWatchedGame();
  // Leaving a watched game: the person's names and avatars come back, and its time counts for nothing.
  void leaveWatchedGame();

  // core/: the strike.
  // Strikes the cue ball along the aim with `shotPower` (speed 100 × power) and records the prediction.
  void hitTheBall(float shotPower);
  // Clears the record of the shot about to be played: its contacts, pots, fouls, cushions and
  // snooker points.
  void resetShotRecord();
  // Freezes (true) or releases every object ball on the table except ball index `exception` (99: none).
  void setAllBallKinematic(bool val, int exception);
  // Releases the cue ball just after a break contact.
  void setCueBallNonKinematicInvoke();
  // Releases the object balls after a snooker re-spot unless a ball is in hand.
  void snookerNonKinematicAfterReSpot();
  // Every physics step, after the cue ball's damping: the scripted first contact, then draw and follow.
  void strikeContactStep();

  // core/: the replay of the last shot.
  // Whether the last shot can be played back now: it ended on the table as it stands, and the
  // player whose turn it is has the table.
  bool shotReplayAvailable() const;
  // The REPLAY button (and R): plays the last shot back from the cue's stroke, with the view
  // following the cue ball, then gives the table back as the shot left it.
  void onClickReplayBtn();
  // Ends a replay in progress at once: every ball, the cue, the view and the controls given back.
  void stopShotReplay();

  // rules/: shot events.
  // A ball numbered `ballName` dropped into a pocket.
  void holesTriggerOnEnter(int ballName);
  // Plays a pocket sound.
  void holesSoundTriggerOnEnter();
  // Judges the first object ball the cue ball touched, by its number.
  void checkFirstLegalBallTouch(int intName);
  // The cue ball met a cushion or a ball: the first cushion's redirect, the shot record, sounds.
  void onCollisionEnter(const Collision& collision) override;
  // The cue ball dropped into a pocket or passed a pocket's sound trigger.
  void onTriggerEnter(Collider& other) override;

  // rules/: end-of-shot judgement of the pool games.
  // Every ball has come to rest: judges the shot and decides what comes next.
  void onBallStand();
  // Refreshes the ball display in eight-ball and UK eight-ball.
  void guiBallDisplay8BallInvoke();
  void guiBallDisplayUk8BallInvoke();
  // Shows ball picture `picture` (an index into `guiBallsTex`) in the ball display.
  void showBallPicture(int picture);
  // The game has the ball display: eight-ball and UK eight-ball matches.
  bool showsBallDisplay() const;
  // Moves the re-spotted 9-ball clear of any ball it landed on.
  void checkNineBallPlacementCollision();
  // Shows `notice`, puts the cue ball back for the same breaker and lays the rack again shortly.
  void reRack(const std::string& notice);
  // Puts the 9-ball back on its spot and checks it for overlaps shortly.
  void reSpotNineBall();
  // Makes a provisional group final, or withdraws it after a foul.
  void settleGroups();
  // Hands the table to the other player unless the shooter keeps it.
  void passTurnIfLost();
  // UK eight-ball: the second visit used or awarded, two visits after a foul.
  void settleTwoVisits();
  // After a foul: the cue ball in hand where the game gives it, the object balls frozen.
  void giveBallInHandAfterFoul();
  // The cue pivot on the cue ball; the next person's cue, guide and controls, or the CPU's turn; auto aim.
  void readyNextStroke();

  // rules/snooker: the ball on, its points and penalties, the colours' re-spots.
  // A ball numbered `ballName` dropped: counts a red, adds its value to the shot, or calls the foul.
  void snookerPocketStep(int ballName);
  // Judges the first ball the cue ball met, numbered `ballName`, against the ball on.
  void snookerFirstContact(int ballName);
  // The end of a stroke: points or penalty, the end of the frame (then true), re-spots, next ball on.
  bool judgeSnookerStroke();
  // Gives `val` points to player `toPlayer` and shows the new total.
  void snookerGiveScorePoints(int toPlayer, int val);
  // Gives the opponent of the player to move a penalty of `val` points, 4 to 7.
  void snookerGivePenaltyPoints(int val);
  // Re-spots every colour off the table from ball index max(`loopStart`, 15) up to 20.
  void snookerReSpotColorBall(int loopStart);

  // rules/solo: the solo challenges.
  // Sets and shows the solo score.
  void updateScore(int val);
  // Lays the next rack of a time trial or of practice.
  void soloModesNextRack();
  // Scores object ball `ballName` just dropped in a time trial or a matrix game.
  void soloBallPotted(int ballName);
  // The time trial's and the matrix game's penalty for a potted cue ball.
  void soloCueBallPotted();
  // The solo games' end of shot: next rack, practice's cue ball, the matrix game's end, the time
  // trial's multiplier. True when the game is over and the judgement stops here.
  bool soloJudgement();

  // rules/practice_undo: undo in practice.
  // Whether a practice stroke of this rack can be undone now.
  bool practiceUndoAvailable() const;
  // The UNDO button (and U): every ball back where it stood before the last stroke, and the aim.
  void onClickUndoBtn();

  // rules/: ball in hand.
  // Gives the player to move the cue ball in hand.
  void goToBallInHand();
  // Keeps the cue ball in hand inside the area it may be placed in.
  void limitBallInHand();
  // The area the cue ball in hand may be placed in now.
  BallInHandArea cueBallInHandArea() const;
  // Shows or hides the ring under the cue ball in hand and, while the game restricts where it may
  // go, the outline of that area on the cloth.
  void showBallInHandMarks(bool shown);
  // Confirms the cue ball's placement.
  void onClickPlaceCueOkBtn();
  // Picks the cue ball up again before the strike.
  void onClickReplaceCueBtn();

  // rules/: completion.
  // Ends the game after a notice showing `textVal`.
  void scheduleGameOverWithNotif(const std::string& textVal);
  // Shows the result screen and counts the game.
  void gameCompleteEvent();
  // The result screens' play-again button.
  void onClickPlayAgainBtn();
  // Leaves the game for the main menu.
  void quitToMainMenu();
  // Puts the table away and the menu's camera and music back, leaving the current screen as it is.
  void clearTable();

  // ai/: shot planning.
  // Begins the CPU's turn.
  void aiStart();
  // Schedules the step of the game being played, a second on (the turn's thinking pause), or after
  // `delay` seconds.
  void aiModeBasedCall();
  void aiScheduleGameStep(float delay);
  // The CPU's step in eight-ball and UK eight-ball, nine-ball and snooker.
  void aiStepEightBall();
  void aiStepNineBall();
  void aiStepSnooker();
  // Chooses the best of the first `arraySize` balls to pot.
  void aiStepForBestBall(int arraySize);
  // Plays at the one ball the rules allow.
  void aiStepForTargetBallOnly();
  // Plays at the 8-ball.
  void aiTarget8Ball();
  // The pocket angle of the target ball for each pocket, 0 where its path is blocked, degrees.
  std::array<float, 6> aiGetAllPossibleHoleAngles();

  // ai/: shot execution.
  // Places the cue ball in hand for the CPU, and its next step.
  void aiPlaceBall();
  void aiPlaceBallNextStep();
  // Pots the target ball into pocket `targetHole`.
  void aiShoot(int targetHole);
  // Sweeps the aim towards the aimed pot, many steps a frame, until it is found or given up.
  void aiSetAngle();
  // Plays a plain hit at the target ball; a force of 0 lets the CPU work it out.
  void aiJustHitTargetBall(float forceOptional);
  // Plays off a cushion when no ball can be hit directly, and its turning step.
  void aiReboundShot();
  void aiReboundTurningInvoke();
  // Starts and runs the CPU's cue stroke.
  void aiCueAnimStart();
  void aiAnimateCue();
  // Ends the CPU's turn in progress: none of its steps runs any more and the cue is back at the ball.
  void aiStopTurn();

  // aiming/: guide.
  // Redraws the aiming guide along the current aim.
  void updateGuide();
  // Shows the guide at length `type` (NO hides it).
  void showGuideWithType(GUIDE_TYPE type);
  // Paints the guide red (a ball that may not be hit first) or white.
  void setGuideColorRed();
  void setGuideColorWhite();

  // aiming/: auto aim and tap to aim.
  // Turns the cue and camera to ball index `lookTarget`, or the default target for −1.
  void resetCueAndCamDirection(int lookTarget);
  // Aims at a good target at the start of a turn.
  void doAutoTarget();
  // Per frame while aiming is open: a short tap on a ball turns the cue and camera to it.
  void detectTapToAim();
  // Whether a ball-sized sweep from the cue ball reaches ball index `ballIndex` with nothing between.
  bool clearPathToBall(int ballIndex) const;
  // From ball index `first` to `last` by `step`: the first ball on the table with a clear path,
  // else the first on the table, else `fallback`.
  int firstReachableBall(int first, int last, int step, int fallback) const;
  // The number of the ball whose touch collider lies under the pointer, or -1.
  int ballUnderPointer() const;

  // aiming/: camera rig.
  // Builds the projections of the views.
  void cameraMatrixInit();
  // Re-hangs the camera under the anchor of `mode`, keeping its world pose, and blends to its projection.
  void cameraSwitchMode(CAMERA_MODE mode);
  // Stops the projection blend in progress and starts one toward `matrix` over `duration` seconds.
  RoutineId BlendToMatrix(const glm::mat4& matrix, float duration);
  // The routine of a projection blend from `src` to `dest` over `duration` seconds of game time.
  Routine LerpFromTo(const glm::mat4& src, const glm::mat4& dest, float duration);
  // Each of the 16 entries blended linearly, `t` clamped to 0..1.
  static glm::mat4 MatrixLerp(const glm::mat4& from, const glm::mat4& to, float t);
  // Eases the camera's local angles toward 0 with smoothing time `t` seconds.
  void setCameraLocalRotSmooth(float t);
  // The camera button: cycles the in-game views.
  void onClickCameraBtn();
  // Per frame on the table: a near-vertical drag tilts the orbit.
  void cameraPitchDrag();
  // Per frame on the table: two fingers (on a desktop the wheel or a right-drag) bring the orbit camera
  // closer or farther.
  void cameraPinchZoom();
  // Per frame on the table: the orbit pivot takes the pitch and the aim heading.
  void cameraOrbitUpdate();
  // Per frame: the camera glides to its place under its anchor, and the anchor moves.
  void cameraFollowUpdate();

  // aiming/: cues.
  // Brings the current player's cue out (true) or puts it away.
  void toggleSelectedCue(bool val);
  // Per frame on the table: the cue's tilt, pull-back, tip offset and heading.
  void cuePlacementUpdate();
  // Per frame: the cue holder flies to the cue or to its parking spot.
  void cueHolderUpdate();

  // controls/: power controls.
  // Sets the power the current player's control starts from.
  void setInitialStrikePower();
  // After the player's first strike with `control`, its help hand is put away for good.
  void retireHelpHand(CONTROLS control);
  // Shows or hides the current player's power panel.
  void showPowerMeter(bool val);
  // Shows or hides the power value display.
  void showPowerValDisplay(bool val);
  // Lays the controls out for the player to play.
  void switchControls();
  // A finger went down on or up from the set-power slider.
  void setPowerOnPointerDown();
  void setPowerOnPointerUp();
  // The set-power slider moved to `val`.
  void setStrikePowerVal_SetPower(float val);
  // A finger went down on or up from the strike button.
  void setPowerStrikeBtnOnPointerDown();
  void setPowerStrikeBtnOnPointerUp();
  // The strike button was clicked: strikes with the power set.
  void setPowerOnStrikeBtn();
  // A finger went down on or up from the flick slider; letting go strikes.
  void powerFlickOnPointerDown();
  void powerFlickOnPointerUp();
  // The flick slider moved to `val`.
  void setStrikePowerVal_PowerFlick(float val);
  // Per frame: the flick control's help hand.
  void powerMeterPowerFlickUpdate();
  // Per frame: the whole drag-the-cue control and its help hand.
  void powerMeterUpdateDragCue();

  // controls/: the keyboard at the table (arrows, Up and Down, Space or Enter, S, V, P, R, U).
  void keyboardPlayUpdate(float dt);

  // controls/: spin control.
  // Opens or closes the spin panel.
  void onClickSpinBtn();
  // Centres the spin thumb and clears the spin.
  void resetSpinControl();
  // The matrix ball-number button is held (labels shown) or let go.
  void matrixBallNumBtnPointerDown();
  void matrixBallNumBtnPointerUp();

  // ui/: screen navigation.
  // Builds the screen table with "MainMenu" current.
  void menuSystemInit();
  // Per frame: advances the screen transition.
  void updateMenuSystem();
  // Starts a transition to the screen named `targetScreen`.
  void switchScreen(const std::string& targetScreen);
  // Starts a transition that ends by calling the operation named `action`.
  void doThisAfterAnim(const std::string& action);
  // Starts a transition back to the previous screen.
  void switchToPrevScreen();
  // The back key's action on the current screen.
  void backButtonFunctions();
  // At start: the desktop's words for the phone's (click for tap), the keys on the help screen,
  // and the version on the about screen.
  void fitWordsToPlatform();
  // Per frame, away from the table: Tab and the arrows move the focus, Enter or Space presses it.
  void keyboardFocusUpdate();
  // Puts the focus ring around `control`, or hides it (null).
  void placeKeyFocusRing(const ShownControl* control);
  // Enter has ended a name's edit: the focus moves to the control after the field.
  void focusPastEditedField(Canvas& canvas);

  // ui/: message box and notifications.
  // Shows `msg` with one button that runs the operation `callback1` (none when empty).
  void messageBoxOk(const std::string& msg, const std::string& callback1);
  // Shows the question `msg` with two buttons captioned `btnsText`, running `callback1` or `callback2`.
  void messageBoxCancelYes(const std::string& msg, const std::string& callback1, const std::string& callback2,
                           const std::array<std::string, 2>& btnsText);
  // The message box's first (or only) button, and its second.
  void messageBoxOnCancel();
  void messageBoxOnYes();
  // Ask whether to close the game, reset the statistics, restart, quit to the menu, or reset everything.
  void askCloseGame();
  void askResetStats();
  void askRestartGame();
  void askQuitGame();
  void askResetGame();
  // The answers to those questions.
  void callbackCloseGame();
  void callbackResetStats();
  void callbackRestart();
  void callbackQuit();
  void callbackResetGame();
  // Shows the in-game notice `msg` for `timeout` seconds.
  void showNotification(const std::string& msg, float timeout);
  // Tells a watched game whose turn it is (`msg`, for `timeout` seconds): a notice still up keeps its
  // time and gains the line; otherwise the announcement is shown, and the computer plays on meanwhile.
  void announceTurn(const std::string& msg, float timeout);
  // The notice has gone: runs the follow-up it was waiting for.
  void onNotificationComplete();
  // Shows the blinking text `val` at the bottom of the game view, or hides it.
  void showBottomBlinkingText(const std::string& val);
  void hideBottomBlinkingText();

  // ui/: option and selection screens.
  // A name field changed to `val`.
  void onPlayerNameInputChange1(const std::string& val);
  void onPlayerNameInputChange2(const std::string& val);
  void onPlayerSoloNameInputChange(const std::string& val);
  // Opens the avatar choice for player `val`, and records avatar `val` (0..10) for that player.
  void goToSelectAvatar(int val);
  void onAvatarSelected(int val);
  // Opens the cue choice for player `val`, and records cue `val` (0..5) for that player.
  void goToSelectCue(int val);
  void onCueSelected(int val);
  // The pause screen's cue button: the cue choice for the player to move.
  void onClickPauseSelectCueBtn();
  // Records the match length choice `val` (0..2: 1, 3 or 5 racks) and moves its marker.
  void onRackSelected(int val);
  // Records the CPU level `val` (0..2) and moves its marker.
  void onAiLevelSelected(int val);
  // Opens the settings at each player's control choice.
  void goToIndivisualControlSelection();

  // ui/shot_buttons: per frame on the table, REPLAY shows while the last shot can be replayed and
  // UNDO while a practice stroke can be undone.
  void shotButtonsUpdate();

  // ui/pool_scoreboard: the bar of the pool matches.
  // Finds the scoreboard's elements by path.
  void findPoolScoreboardObjects();
  // What the scoreboard should show now, and the frame's step that shows it when that changed.
  PoolScoreboardState poolScoreboardState() const;
  void poolScoreboardUpdate();

  // ui/settings: the settings screen.
  // Fills the settings screen from the settings.
  void settingsInit();
  // Finds the settings screen's controls, pages and tab looks by path.
  void findSettingsScreenObjects();
  // Shows player `player`'s control and hand, and the guide length.
  void showControlChoice(int player);
  void showHandChoice(int player);
  void showGuideChoice();
  // Shows (true) or hides the live view of the table on the settings screen.
  void showTableView(bool val);
  // Shows each player's chosen cue on the name screens' cue buttons.
  void showChosenCues();
  // Opens the settings screen.
  void goToSettings();
  // The game is closing (the window closed): a change on the open settings screen is stored as
  // leaving the screen would store it.
  void onApplicationQuit() override;
  // Shows settings tab `val` (0..3).
  void switchSettingsGroup(int val);
  // Player `val`'s next control scheme, and the other hand.
  void onClickControlSelection(int val);
  void onClickHandModeSelect(int val);
  // The next table cloth, and applying the chosen one.
  void onClickTableSelection();
  void changeTableTexture();
  // The next guide length.
  void onClickGuideSelection();
  // The cloth and the guide length one back (the choices' left arrows; their right arrows step on).
  void onClickTableSelectionPrevious();
  void onClickGuideSelectionPrevious();
  // The sensitivity, music and in-game music sliders moved to `val`.
  void onSensitivitySliderValueChange(float val);
  void onMusicSliderValueChange(float val);
  void onMusicSliderInGameValueChange(float val);
  // The settings switches.
  void onSoundEnabledToggle(bool val);
  void onDiamondsEnabledToggle(bool val);
  void onRoomEnabledToggle(bool val);
  void onRedGuideEnabledToggle(bool val);
  void onPinchZoomEnabledToggle(bool val);
  void onDontGoToTopBallInHandToggle(bool val);
  void onTapToAimToggle(bool val);
  void onAutoAimToggle(bool val);
  // The first-run control choice: control `val` (0 or 1), and its continue button.
  void onClickSelControlBtns(int val);
  void onClickSelControlContinue();

  // ui/: pause and statistics.
  // Builds the pause text, goes to the pause screen and pauses.
  void pauseGameFunction();
  // Pauses a running game or resumes a paused one.
  void pauseUnpauseGame();
  // Switches the blur of the game view on or off.
  void blurGameView(bool val);
  // A duration of `curTime` seconds as the statistics show it: "1h 2m 5s", "- -" for none.
  static std::string formatTime(int curTime);
  // The time-trial clock for `curTime` seconds left: "4:00", "1:05".
  static std::string formatInGameTime(int curTime);
  // Shows rules page `val` (0..5) and marks its tab.
  void switchRulesGroup(int val);
  // The pause screen's rules button: the rules open on the page of the game being played.
  void onClickPauseRulesBtn();

  // persistence/: stored settings, players and statistics.
  // Reads the settings, players and statistics at start.
  void loadSavedData();
  void loadSavedStats();
  // Writes the settings.
  void saveSettings();
  // Writes the names and avatars, taking the names from the name fields first.
  void savePlayersData();
  void applyPlayerNamesInputData();
  // Writes the chosen cues.
  void saveSelectedCue();
  // Player 2 takes back the name saved for them, which a game against the computer had marked.
  void restoreSavedSecondPlayerName();
  // Adds the play time since the last save and writes it with the balls potted.
  void saveCommonStats();
  // Takes the play time up to now as saved: what has not been counted by then never is (a watched
  // game's).
  void markPlayTimeSaved();

  // audio/: music and effects.
  // Sets the music's volume to the setting × `val`.
  void setMusicVol(float val);
  // Plays `sClip` once at volume `vol` unless effects are off.
  void playSoundFX(const std::shared_ptr<AudioClip>& sClip, float vol);
  // The button click, a ball contact at `vol`, a cushion hit at `pos` and the win jingle.
  void playButtonClickSound();
  void playBallHitSound(float vol);
  void playRailHitSound(const glm::vec3& pos, float vol);
  void playGameWinSoundInvoke();

  // services/: online high scores.
  // The main menu's HIGH SCORES button: opens the table for the best time trial and the solo
  // player's name, and fetches it.
  void onClickHighScoresBtn();
  // The table's SUBMIT button: sends the best time trial when it would enter the table.
  void onClickSubmitScoreBtn();
  // Hides the game-centre button: this build has no game-centre service.
  void gameCenterInit();
  // The game-centre service's score and achievements; without the service they do nothing.
  void gcSubmitScore();
  void gcSubmitAchievement();
  void submitAchievements();

  // services/: cross-promotion.
  // Opens the publisher's page in the store.
  void MoreGames();
  // Shows the grid of other games on the exit question when `val` and a promotion server is set;
  // hides it otherwise.
  void showExitGrid(bool val);

 private:
  // core/: the steps of a frame on the table, in the order `update` runs them.
  // The power controls and tap to aim of the player whose turn it is, while the table is theirs.
  void playerControlsUpdate(int turn);
  // The time-trial clock; true once the time is up and the game is over.
  bool timeTrialClockUpdate();
  // The matrix challenge's numbers follow their balls on the screen.
  void matrixBallNumbersUpdate();
  // Once every ball has stopped after a shot, the shot is judged.
  void ballsStandingCheck();
  // A one-finger drag becomes this frame's aim input; `turn`'s control decides whether it turns the view.
  void aimDragUpdate(int turn);
  // A flicked aim keeps turning and slows.
  void aimDragEasing();
  // With the spin panel open, the drag moves the spin thumb; a press on the pad puts it there.
  void spinThumbUpdate();
  // The spin thumb at `thumb` (interface units from the pad's centre, kept on the pad's circle),
  // with the marker, the cue tip's offset and the spin it gives.
  void setSpinThumb(glm::vec2 thumb);
  // Ball in hand: the drag moves the cue ball, and its marker turns and pulses.
  void ballInHandUpdate(float dt);
  // Where this frame's drag takes the cue ball in hand, before its area is applied.
  glm::vec3 cueBallInHandDragged() const;
  // Otherwise the drag turns the aim, and the cue, the view and the guide follow.
  void aimTurnUpdate(float dt);
  // The cue ball's display settles back onto the ball and its lift eases.
  void cueBallDisplayUpdate(float dt);

  // core/: the steps of the replay.
  // The strike: a new recording begins with the cue's stroke and the balls as they stand.
  void beginShotRecording();
  // Per frame on the table: the shot's frame while it runs, the cue while aiming.
  void shotRecordingUpdate();
  // Per frame while a replay plays: the next frame of the recording, and the end.
  void shotReplayUpdate(float dt);
  // Draws the balls and the cue as `frame` recorded them.
  void showShotFrame(const ShotFrame& frame);
  // A sound of the shot being recorded, played now: `cushion` is where a cushion's knock was heard.
  void recordShotSound(const std::shared_ptr<AudioClip>& clip, float volume, const glm::vec3* cushion = nullptr);
  // The balls were laid anew: no shot of the table before can be replayed or undone.
  void forgetShotsOfTable();
  // rules/practice_undo: the table before a practice stroke, kept for the undo.
  void recordPracticeStroke();

  // core/: the steps of `startGame`, in the order it runs them.
  // Against the computer, its name carries the CPU mark.
  void markComputerName();
  // The cue ball on its start position in the game's look.
  void placeCueBallForRack();
  // Every flag and count of the rack back to its start; player 1 to play.
  void resetRackRecord();
  // The shot's buttons, power and spin panels, cue, guide and ball-on display put away.
  void hideShotControls();
  // The solo challenges' lives, clock, multiplier and ball pictures, and the score.
  void setUpSoloBoard();
  // Snooker's ball on and scoreboard.
  void setUpSnookerBoard();
  // No ball numbers, notification or scheduled notice left over.
  void clearNotices();
  // The balls on their spots in the game's look, and the ball-on display's repeating calls.
  void layRack();
  // The opening aim, a little off straight, and the plain view.
  void aimOpeningShot();
  // The control choice, the help or the table with the toss to come.
  void openRackScreen();

  // Logs a problem with a name once per controller, so a broken binding does not flood the log.
  void logOnce(const std::string& line) const;
  mutable std::set<std::string> loggedNames_;
  // The strike's prediction played out as the cue ball nears the ball it was aimed at.
  void scriptFirstContact();
};

}  // namespace baize
