// What the game remembers between runs: the first run's defaults, settings and choices read back
// by the next start, values changed outside the game kept in range, the start counter and its
// rules, keys of earlier versions, the play time and the two resets.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/main_script.h"
#include "persistence/avatar_set.h"
#include "persistence/player_names.h"
#include "persistence/stored_keys.h"
#include "platform/ui/input_field.h"
#include "support/headless_app.h"
#include "support/service_fixtures.h"

namespace baize {
namespace {

using testing::HeadlessApp;
using testing::TempDir;

// One run of the game on a save file: an engine, the controller on the cue ball, and the
// provisional player data start-up sets just before it reads the store.
struct GameRun {
  explicit GameRun(const std::filesystem::path& saveFile) : app(options(saveFile)) {
    game.chosenAvatar = {0, 7};
    game.playerNames = {"", "Bella"};
    game.selectedCue = {1, 1};
  }
  static EngineOptions options(const std::filesystem::path& saveFile) {
    EngineOptions o;
    o.storePath = saveFile;
    return o;
  }
  Store& store() { return app.engine().store; }
  // Balls 1 to 4 on the table, for pots to count.
  void rackFourBalls() {
    for (int i = 0; i < 4; ++i) game.ballsArray[i] = &app.scene().createNode(std::to_string(i + 1));
  }

  HeadlessApp app;
  mainScript& game = app.scene().createNode("cueBall").addComponent<mainScript>();
};

struct SavedDataTest : ::testing::Test {
  TempDir dir;
  std::filesystem::path saveFile = dir / "baize.db";
  std::unique_ptr<GameRun> run = std::make_unique<GameRun>(saveFile);

  // Closes the game and launches it again on the same save file.
  GameRun& restart() {
    run.reset();
    run = std::make_unique<GameRun>(saveFile);
    return *run;
  }
};

TEST_F(SavedDataTest, AFirstRunStartsFromTheDefaultsAndRecordsItself) {
  mainScript& game = run->game;
  game.loadSavedData();

  EXPECT_EQ(mainScript::startupCounter, 1);
  EXPECT_EQ(run->store().getInt("startupCounter"), 1);
  EXPECT_EQ(avatarSetAtStart(run->store(), mainScript::startupCounter), 2);
  EXPECT_EQ(run->store().getInt("useAvatarSet2"), 1);
  // Auto aim is on for a new player, and stored so a later start knows it.
  EXPECT_TRUE(mainScript::autoAimEnabled);
  EXPECT_EQ(run->store().getInt("autoAimEnabled", -1), 1);
  // The first game goes through the control choice.
  EXPECT_FALSE(game.userSelControlDone);

  EXPECT_EQ(game.controlMode, (std::array{CONTROLS::SET_POWER, CONTROLS::SET_POWER}));
  EXPECT_EQ(game.handMode, (std::array{HAND_MODE::Right, HAND_MODE::Right}));
  EXPECT_EQ(game.guideType, GUIDE_TYPE::FULL);
  EXPECT_EQ(game.selectedTable, 0);
  EXPECT_FLOAT_EQ(mainScript::musicVolVal, 0.75f);
  EXPECT_FLOAT_EQ(game.musicVolMultiplierInGame, 0.5f);
  EXPECT_FLOAT_EQ(game.sensitivityValue, 0.35f);
  EXPECT_TRUE(mainScript::soundEnabled && mainScript::redGuideEnabled && mainScript::pinchZoomEnabled &&
              mainScript::dontGoToTopBallInHand && mainScript::tapToAimEnabled);
  EXPECT_FALSE(mainScript::roomEnabled || mainScript::diamondsEnabled);

  // No saved names: player 1 is nameless, player 2 carries avatar 7's name.
  EXPECT_EQ(game.playerNames, (std::array<std::string, 2>{"", "Bella"}));
  EXPECT_EQ(mainScript::chosenAvatar, (std::array{0, 7}));
  EXPECT_EQ(game.selectedCue, (std::array{1, 1}));

  EXPECT_EQ(game.totalTimePlayed, 0);
  EXPECT_EQ(mainScript::totalTimeFormated, "- -");
  EXPECT_EQ(mainScript::totalGamesPlayedVsCPU + mainScript::totalGamesWonVsCPU + mainScript::totalGamesPlayedVsHuman +
                mainScript::totalGamesWonVsHuman + mainScript::totalBallsPocketed + mainScript::ttBestScore +
                mainScript::matrixBestScore,
            0);
}

TEST_F(SavedDataTest, TheKeyTablesDefaultsAreWhatAFirstRunReads) {
  using namespace stored_keys;
  mainScript& game = run->game;
  game.loadSavedData();
  EXPECT_FLOAT_EQ(mainScript::musicVolVal, static_cast<float>(kMusicVolVal.fallback));
  EXPECT_FLOAT_EQ(game.musicVolMultiplierInGame, static_cast<float>(kMusicVolMultiplierInGame.fallback));
  EXPECT_FLOAT_EQ(game.sensitivityValue, static_cast<float>(kSensitivityValue.fallback));
  EXPECT_EQ(toInt(game.controlMode[1]), kControlMode.fallback);
  EXPECT_EQ(toInt(game.handMode[1]), kHandMode.fallback);
  EXPECT_EQ(toInt(game.guideType), kGuideType.fallback);
  EXPECT_EQ(game.selectedTable, kSelectedTable.fallback);
  EXPECT_EQ(game.selectedCue[0], kSelectedCue.fallback);
  const std::pair<const StoredKey*, bool> flags[] = {
      {&kRoomEnabled, mainScript::roomEnabled},           {&kDiamondsEnabled, mainScript::diamondsEnabled},
      {&kSoundEnabled, mainScript::soundEnabled},         {&kRedGuideEnabled, mainScript::redGuideEnabled},
      {&kPinchZoomEnabled, mainScript::pinchZoomEnabled}, {&kDontGoToTopBallInHand, mainScript::dontGoToTopBallInHand},
      {&kTapToAimEnabled, mainScript::tapToAimEnabled},   {&kAutoAimEnabled, mainScript::autoAimEnabled},
  };
  for (const auto& [key, value] : flags) EXPECT_EQ(value, key->fallback == 1) << key->name;
}

TEST_F(SavedDataTest, ASensitivityInsideTheSlidersNotchLoadsAsOne) {
  const std::pair<float, float> cases[] = {{0.92f, 0.92f}, {0.93f, 1.0f}, {1.05f, 1.0f}, {1.08f, 1.08f}, {1.5f, 1.5f}};
  for (const auto& [stored, reads] : cases) {
    SCOPED_TRACE(stored);
    GameRun& r = restart();
    r.store().setFloat("sensitivityValue", stored);
    r.game.loadSavedData();
    EXPECT_FLOAT_EQ(r.game.sensitivityValue, reads);
  }
}

TEST_F(SavedDataTest, SettingsAndChoicesSavedAreWhatTheNextStartReads) {
  run->game.loadSavedData();
  // The player changes every setting on the settings screen and leaves it, and picks cues.
  mainScript& first = run->game;
  mainScript::musicVolVal = 0.4f;
  first.musicVolMultiplierInGame = 0.25f;
  first.sensitivityValue = 1.0f;
  first.controlMode = {CONTROLS::POWER_FLICK, CONTROLS::DRAG_CUE};
  first.handMode = {HAND_MODE::Left, HAND_MODE::Right};
  first.selectedTable = 9;
  first.guideType = GUIDE_TYPE::LONG;
  mainScript::soundEnabled = false;
  mainScript::diamondsEnabled = true;
  mainScript::roomEnabled = true;
  mainScript::redGuideEnabled = false;
  mainScript::pinchZoomEnabled = false;
  mainScript::dontGoToTopBallInHand = false;
  mainScript::tapToAimEnabled = false;
  mainScript::autoAimEnabled = false;
  first.saveSettings();
  first.selectedCue = {3, 5};
  first.saveSelectedCue();
  run->store().setString("playerNames0", "Zoë");
  run->store().setInt("chosenAvatar1", 4);

  GameRun& second = restart();
  mainScript& game = second.game;
  game.loadSavedData();
  EXPECT_EQ(mainScript::startupCounter, 2);
  EXPECT_FLOAT_EQ(mainScript::musicVolVal, 0.4f);
  EXPECT_FLOAT_EQ(game.musicVolMultiplierInGame, 0.25f);
  EXPECT_FLOAT_EQ(game.sensitivityValue, 1.0f);
  EXPECT_EQ(game.controlMode, (std::array{CONTROLS::POWER_FLICK, CONTROLS::DRAG_CUE}));
  EXPECT_EQ(game.handMode, (std::array{HAND_MODE::Left, HAND_MODE::Right}));
  EXPECT_EQ(game.selectedTable, 9);
  EXPECT_EQ(game.guideType, GUIDE_TYPE::LONG);
  EXPECT_FALSE(mainScript::soundEnabled || mainScript::redGuideEnabled || mainScript::pinchZoomEnabled ||
               mainScript::dontGoToTopBallInHand || mainScript::tapToAimEnabled || mainScript::autoAimEnabled);
  EXPECT_TRUE(mainScript::diamondsEnabled && mainScript::roomEnabled);
  EXPECT_EQ(game.selectedCue, (std::array{3, 5}));
  EXPECT_EQ(game.playerNames, (std::array<std::string, 2>{"Zoë", "Bella"}));
  EXPECT_EQ(mainScript::chosenAvatar, (std::array{0, 4}));
  EXPECT_EQ(second.store().getInt("selectedPattern", -1), 0);
}

TEST_F(SavedDataTest, SavingTheSettingsMendsKeysAnOutsideEditBroke) {
  Store& store = run->store();
  store.setString("guideType", "FULL");
  store.setFloat("soundEnabled", 1.0f);
  store.setInt("controlMode1", 9);
  mainScript& game = run->game;
  game.loadSavedData();
  game.saveSettings();
  EXPECT_EQ(store.getInt("guideType", -1), 2);
  EXPECT_EQ(store.getInt("soundEnabled", -1), 1);
  EXPECT_EQ(store.getInt("controlMode1", -1), 2);
  // Settings still at their defaults are written too, so every key is in the save.
  EXPECT_EQ(store.getInt("handMode0", -1), 0);
  EXPECT_FLOAT_EQ(store.getFloat("sensitivityValue", -1), 0.35f);
}

// The two-player and solo name screens' fields, as the scene hands them to the controller.
struct NameFields {
  explicit NameFields(GameRun& r)
      : first(r.app.scene().createNode("Name1").addComponent<InputField>()),
        second(r.app.scene().createNode("Name2").addComponent<InputField>()),
        solo(r.app.scene().createNode("SoloName").addComponent<InputField>()) {
    r.game.enterNamePlayerTexts = {&first, &second};
    r.game.enterSoloNamePlayerText = &solo;
  }
  InputField& first;
  InputField& second;
  InputField& solo;
};

TEST_F(SavedDataTest, NamesTypedOnTheNameScreensAreSavedTrimmedAndSharedBetweenThem) {
  mainScript& game = run->game;
  game.loadSavedData();
  NameFields fields(*run);
  // Two players type their names, with the spaces phone keyboards leave around them.
  game.modeType = MODE_TYPE::TWO_PLAYER;
  fields.first.setText("  Zoë O'Neil\t");
  fields.second.setText("\xC2\xA0Kai\xE3\x80\x80");
  mainScript::chosenAvatar = {3, 9};
  game.selectedCue = {2, 4};
  game.callOperation("savePlayersData");
  EXPECT_EQ(game.playerNames, (std::array<std::string, 2>{"Zoë O'Neil", "Kai"}));
  EXPECT_EQ(fields.solo.text(), "Zoë O'Neil");

  GameRun& next = restart();
  next.game.loadSavedData();
  EXPECT_EQ(next.game.playerNames, (std::array<std::string, 2>{"Zoë O'Neil", "Kai"}));
  EXPECT_EQ(mainScript::chosenAvatar, (std::array{3, 9}));
  EXPECT_EQ(next.game.selectedCue, (std::array{2, 4}));

  // A solo game renames the first player; the two-player screen shows the new name too.
  NameFields nextFields(next);
  next.game.modeType = MODE_TYPE::SOLO;
  nextFields.solo.setText(" Ann ");
  next.game.savePlayersData();
  EXPECT_EQ(next.game.playerNames[0], "Ann");
  EXPECT_EQ(nextFields.first.text(), "Ann");
  EXPECT_EQ(next.store().getString("playerNames0"), "Ann");
  EXPECT_EQ(next.store().getString("playerNames1"), "Kai");
}

TEST(PlayerNames, OnlyTheSpacesAroundANameAreTaken) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {" \t\r\n ", ""},
      {"\xE2\x80\x89\xC2\xA0", ""},
      {"Ann Lee", "Ann Lee"},
      {"  Ann  Lee  ", "Ann  Lee"},
      {"\xE3\x80\x80\xE5\xB0\x8F\xE6\x9E\x97\xE3\x80\x80", "\xE5\xB0\x8F\xE6\x9E\x97"},
      // A character that merely ends in a space's last byte stays.
      {"A\xC3\xA0", "A\xC3\xA0"},
  };
  for (const auto& [typed, kept] : cases) EXPECT_EQ(trimmedName(typed), kept) << typed;
}

// A value written to the save file by something other than the game.
using Stored = std::variant<int, float, std::string>;

struct OutsideValue {
  const char* key;
  Stored stored;
  // What the game reads: the field, as text, after the start.
  const char* reads;
};

std::string fieldAfterStart(const mainScript& game, const std::string& key) {
  if (key == "controlMode0") return std::to_string(toInt(game.controlMode[0]));
  if (key == "controlMode1") return std::to_string(toInt(game.controlMode[1]));
  if (key == "handMode0") return std::to_string(toInt(game.handMode[0]));
  if (key == "guideType") return std::to_string(toInt(game.guideType));
  if (key == "selectedTable") return std::to_string(game.selectedTable);
  if (key == "chosenAvatar0") return std::to_string(mainScript::chosenAvatar[0]);
  if (key == "chosenAvatar1") return std::to_string(mainScript::chosenAvatar[1]);
  if (key == "selectedCue0") return std::to_string(game.selectedCue[0]);
  if (key == "musicVolVal") return std::to_string(mainScript::musicVolVal);
  if (key == "musicVolMultiplierInGame") return std::to_string(game.musicVolMultiplierInGame);
  if (key == "sensitivityValue") return std::to_string(game.sensitivityValue);
  if (key == "soundEnabled") return mainScript::soundEnabled ? "true" : "false";
  if (key == "diamondsEnabled") return mainScript::diamondsEnabled ? "true" : "false";
  if (key == "totalBallsPocketed") return std::to_string(mainScript::totalBallsPocketed);
  if (key == "totalTimePlayed") return mainScript::totalTimeFormated;
  if (key == "startupCounter") return std::to_string(mainScript::startupCounter);
  if (key == "playerNames0") return game.playerNames[0];
  return "unknown key " + key;
}

TEST_F(SavedDataTest, ValuesChangedOutsideTheGameAreKeptInsideWhatTheGameCanShow) {
  const OutsideValue cases[] = {
      // Indices into the game's tables are clamped to their ends.
      {"controlMode0", 7, "2"},
      {"controlMode1", -3, "0"},
      {"handMode0", 5, "1"},
      {"guideType", 9, "3"},
      {"selectedTable", 42, "9"},
      {"chosenAvatar0", -1, "0"},
      {"chosenAvatar1", 99, "10"},
      {"selectedCue0", 6, "5"},
      // Fractions stay fractions; the sensitivity stays where aiming works.
      {"musicVolVal", 3.5f, "1.000000"},
      {"musicVolMultiplierInGame", -1.0f, "0.000000"},
      {"sensitivityValue", 100.0f, "2.000000"},
      {"sensitivityValue", 0.0f, "0.100000"},
      // A flag is on only when it holds exactly 1.
      {"diamondsEnabled", 1, "true"},
      {"diamondsEnabled", 2, "false"},
      {"soundEnabled", -1, "false"},
      // Counters are never negative, and the start counter cannot wrap round.
      {"totalBallsPocketed", -5, "0"},
      {"totalTimePlayed", -60, "- -"},
      {"startupCounter", INT_MAX, "2147483647"},
      // A key of the wrong type reads as absent.
      {"soundEnabled", std::string("yes"), "true"},
      {"guideType", 1.5f, "2"},
      {"musicVolVal", std::string("loud"), "0.750000"},
      {"selectedTable", std::string("3"), "0"},
      // Names are the player's own text, kept as typed.
      {"playerNames0", std::string("<b>Ann</b> '; --"), "<b>Ann</b> '; --"},
  };
  for (const OutsideValue& c : cases) {
    SCOPED_TRACE(c.key);
    GameRun& r = restart();
    r.store().deleteAll();
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int>) r.store().setInt(c.key, v);
          if constexpr (std::is_same_v<T, float>) r.store().setFloat(c.key, v);
          if constexpr (std::is_same_v<T, std::string>) r.store().setString(c.key, v);
        },
        c.stored);
    r.game.loadSavedData();
    EXPECT_EQ(fieldAfterStart(r.game, c.key), c.reads);
  }
}

TEST_F(SavedDataTest, TheStartCounterDecidesTheAvatarSetAndAutoAim) {
  struct Case {
    std::optional<int> counterBefore;
    bool avatarSet2Stored;
    std::optional<int> autoAimStored;
    int counterAfter;
    int avatarSet;
    bool autoAim;
  };
  const Case cases[] = {
      // A first run: set 2, and auto aim on.
      {std::nullopt, false, std::nullopt, 1, 2, true},
      // The second run keeps what the first recorded.
      {1, true, 1, 2, 2, true},
      // A player from before the avatar set and auto aim were stored keeps set 1 and plays without auto aim.
      {5, false, std::nullopt, 6, 1, false},
      {5, true, 0, 6, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counterAfter);
    GameRun& r = restart();
    r.store().deleteAll();
    if (c.counterBefore) r.store().setInt("startupCounter", *c.counterBefore);
    if (c.avatarSet2Stored) r.store().setInt("useAvatarSet2", 1);
    if (c.autoAimStored) r.store().setInt("autoAimEnabled", *c.autoAimStored);

    r.game.loadSavedData();
    EXPECT_EQ(mainScript::startupCounter, c.counterAfter);
    EXPECT_EQ(r.store().getInt("startupCounter"), c.counterAfter);
    EXPECT_EQ(avatarSetAtStart(r.store(), mainScript::startupCounter), c.avatarSet);
    EXPECT_EQ(mainScript::autoAimEnabled, c.autoAim);
    EXPECT_EQ(r.store().getInt("autoAimEnabled", -1), c.autoAim ? 1 : 0);
  }
}

TEST_F(SavedDataTest, TheControlChoiceIsSkippedOnceThePlayerHasMadeIt) {
  run->store().setInt("userSelControlDone", 1);
  run->game.loadSavedData();
  EXPECT_TRUE(run->game.userSelControlDone);
}

TEST_F(SavedDataTest, KeysOfEarlierVersionsMoveToTheirNewNames) {
  Store& store = run->store();
  store.setFloat("musicVol", 0.3f);
  store.setInt("totalGamesPlayed", 12);
  store.setInt("totalGamesWonSinglePlayer", 4);

  run->game.loadSavedData();
  EXPECT_FLOAT_EQ(mainScript::musicVolVal, 0.3f);
  EXPECT_FLOAT_EQ(store.getFloat("musicVolVal"), 0.3f);
  EXPECT_EQ(mainScript::totalGamesPlayedVsCPU, 12);
  EXPECT_EQ(store.getInt("totalGamesPlayedVsCPU"), 12);
  EXPECT_EQ(mainScript::totalGamesWonVsCPU, 4);
  EXPECT_EQ(store.getInt("totalGamesWonVsCPU"), 4);
  EXPECT_FALSE(store.has("musicVol") || store.has("totalGamesPlayed") || store.has("totalGamesWonSinglePlayer"));
}

TEST_F(SavedDataTest, PlayTimeCountsWholeSecondsOfPlayAndCarriesTheFractions) {
  run->store().setInt("totalTimePlayed", 100);
  mainScript& game = run->game;
  game.loadSavedData();
  EXPECT_EQ(mainScript::totalTimeFormated, "1m 40s");

  run->app.step(1 + 150);  // 2.5 s of play: the first frame has no time step
  run->rackFourBalls();
  for (int ball : {1, 2, 3}) game.holesTriggerOnEnter(ball);
  game.saveCommonStats();
  EXPECT_EQ(game.totalTimePlayed, 102);
  EXPECT_EQ(run->store().getInt("totalTimePlayed"), 102);
  EXPECT_EQ(run->store().getInt("totalBallsPocketed"), 3);
  EXPECT_EQ(mainScript::totalTimeFormated, "1m 42s");

  // Paused for ten seconds: the clock stands still.
  run->app.time().timeScale = 0;
  run->app.step(600);
  run->app.time().timeScale = 1;
  // 1.7 s more: the half second left over last time makes it two.
  run->app.step(102);
  game.saveCommonStats();
  EXPECT_EQ(game.totalTimePlayed, 104);

  GameRun& next = restart();
  next.game.loadSavedData();
  EXPECT_EQ(next.game.totalTimePlayed, 104);
  EXPECT_EQ(mainScript::totalBallsPocketed, 3);
}

TEST_F(SavedDataTest, AWindowClosedMidGameKeepsItsPlayTimeAndPotsButAWatchedGamesAreNotCounted) {
  for (const bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "played");
    GameRun& game = restart();
    game.game.loadSavedData();
    const int time = game.game.totalTimePlayed;
    const int potted = mainScript::totalBallsPocketed;
    game.game.watchSetAside = watched;
    game.app.step(1 + 150);  // 2.5 s of play
    game.rackFourBalls();
    for (int ball : {1, 2}) game.game.holesTriggerOnEnter(ball);
    // The window closes: the loop ends and the game is told it is quitting.
    game.app.engine().quit();
    game.app.loop().run();

    GameRun& next = restart();
    next.game.loadSavedData();
    EXPECT_EQ(next.game.totalTimePlayed, watched ? time : time + 2);
    EXPECT_EQ(mainScript::totalBallsPocketed, watched ? potted : potted + 2);
  }
}

TEST_F(SavedDataTest, TwoGamesOnOneSaveFileAddTheirCountsAndCountsStopAtTheTop) {
  run->store().setInt("totalBallsPocketed", 10);
  run->store().setInt("totalTimePlayed", INT_MAX - 1);
  run->game.loadSavedData();
  GameRun other(saveFile);
  other.game.loadSavedData();
  run->rackFourBalls();
  other.rackFourBalls();
  // Both pot balls and play a few seconds; each saves what it counted.
  run->app.step(1 + 180);
  other.app.step(1 + 180);
  for (int ball : {1, 2}) run->game.holesTriggerOnEnter(ball);
  run->game.saveCommonStats();
  for (int ball : {1, 2, 3}) other.game.holesTriggerOnEnter(ball);
  other.game.saveCommonStats();
  EXPECT_EQ(run->store().getInt("totalBallsPocketed"), 15);
  EXPECT_EQ(mainScript::totalBallsPocketed, 15);
  EXPECT_EQ(run->store().getInt("totalTimePlayed"), INT_MAX);

  // A count at the top of the range stays there.
  mainScript::totalBallsPocketed = INT_MAX;
  run->game.holesTriggerOnEnter(4);
  EXPECT_EQ(mainScript::totalBallsPocketed, INT_MAX);
  run->store().setInt("totalBallsPocketed", INT_MAX);
  run->game.saveCommonStats();
  EXPECT_EQ(run->store().getInt("totalBallsPocketed"), INT_MAX);
  EXPECT_EQ(mainScript::totalBallsPocketed, INT_MAX);
}

TEST_F(SavedDataTest, ResettingTheStatisticsZeroesThemInMemoryAndInTheSave) {
  Store& store = run->store();
  for (const char* key : {"totalTimePlayed", "totalGamesPlayedVsCPU", "totalGamesWonVsCPU", "totalGamesPlayedVsHuman",
                          "totalGamesWonVsHuman", "totalBallsPocketed", "ttBestScore", "matrixBestScore"}) {
    store.setInt(key, 77);
  }
  store.setFloat("musicVolVal", 0.2f);
  mainScript& game = run->game;
  game.loadSavedData();
  game.timeAlreadySaved = 30;

  game.callOperation("callbackResetStats");
  EXPECT_EQ(mainScript::totalTimeFormated, "- -");
  EXPECT_EQ(game.totalTimePlayed, 0);
  EXPECT_EQ(mainScript::totalGamesPlayedVsCPU + mainScript::totalGamesWonVsCPU + mainScript::totalGamesPlayedVsHuman +
                mainScript::totalGamesWonVsHuman + mainScript::totalBallsPocketed + mainScript::ttBestScore +
                mainScript::matrixBestScore,
            0);
  for (const char* key : {"totalTimePlayed", "totalGamesPlayedVsCPU", "totalGamesWonVsCPU", "totalGamesPlayedVsHuman",
                          "totalGamesWonVsHuman", "totalBallsPocketed", "ttBestScore", "matrixBestScore"}) {
    EXPECT_EQ(store.getInt(key, -1), 0) << key;
  }
  EXPECT_EQ(game.timeAlreadySaved, 30);
  EXPECT_FLOAT_EQ(store.getFloat("musicVolVal"), 0.2f);
}

TEST_F(SavedDataTest, ResettingEverythingKeepsThisRunAsItIsAndTheNextStartsAfresh) {
  mainScript& game = run->game;
  game.loadSavedData();
  mainScript::musicVolVal = 0.1f;
  game.selectedTable = 4;
  game.saveSettings();
  avatarSetAtStart(run->store(), mainScript::startupCounter);
  run->store().setInt("FirstTime", 1);
  run->store().setString("velUniqueUID", "123456");
  mainScript::ttBestScore = 900;

  game.callOperation("callbackResetGame");
  // This run plays on with what it had.
  EXPECT_FLOAT_EQ(mainScript::musicVolVal, 0.1f);
  EXPECT_EQ(game.selectedTable, 4);
  EXPECT_EQ(mainScript::ttBestScore, 0);
  Store& store = run->store();
  EXPECT_FALSE(store.has("musicVolVal") || store.has("startupCounter") || store.has("useAvatarSet2") ||
               store.has("FirstTime") || store.has("velUniqueUID"));
  EXPECT_EQ(store.getInt("ttBestScore", -1), 0);

  // The next start is a first start again.
  GameRun& next = restart();
  next.game.loadSavedData();
  EXPECT_EQ(mainScript::startupCounter, 1);
  EXPECT_EQ(avatarSetAtStart(next.store(), mainScript::startupCounter), 2);
  EXPECT_TRUE(next.store().has("useAvatarSet2"));
  EXPECT_FLOAT_EQ(mainScript::musicVolVal, 0.75f);
  EXPECT_EQ(next.game.selectedTable, 0);
}

}  // namespace
}  // namespace baize
