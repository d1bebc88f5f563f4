// The message box: the five questions and their buttons, OK notes, the callbacks run by name when a
// button is used, the return to the screen the box was opened from, and the box fitting its message.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/label.h"
#include "platform/ui/layout_element.h"
#include "support/menu_canvas.h"
#include "ui/message_box_script.h"

namespace baize::testing {
namespace {

// Builds a message box from bare nodes, opens it through the controller's own methods and presses
// its buttons by calling their handlers. Opening, answering and closing are spread over frames, so
// the tests settle the canvas after each step before they look at the result. The current screen
// and the callback names are static members, so the tests read them without holding the box or the
// controller. Answers are observed through side effects: a hidden hint node, a rack count or a
// quit request.
class MessageBox : public ::testing::Test {
 protected:
  MessageBox() {
    ui.app.engine().ui.fonts.addFolder("/usr/share/fonts/truetype/dejavu");
    Node& bg = ui.screen("MessageBox").createChild("BG");
    Node& buttons = bg.createChild("Buttons");
    // button() and caption() look these nodes up by path, so the names here and the "Text" child
    // must match what those helpers ask for.
    for (const char* name : {"Btn1", "Btn2", "OkBtn"}) {
      buttons.createChild(name).createChild("Text").addComponent<Label>();
    }
    Node& message = bg.createChild("Message");
    message.addComponent<RectTransform>().sizeDelta = {600, 40};
    text = &message.addComponent<Label>();
    layout = &message.addComponent<LayoutElement>();
    message.addComponent<messageBoxScript>();
    hint = &ui.app.scene().createNode("Hint");
    game().bottomBlinkingTextObj = hint;
    game().menuSystemInit();
    ui.settle();
  }

  mainScript& game() const { return *ui.game; }
  Node& button(const std::string& name) { return *ui.screen("MessageBox").find("BG/Buttons/" + name); }
  std::string caption(const std::string& name) { return button(name).find("Text")->getComponent<Label>()->text; }

  MenuCanvas ui;
  Label* text = nullptr;
  LayoutElement* layout = nullptr;
  // An object a callback can visibly change: "hideBottomBlinkingText" hides it.
  Node* hint = nullptr;
};

// One row of the table below: cancel is the caption expected on Btn1, and answer is the name of
// the operation expected behind Btn2.
struct Question {
  // A pointer to member, because the rows are built before any fixture, and so any controller,
  // exists; the test binds it to its own game.
  void (mainScript::*ask)();
  std::string message;
  std::string cancel;
  std::string answer;
};

class Questions : public MessageBox, public ::testing::WithParamInterface<Question> {};

TEST_P(Questions, ShowTheQuestionWithTwoButtonsAndNameTheAnswer) {
  const Question& q = GetParam();
  (game().*q.ask)();
  ui.settle();
  EXPECT_EQ(mainScript::curScreen, "MessageBox");
  EXPECT_EQ(text->text, q.message);
  EXPECT_TRUE(button("Btn1").activeSelf());
  EXPECT_TRUE(button("Btn2").activeSelf());
  EXPECT_FALSE(button("OkBtn").activeSelf());
  EXPECT_EQ(caption("Btn1"), q.cancel);
  EXPECT_EQ(caption("Btn2"), "YES");
  // The first button only closes the box.
  EXPECT_EQ(messageBoxScript::msgConfirmCallback1, "");
  EXPECT_EQ(messageBoxScript::msgConfirmCallback2, q.answer);
  // Callbacks are plain strings, and an unknown name runs nothing, so this check catches a
  // misspelt answer that would otherwise just close the box.
  EXPECT_TRUE(game().hasOperation(q.answer));
}

INSTANTIATE_TEST_SUITE_P(
    TheGamesQuestions, Questions,
    ::testing::Values(
        Question{&mainScript::askCloseGame, "ARE YOU SURE YOU WANT TO CLOSE THE GAME?", "NO", "callbackCloseGame"},
        Question{&mainScript::askResetStats, "ARE YOU SURE YOU WANT TO RESET THE STATS?", "CANCEL",
                 "callbackResetStats"},
        Question{&mainScript::askRestartGame, "ARE YOU SURE YOU WANT TO RESTART THE GAME? GAME PROGRESS WILL BE LOST.",
                 "CANCEL", "callbackRestart"},
        Question{&mainScript::askQuitGame, "ARE YOU SURE YOU WANT TO QUIT THE GAME?", "NO", "callbackQuit"},
        Question{&mainScript::askResetGame,
                 "ALL YOUR PROGRESS AND SETTINGS WILL BE RESET. ARE YOU SURE YOU WANT TO DO THIS?\n(Requires Restart)",
                 "NO", "callbackResetGame"}));

TEST_F(MessageBox, YesRunsTheAnswerByNameAndReturnsToThePreviousScreenAlsoWhilePaused) {
  ui.goTo("Pause");
  ui.app.time().timeScale = 0;
  // The arguments are the message, the first button's callback, the second button's callback and
  // the two captions in button order.
  game().messageBoxCancelYes("HIDE THE HINT?", "", "hideBottomBlinkingText", {"NO", "YES"});
  ui.settle();
  ASSERT_EQ(mainScript::curScreen, "MessageBox");

  game().messageBoxOnYes();
  EXPECT_TRUE(hint->activeSelf());  // the answer runs after the button's own call returns
  ui.settle();
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_EQ(mainScript::curScreen, "Pause");
}

TEST_F(MessageBox, ASecondPressWhileTheBoxClosesRunsNothingMore) {
  // "calculateRacks" counts a rack won each time it runs, so a doubled answer would show.
  game().messageBoxCancelYes("COUNT THE RACK?", "", "calculateRacks", {"NO", "YES"});
  ui.settle();
  // All three presses come before the next frame, while the box is still closing; only the first
  // may count.
  game().messageBoxOnYes();
  game().messageBoxOnYes();
  game().messageBoxOnCancel();
  ui.settle();
  // The count starts at 0, so one run gives 1, and a second run of the answer would give 2.
  EXPECT_EQ(game().playersRackWonArray[0], 1);
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
}

TEST_F(MessageBox, TheFirstButtonRunsOnlyTheFirstCallback) {
  game().messageBoxCancelYes("KEEP THE HINT?", "", "hideBottomBlinkingText", {"CANCEL", "YES"});
  ui.settle();
  game().messageBoxOnCancel();
  ui.settle();
  // The second callback would have hidden the hint, so a visible hint proves that it did not run.
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
}

TEST_F(MessageBox, AnOkNoteShowsOneButtonAndKeepsTheLastQuestionsSecondCallbackUnreachable) {
  // Asking a question first leaves "callbackCloseGame" as the second callback, which gives the OK
  // note something dangerous to run by mistake.
  game().askCloseGame();
  ui.settle();
  game().messageBoxOnCancel();
  ui.settle();

  game().messageBoxOk("PLEASE ENTER THE PLAYER NAMES.", "");
  ui.settle();
  EXPECT_EQ(text->text, "PLEASE ENTER THE PLAYER NAMES.");
  EXPECT_TRUE(button("OkBtn").activeSelf());
  EXPECT_FALSE(button("Btn1").activeSelf());
  EXPECT_FALSE(button("Btn2").activeSelf());
  // messageBoxOk leaves the second callback as it was, so the back key below must not take the YES
  // path, or the game would quit.
  EXPECT_EQ(messageBoxScript::msgConfirmCallback2, "callbackCloseGame");

  // The back key takes the OK button's path: the game goes on.
  game().backButtonFunctions();
  ui.settle();
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  EXPECT_FALSE(ui.app.engine().quitRequested());
}

TEST_F(MessageBox, TheBackKeyOnAnOkNoteRunsItsCallback) {
  game().messageBoxOk("THE HINT WILL GO.", "hideBottomBlinkingText");
  ui.settle();
  game().backButtonFunctions();
  ui.settle();
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(MessageBox, ACallbackTheGameDoesNotKnowRunsNothingAndTheBoxStillCloses) {
  ui.goTo("Rules");
  game().messageBoxCancelYes("?", "", "noSuchAnswer", {"NO", "YES"});
  ui.settle();
  game().messageBoxOnYes();
  ui.settle();
  // The box was opened from "Rules", so returning there shows that the failed lookup did not stop
  // the closing.
  EXPECT_EQ(mainScript::curScreen, "Rules");
}

TEST_F(MessageBox, AnsweringYesToClosingTheGameQuits) {
  game().backButtonFunctions();  // the main menu's back key asks
  ui.settle();
  game().messageBoxOnYes();
  ui.settle();
  EXPECT_TRUE(ui.app.engine().quitRequested());
}

TEST_F(MessageBox, TheBoxGrowsWithItsMessageAtTheEndOfTheFrameItIsShown) {
  game().messageBoxOk("A SHORT NOTE.", "");
  ui.settle();
  const float oneLine = layout->preferredHeight;
  EXPECT_GT(oneLine, 0.0f);
  // The layout element takes over the label's own preferred height, with nothing added.
  EXPECT_FLOAT_EQ(oneLine, text->preferredHeight());
  game().messageBoxOnCancel();
  ui.settle();

  game().askResetGame();
  ui.settle();
  // The question holds one line break and a long first sentence that has to wrap in the 600 wide
  // label, hence more than two single lines.
  EXPECT_GT(layout->preferredHeight, 2 * oneLine);
}

}  // namespace
}  // namespace baize::testing
