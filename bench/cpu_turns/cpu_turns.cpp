// Watches racks of the computer playing itself in every game, headless, each level against each
// (both sides the computer, as the game's watch mode plays them), and prints for each game and
// level how long the computer's turns took from the end of the last shot to its strike (median and
// longest, game seconds), the same from the moment the last notice had gone, how many took longer
// than 4 s, and how often it fouled by missing the cushions when its cue ball lay against its
// target. With "list" it also prints every turn longer than 4 s and what it waited on.
//
//   cpu_turns [RACKS_PER_GAME_AND_PAIRING] [SEED] [list]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
// The longest a computer turn should take, game seconds.
constexpr double kTurnGoal = 4;
constexpr int kLevels = 3;
const char* const kLevelNames[kLevels] = {"easy", "medium", "hard"};

struct Record {
  std::vector<double> turns;
  // The same turns from the moment the last notice had gone.
  std::vector<double> afterNotice;
  int racks = 0;
  int unfinished = 0;
  int railFoulsTouching = 0;
  int strikesTouching = 0;

  void add(const Record& r) {
    turns.insert(turns.end(), r.turns.begin(), r.turns.end());
    afterNotice.insert(afterNotice.end(), r.afterNotice.begin(), r.afterNotice.end());
    racks += r.racks;
    unfinished += r.unfinished;
    railFoulsTouching += r.railFoulsTouching;
    strikesTouching += r.strikesTouching;
  }
};

// What one turn went through, for the list of long turns.
struct Turn {
  bool ballInHand = false;
  bool aimedPot = false;
  bool rebound = false;
  std::string notice;
};

std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', '/');
  return text;
}

// Whether the shot just judged was the "Didn't Hit Rail" foul: a legal shot's first contact made,
// nothing potted and no ball (the cue ball included) on a cushion, with no other foul before it.
bool railFoul(const mainScript& g, bool legalBreakBefore, bool foulBefore) {
  return g.gameMode != GAME_MODE::SNOOKER && legalBreakBefore && !foulBefore && !g.ballPottedInThisTurn &&
         g.firstBallTouched && g.railHitCountInThisShot == 0 && !g.cueRailHit;
}

// One watched rack of `mode`, the first computer at `first` and the second at `second`; each turn is
// counted at the level of the computer that played it.
// Whether the rack reached its result.
bool playRack(GAME_MODE mode, int first, int second, std::uint64_t seed, bool list, Record (&byLevel)[kLevels]) {
  GameFixture f;
  f.engine().random.reseed(seed);
  mainScript& g = f.controller();
  openWatchedCpuGame(f, mode, static_cast<AI_DIFFICULTY>(first), static_cast<AI_DIFFICULTY>(second));
  double standSince = f.engine().time.time;
  double noticeGoneSince = standSince;
  bool wasStanding = g.ballIsStanding;
  bool wasTossDone = g.bTossDone;
  int strikes = g.strikeCount;
  int lastShooter = -1;
  bool lastShotTouching = false;
  Turn turn;
  const int frames = static_cast<int>(kRackSeconds * 60);
  for (int frame = 0; frame < frames && !g.bGameOver; ++frame) {
    const int shooter = toInt(g.computerLevel(mainScript::currentTurn));
    const Node* target =
        g.aiBallNum >= 0 && g.aiBallNum < mainScript::TOTAL_SNOOKER_BALLS_COUNT ? g.ballsArray[g.aiBallNum] : nullptr;
    const bool touching =
        target && target->activeSelf() && glm::distance(target->position(), g.thisTransform->position()) < kTouching;
    const bool noticeUp = !notificationScript::notifText.empty();
    const bool legalBreakBefore = g.legalBreakDone;
    const bool foulBefore = g.foulInThisTurn;
    if (noticeUp) turn.notice = notificationScript::notifText;
    f.step();
    const double now = f.engine().time.time;
    turn.ballInHand = turn.ballInHand || g.bBallInHand;
    turn.aimedPot = turn.aimedPot || g.isInvoking("aiSetAngle");
    turn.rebound = turn.rebound || g.isInvoking("aiReboundTurningInvoke");
    if (noticeUp && notificationScript::notifText.empty()) noticeGoneSince = now;
    if (g.bTossDone && !wasTossDone) standSince = now;
    if (g.strikeCount < strikes) strikes = g.strikeCount;  // a re-rack begins the count again
    if (g.strikeCount > strikes) {
      strikes = g.strikeCount;
      Record& record = byLevel[shooter];
      const double whole = now - standSince;
      const double afterNotice = now - std::max(standSince, noticeGoneSince);
      record.turns.push_back(whole);
      record.afterNotice.push_back(afterNotice);
      record.strikesTouching += touching;
      lastShooter = shooter;
      lastShotTouching = touching;
      if (list && whole > kTurnGoal) {
        std::printf("  long turn: %s level, seed %llu, %.2f s (%.2f s after the notice)%s%s%s, waited on \"%s\"\n",
                    kLevelNames[shooter], static_cast<unsigned long long>(seed), whole, afterNotice,
                    turn.ballInHand ? ", ball in hand" : "", turn.aimedPot ? ", aimed pot" : "",
                    turn.rebound ? ", rebound" : "", oneLine(turn.notice).c_str());
      }
      turn = Turn{};
    }
    if (g.ballIsStanding && !wasStanding) {
      standSince = now;
      if (lastShooter >= 0 && lastShotTouching && railFoul(g, legalBreakBefore, foulBefore)) {
        ++byLevel[lastShooter].railFoulsTouching;
      }
      lastShooter = -1;
      turn = Turn{};
    }
    wasStanding = g.ballIsStanding;
    wasTossDone = g.bTossDone;
  }
  for (const int level : {first, second}) {
    byLevel[level].racks += 1;
    byLevel[level].unfinished += !g.bGameOver;
    if (first == second) break;
  }
  return g.bGameOver;
}

double longest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

long over(const std::vector<double>& v) {
  return std::count_if(v.begin(), v.end(), [](double t) { return t > kTurnGoal; });
}

void report(const std::string& what, const Record& r) {
  std::printf(
      "%-15s racks %3d (unfinished %d)  turns %4zu  median %5.2f s  longest %6.2f s  "
      "(after the notice: median %5.2f s  longest %5.2f s)  over 4 s %ld (after the notice %ld)  "
      "rail fouls against the target %d of %d\n",
      what.c_str(), r.racks, r.unfinished, r.turns.size(), median(r.turns), longest(r.turns), median(r.afterNotice),
      longest(r.afterNotice), over(r.turns), over(r.afterNotice), r.railFoulsTouching, r.strikesTouching);
  std::fflush(stdout);
}

}  // namespace
}  // namespace baize::testing

int main(int argc, char** argv) {
  using namespace baize;
  using namespace baize::testing;
  const int racks = argc > 1 ? std::atoi(argv[1]) : 3;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const bool list = argc > 3 && std::strcmp(argv[3], "list") == 0;
  const struct {
    GAME_MODE mode;
    const char* name;
  } games[] = {{GAME_MODE::EIGHT_BALL, "8ball"},
               {GAME_MODE::NINE_BALL, "9ball"},
               {GAME_MODE::UK_EIGHT_BALL, "uk8ball"},
               {GAME_MODE::SNOOKER, "snooker"}};
  Record byLevel[kLevels];
  Record all;
  for (const auto& game : games) {
    Record inGame[kLevels];
    for (int first = 0; first < kLevels; ++first) {
      for (int second = 0; second < kLevels; ++second) {
        for (int rack = 0; rack < racks; ++rack) {
          const std::uint64_t rackSeed = seed + static_cast<std::uint64_t>((first * kLevels + second) * racks + rack);
          all.unfinished += !playRack(game.mode, first, second, rackSeed * 7919, list, inGame);
        }
      }
    }
    for (int level = 0; level < kLevels; ++level) {
      report(std::string(kLevelNames[level]) + " " + game.name, inGame[level]);
      byLevel[level].add(inGame[level]);
    }
    all.racks += kLevels * kLevels * racks;
    for (const Record& r : inGame) {
      all.turns.insert(all.turns.end(), r.turns.begin(), r.turns.end());
      all.afterNotice.insert(all.afterNotice.end(), r.afterNotice.begin(), r.afterNotice.end());
      all.railFoulsTouching += r.railFoulsTouching;
      all.strikesTouching += r.strikesTouching;
    }
  }
  for (int level = 0; level < kLevels; ++level) report(kLevelNames[level], byLevel[level]);
  report("all", all);
  return 0;
}
