/*
 * Fetches an online score table, shows it as rows in a scrolling panel, and posts the player's
 * score to the same server. init() comes first, since it sets the addresses, the player's id and
 * the widgets that the other methods use. getScores() and submitScore() start requests whose
 * replies arrive later in callbacks; a table reply goes through readTable(), which stores either
 * the rows or an error flag, and then refresh() draws whatever is stored. A finished submission,
 * accepted or not, loads the table again.
 */
#include "services/high_scores.h"

#include "core/scene_setters.h"
#include "persistence/stored_keys.h"
#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/scroll_area.h"
#include "scene/scene_copies.h"
#include "services/server_address.h"
#include "services/server_text.h"

namespace baize {
namespace {

constexpr const char* kPanel = "HighScoresParent/Panel";
constexpr const char* kContents = "HighScoresParent/Panel/ScrollArea/Contents";
// The pitch of the rows.
constexpr float kRowPitch = velHighScoresScript::ROW_HEIGHT + velHighScoresScript::ROW_SPACING;
// The longest reply shown in the status line, and the largest table reply read.
constexpr std::size_t kReplyChars = 120;
constexpr std::size_t kTableBytes = std::size_t{16} * 1024;
const glm::vec4 kOwnRowColor{0.0f, 1.0f, 0.0f, 120.0f / 255.0f};
const glm::vec4 kRowColor{0.0f, 0.0f, 0.0f, 90.0f / 255.0f};

// Gives null both when the path leads nowhere and when the node lacks the component, so a caller
// needs just one check.
template <class C>
C* componentAt(Node& from, const std::string& path) {
  Node* node = from.find(path);
  return node ? node->getComponent<C>() : nullptr;
}

}  // namespace

// Safe to repeat each time the screen opens: score, name and addresses are read afresh, while
// widgets and rows are set up until buildRows() has once found its first row. With no server set
// both addresses stay empty, which getScores() and submitScore() take as being offline.
void velHighScoresScript::init(int scoreVal, const std::string& nameVal) {
  scoreToSubmit = scoreVal;
  playerNameString = nameVal.empty() ? "Player" : nameVal;
  getUniqueID();
  const std::string server = serverAddress(engine().settings, "servers.highScores");
  phpGetScoresUrl = server.empty() ? "" : server + std::string(GET_SCORES_PATH) + std::to_string(GAME_ID);
  phpSubmitUrl = server.empty() ? "" : server + std::string(SUBMIT_PATH);
  secretKey = engine().settings.getString("highScores.secretKey");
  // Without a server a score has nowhere to go, so SUBMIT is not offered.
  show(node().find("HighScoresParent/SubmitBtn"), !phpSubmitUrl.empty());
  if (!rowsBuilt_) {
    bindInterface();
    buildRows();
  }
}

// The id is drawn at random once and flushed to the store straight away, because refresh() finds
// the player's own row by comparing this id with the one in each row. A new id would orphan the
// scores already sent.
void velHighScoresScript::getUniqueID() {
  Store& store = engine().store;
  const StoredKey& key = stored_keys::kVelUniqueUID;
  if (store.has(key.name)) {
    velUniqueUID = readKeyText(store, key);
    return;
  }
  velUniqueUID = std::to_string(engine().random.range(0, 9999999));
  store.setString(key.name, velUniqueUID);
  store.flush();
}

void velHighScoresScript::bindInterface() {
  Node& screen = node();
  panelRectTrans = componentAt<RectTransform>(screen, kPanel);
  // The panel's resting offset, kept so that refresh() sets the edge from a fixed base and
  // repeated refreshes do not add up.
  if (panelRectTrans) panelOffsetMin = panelRectTrans->offsetMin();
  scrollAreaObj = screen.find(std::string(kPanel) + "/ScrollArea");
  scrollArea = scrollAreaObj ? scrollAreaObj->getComponent<ScrollArea>() : nullptr;
  contentsRectTrans = componentAt<RectTransform>(screen, kContents);
  if (contentsRectTrans) contentsRectTrans->sizeDelta.y = 2048;
  errorTextObj = screen.find(std::string(kPanel) + "/ErrorText");
  errorText = errorTextObj ? errorTextObj->getComponent<Label>() : nullptr;
  loadingRoundObj = screen.find(std::string(kPanel) + "/LoadingRound");
  youLabelObj = screen.find(std::string(kContents) + "/YouLabel");
  outPlaceObj = screen.find(std::string(kPanel) + "/OutPlace");
  outPlaceRankText = componentAt<Label>(screen, std::string(kPanel) + "/OutPlace/Row/Rank/Text");
  outPlaceNameText = componentAt<Label>(screen, std::string(kPanel) + "/OutPlace/Row/Name");
  outPlaceScoreText = componentAt<Label>(screen, std::string(kPanel) + "/OutPlace/Row/Score");
  formTextLabel = componentAt<Label>(screen, "HighScoresParent/FormText");
}

void velHighScoresScript::buildRows() {
  Node* row0 = node().find(std::string(kContents) + "/Row0");
  if (!row0 || !row0->parent()) {
    log::error("high scores: the panel has no first row at " + std::string(kContents) + "/Row0");
    return;
  }
  // Set only once the first row is known to exist; until then each init() binds and tries again.
  rowsBuilt_ = true;
  static constexpr std::array<const char*, 3> kMedals = {"velHSMedals/medalGold", "velHSMedals/medalSilver",
                                                         "velHSMedals/medalBronze"};
  for (int i = 0; i < TOTAL_SCORES_COUNT; ++i) {
    Node* row = row0;
    if (i > 0) {
      // Row 0 is the template for the others, so its medal must stay in place while copies are
      // made. Rows hang downward from zero: row 3 sits three pitches down.
      row = copies_ ? copies_->copy(scene(), row0->path(), *row0->parent(), "Row" + std::to_string(i)) : nullptr;
      if (!row) break;
      if (auto* rect = row->getComponent<RectTransform>()) rect->anchoredPosition.y = -kRowPitch * i;
    }
    setText(componentAt<Label>(*row, "Rank/Text"), std::to_string(i + 1));
    if (i < 3) {
      if (Image* medal = componentAt<Image>(*row, "Medal")) medal->sprite = engine().ui.sprite(kMedals[i]);
    } else {
      // From the fourth row on there is no medal, and the name's left edge is set to suit.
      if (Node* medal = row->find("Medal")) scene().destroyImmediate(*medal);
      if (auto* name = componentAt<RectTransform>(*row, "Name")) {
        name->setOffsetMin({102.0f, name->offsetMin().y});
      }
    }
    rowImages[i] = row->getComponent<Image>();
    nameTexts[i] = componentAt<Label>(*row, "Name");
    scoreTexts[i] = componentAt<Label>(*row, "Score");
  }
  // The "you" label draws over the rows it is moved into.
  if (youLabelObj) youLabelObj->setAsLastSibling();
}

void velHighScoresScript::getScores() {
  show(errorTextObj, false);
  show(scrollAreaObj, false);
  show(outPlaceObj, false);
  show(loadingRoundObj, true);
  // Just one table request is live at a time, so an older reply cannot overwrite a newer one.
  if (tableRequest_) engine().http.cancel(tableRequest_);
  tableRequest_ = 0;
  if (phpGetScoresUrl.empty()) {
    setText(errorText, "Online high scores are off: no score server is set.");
    velHighScoresGetError = true;
    refresh();
    return;
  }
  HttpOptions options;
  options.maxBodyBytes = kTableBytes;
  tableRequest_ = engine().http.get(
      phpGetScoresUrl,
      [this, alive = lifetime_.watch()](const HttpResponse& response) {
        // The reply may come after this object is gone; the token must be checked before any
        // member is touched.
        if (alive.expired()) return;
        tableRequest_ = 0;
        readTable(response);
      },
      options);
}

// A failed request and an unreadable table end the same way: the detail goes to the log, cleaned
// and shortened, and the player sees a fixed message. The rows and minimum score from the last
// good table are kept.
void velHighScoresScript::readTable(const HttpResponse& response) {
  std::string error = response.error;
  std::optional<ScoreTable> table;
  if (error.empty()) table = parseScoreTable(response.body, error);
  if (!table) {
    log::warning("high scores: the table could not be read: " + cleanServerText(error, kReplyChars));
    setText(errorText, "The high scores could not be loaded. Try again later.");
    velHighScoresGetError = true;
  } else {
    velHighScoresArray = std::move(*table);
    velHighScoresGetError = false;
    // The last row's score is the one submitScore() requires a player to beat.
    velHighScoresMinScoreVal = std::stoi(velHighScoresArray[TOTAL_SCORES_COUNT - 1][2]);
  }
  refresh();
}

// Sends only a score above the table's lowest: with a minimum of 500, a 500 is not sent and a 501
// is. A score that falls short just redraws the table, or reloads it if the last load failed.
void velHighScoresScript::submitScore(int scoreVal, const std::string& nameVal) {
  scoreToSubmit = scoreVal;
  playerNameString = nameVal.empty() ? "Player" : nameVal;
  if (scoreToSubmit <= velHighScoresMinScoreVal) {
    if (velHighScoresGetError) {
      getScores();
    } else {
      refresh();
    }
    return;
  }
  if (phpSubmitUrl.empty()) {
    getScores();
    return;
  }
  // While one submission is pending, further presses send nothing.
  if (submitRequest_) return;
  formText = "Please Wait...";
  setText(formTextLabel, formText);
  // The form builder encodes every field; the key goes only into the form.
  const FormFields fields = {{"secretKey", secretKey},
                             {"playerName", playerNameString},
                             {"gameScore", std::to_string(scoreToSubmit)},
                             {"gameId", std::to_string(GAME_ID)},
                             {"uid", velUniqueUID}};
  submitRequest_ =
      engine().http.postForm(phpSubmitUrl, fields, [this, alive = lifetime_.watch()](const HttpResponse& response) {
        if (alive.expired()) return;
        submitRequest_ = 0;
        if (!response.ok()) {
          formText = cleanServerText(response.error, kReplyChars);
          log::warning("high scores: the score was not sent: " + formText);
        } else {
          formText = cleanServerText(response.body, kReplyChars);
          log::info("high scores: " + formText);
        }
        // Server text is escaped so that it cannot act as markup in the label.
        setText(formTextLabel, escapeRichText(formText));
        getScores();
      });
}

// Draws from stored state alone and starts no request, so it can be called at any time after
// init().
void velHighScoresScript::refresh() {
  if (velHighScoresGetError) {
    show(scrollAreaObj, false);
    show(errorTextObj, true);
    show(loadingRoundObj, false);
    show(outPlaceObj, false);
    return;
  }
  show(scrollAreaObj, true);
  show(errorTextObj, false);
  show(loadingRoundObj, false);
  show(youLabelObj, false);
  bool found = false;
  for (int i = 0; i < TOTAL_SCORES_COUNT; ++i) {
    const ScoreRow& row = velHighScoresArray[i];
    // The server fills a short table with empty rows; an empty row is nobody's.
    const bool empty = row[1].empty();
    setText(nameTexts[i], escapeRichText(row[1]));
    setText(scoreTexts[i], empty ? "" : row[2]);
    // Only the first row with the player's id is highlighted, even if the server lists several.
    const bool own = !empty && !found && row[0] == velUniqueUID;
    if (rowImages[i]) rowImages[i]->color = own ? kOwnRowColor : kRowColor;
    if (own) {
      found = true;
      if (youLabelObj && rowImages[i]) {
        youLabelObj->setParent(&rowImages[i]->node(), false);
        show(youLabelObj, true);
      }
      if (scrollArea) scrollArea->scrollTo(static_cast<float>(ROW_HEIGHT * (i - 1)));
    }
  }
  if (found) {
    show(outPlaceObj, false);
    if (panelRectTrans) panelRectTrans->setOffsetMin(panelOffsetMin);
  } else {
    setText(outPlaceRankText, calculateOutPlaceRank());
    setText(outPlaceNameText, escapeRichText(playerNameString));
    setText(outPlaceScoreText, std::to_string(scoreToSubmit));
    show(outPlaceObj, true);
    // Lifts the panel's lower edge by one row pitch while the player's separate row is shown.
    if (panelRectTrans) panelRectTrans->setOffsetMin(panelOffsetMin + glm::vec2(0.0f, kRowPitch));
  }
}

// An invented rank that grows with the gap to the last row, not a position from the server: with a
// minimum of 100, a score of 90 gives 10 * 123 + 27 = 1257, and an equal score gives 27.
std::string velHighScoresScript::calculateOutPlaceRank() const {
  return std::to_string(static_cast<long long>(velHighScoresMinScoreVal - scoreToSubmit) * 123 + 27);
}

}  // namespace baize
