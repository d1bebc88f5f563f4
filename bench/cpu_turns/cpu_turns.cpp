// Plays racks against the computer in every game at every level, headless, the person's side aimed
// by auto aim, and prints for each level how long the computer's turns took from the end of the
// last shot to its strike (median and longest, game seconds) and how often it fouled by missing the
// cushions when its cue ball lay against its target.
//
//   cpu_turns [RACKS_PER_GAME_AND_LEVEL] [SEED]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "support/cpu_table.h"
#include "ui/notification_script.h"

namespace baize::testing {
namespace {

// A rack gives up after this much game time.
constexpr double kRackSeconds = 900;
// The cue ball this close to its target's centre lies against it.
constexpr float kTouching = 1.2f;

struct LevelRecord {
  std::vector<double> turns;
  // The same turns from the moment the last notice had gone.
  std::vector<double> afterNotice;
  int racks = 0;
  int unfinished = 0;
  int railFoulsTouching = 0;
  int strikesTouching = 0;
};

bool personToPlay(mainScript& g) {
  return mainScript::currentTurn == TURN::PLAYER_1 && g.bTossDone && g.ballIsStanding && !g.bGameOver && !g.aiPlaying &&
         notificationScript::notifText.empty();
}

void playRack(GAME_MODE mode, AI_DIFFICULTY level, int rack, std::uint64_t seed, LevelRecord& record) {
  GameFixture f;
  f.engine().random.reseed(seed + static_cast<std::uint64_t>(rack) * 7919);
  mainScript& g = f.controller();
  openCpuGame(f, mode, level, rack % 2 == 1);
  const double start = f.engine().time.time;
  double standSince = start;
  double noticeGoneSince = start;
  bool wasStanding = true;
  int strikes = g.strikeCount;
  bool cpuShotTouching = false;
  bool cpuShot = false;
  const int frames = static_cast<int>(kRackSeconds * 60);
  for (int frame = 0; frame < frames && !g.bGameOver; ++frame) {
    if (personToPlay(g)) {
      if (g.bBallInHand) {
        g.bBallInHand = false;
        g.setAllBallKinematic(false, 99);
      }
      g.doAutoTarget();
      g.hitTheBall(0.6f);
    }
    const bool cpuToPlay = mainScript::currentTurn == TURN::PLAYER_2;
    const Node* target =
        g.aiBallNum >= 0 && g.aiBallNum < mainScript::TOTAL_SNOOKER_BALLS_COUNT ? g.ballsArray[g.aiBallNum] : nullptr;
    const bool touching =
        target && target->activeSelf() && glm::distance(target->position(), g.thisTransform->position()) < kTouching;
    const bool noticeUp = !notificationScript::notifText.empty();
    f.step();
    const double now = f.engine().time.time;
    if (noticeUp && notificationScript::notifText.empty()) noticeGoneSince = now;
    if (g.strikeCount != strikes) {
      strikes = g.strikeCount;
      cpuShot = cpuToPlay;
      if (cpuShot) {
        record.turns.push_back(now - standSince);
        record.afterNotice.push_back(now - std::max(standSince, noticeGoneSince));
        cpuShotTouching = touching;
        record.strikesTouching += touching;
      }
    }
    if (g.ballIsStanding && !wasStanding) {
      standSince = now;
      if (cpuShot && cpuShotTouching && notificationScript::notifText.find("Didn't Hit Rail") != std::string::npos) {
        ++record.railFoulsTouching;
      }
      cpuShot = false;
    }
    wasStanding = g.ballIsStanding;
  }
  ++record.racks;
  record.unfinished += !g.bGameOver;
}

double longest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void report(const std::string& what, const LevelRecord& r) {
  std::printf(
      "%-15s racks %3d (unfinished %d)  turns %4zu  median %5.2f s  longest %6.2f s  "
      "(after the notice: median %5.2f s  longest %5.2f s)  rail fouls against the target %d of %d\n",
      what.c_str(), r.racks, r.unfinished, r.turns.size(), median(r.turns), longest(r.turns), median(r.afterNotice),
      longest(r.afterNotice), r.railFoulsTouching, r.strikesTouching);
  std::fflush(stdout);
}

}  // namespace
}  // namespace baize::testing

int main(int argc, char** argv) {
  using namespace baize;
  using namespace baize::testing;
  const int racks = argc > 1 ? std::atoi(argv[1]) : 9;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const struct {
    GAME_MODE mode;
    const char* name;
  } games[] = {{GAME_MODE::EIGHT_BALL, "8ball"},
               {GAME_MODE::NINE_BALL, "9ball"},
               {GAME_MODE::UK_EIGHT_BALL, "uk8ball"},
               {GAME_MODE::SNOOKER, "snooker"}};
  const struct {
    AI_DIFFICULTY level;
    const char* name;
  } levels[] = {{AI_DIFFICULTY::EASY, "easy"}, {AI_DIFFICULTY::MEDIUM, "medium"}, {AI_DIFFICULTY::HARD, "hard"}};
  LevelRecord all;
  for (const auto& level : levels) {
    LevelRecord record;
    for (const auto& game : games) {
      LevelRecord one;
      for (int rack = 0; rack < racks; ++rack) playRack(game.mode, level.level, rack, seed, one);
      report(std::string(level.name) + " " + game.name, one);
      std::fflush(stdout);
      for (LevelRecord* r : {&record, &all}) {
        r->turns.insert(r->turns.end(), one.turns.begin(), one.turns.end());
        r->afterNotice.insert(r->afterNotice.end(), one.afterNotice.begin(), one.afterNotice.end());
        r->racks += one.racks;
        r->unfinished += one.unfinished;
        r->railFoulsTouching += one.railFoulsTouching;
        r->strikesTouching += one.strikesTouching;
      }
    }
  }
  report("all", all);
  return 0;
}
