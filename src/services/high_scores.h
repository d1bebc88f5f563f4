// The online high-score table: submits the player's score to the score server and shows its top 25
// in a scrolling panel, marking the player's own row, or showing an extra row with an estimated
// rank when the player is not in the table.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/net/http_client.h"
#include "platform/scene/behaviour.h"
#include "services/lifetime.h"
#include "services/score_table.h"

namespace baize {

class Image;
class Label;
class RectTransform;
class ScrollArea;
class SceneCopies;

class velHighScoresScript : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "velHighScoresScript";
  std::string_view typeName() const override { return kTypeName; }

  static constexpr int ROW_HEIGHT = 80;
  static constexpr int ROW_SPACING = 2;
  // The number the score server knows this game by.
  static constexpr int GAME_ID = 34;
  // Paths on the score server.
  static constexpr std::string_view GET_SCORES_PATH = "/games/highscores/get-scores.php?id=";
  static constexpr std::string_view SUBMIT_PATH = "/games/highscores/submit-score.php";

  explicit velHighScoresScript(std::shared_ptr<const SceneCopies> copies = nullptr) : copies_(std::move(copies)) {}

  // Remembers the score and name, makes sure of the installation identifier, finds the panel's
  // pieces and builds the 25 rows (once).
  void init(int scoreVal, const std::string& nameVal);
  // Remembers the score and name, then sends the score if it would enter the table.
  void submitScore(int scoreVal, const std::string& nameVal);
  // Fetches the table and shows it.
  void getScores();
  // The rank shown for a player below the table: (25th score - score) x 123 + 27.
  std::string calculateOutPlaceRank() const;

  std::string velUniqueUID;
  int scoreToSubmit = 0;
  std::string playerNameString;
  std::string formText;
  std::string phpSubmitUrl;
  std::string phpGetScoresUrl;
  ScoreTable velHighScoresArray{};
  bool velHighScoresGetError = false;
  int velHighScoresMinScoreVal = 0;

 private:
  // The installation identifier: the stored one, or a new random one stored now.
  void getUniqueID();
  void bindInterface();
  void buildRows();
  void readTable(const HttpResponse& response);
  void refresh();

  std::shared_ptr<const SceneCopies> copies_;
  // The shared key of the score server; a setting, never shown or logged.
  std::string secretKey;
  HttpClient::RequestId tableRequest_ = 0;
  HttpClient::RequestId submitRequest_ = 0;

  RectTransform* panelRectTrans = nullptr;
  glm::vec2 panelOffsetMin{0.0f};
  Node* scrollAreaObj = nullptr;
  ScrollArea* scrollArea = nullptr;
  RectTransform* contentsRectTrans = nullptr;
  Node* errorTextObj = nullptr;
  Label* errorText = nullptr;
  Node* loadingRoundObj = nullptr;
  Node* youLabelObj = nullptr;
  Node* outPlaceObj = nullptr;
  Label* outPlaceRankText = nullptr;
  Label* outPlaceNameText = nullptr;
  Label* outPlaceScoreText = nullptr;
  Label* formTextLabel = nullptr;
  std::array<Image*, TOTAL_SCORES_COUNT> rowImages{};
  std::array<Label*, TOTAL_SCORES_COUNT> nameTexts{};
  std::array<Label*, TOTAL_SCORES_COUNT> scoreTexts{};
  bool rowsBuilt_ = false;
  Lifetime lifetime_;
};

}  // namespace baize
