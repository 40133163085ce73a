#pragma once
// --autoplay: a deterministic bot that plays whatever is on screen through the same entry point
// a finger uses, taps queued on the UI's event system. In the menu it presses the start button;
// in a battle it resumes a pause, walks round the hand of deploy cards, waits until the next
// card's button can be used (the cash can pay for it) and taps it; on an upgrade choice it takes
// a new unit while the hand shows fewer than four kinds, else the first stat or damage card, else
// the first card; on the result screen it reads the result, then continues after a win; after a
// loss it goes to the unit upgrades when they have something for it, else retries at once. It
// reads only what the screen shows: which slots show a unit, whether their buttons are usable,
// and which cards the choice shows. It calls the air strike when enough enemies bunch up. A
// running tutorial comes before all of that: it taps what the pointing hand points at, or
// anywhere while a text waits to be read, and waits while the tutorial's overlay is up.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/App.h"

namespace lanefront {
class BattlePauseUI;
class FtueManagerBase;
class InGameCardContainer;
class PlayerActionButton;
class ResultUI;
class RoguelikeCardsSelectorUI;
} // namespace lanefront

namespace app {

// A card of the hand as the bot sees it: its price and whether its button can be used now.
struct DeployCardView {
    int cost = 0;
    bool usable = false;
};
// Picks the card to tap from the cards shown (hand order): its index, or -1 to wait.
using DeployPolicy = std::function<int(const std::vector<DeployCardView>& cards)>;

class AutoplayBot {
public:
    // Frames between two looks at the screen (a quarter of a second at 60 frames a second).
    static constexpr int FRAMES_BETWEEN_LOOKS = 15;
    // Looks at the result screen before the bot leaves it (two seconds), so a person watching
    // the window sees the result too.
    static constexpr int LOOKS_ON_RESULT = 8;
    // Enemies within the strike's radius of one of them that make the bot call the air strike.
    static constexpr int AIR_STRIKE_GROUP = 4;

    AutoplayBot() = default;
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    void Watch(engine::App& game);
    void Stop();

    int Taps() const { return taps_; }
    // Replaces the walk round the hand (the simulator's graded bots); empty for the walk.
    void SetDeployPolicy(DeployPolicy policy) { deployPolicy_ = std::move(policy); }
    // Off: the bot answers upgrade choices and the screens around a battle but deploys nothing,
    // the player who never plays a card.
    void SetDeploys(bool deploys) { deploys_ = deploys; }

private:
    // What one look finds on screen: the first of each (the only one the game makes), every
    // tutorial. Found once at the start of a look, which is the same as finding each when it is
    // read: nothing the bot does within a look creates, destroys or shows an object.
    struct Sight {
        lanefront::BattlePauseUI* pause = nullptr;
        std::vector<lanefront::FtueManagerBase*> tutorials;
        lanefront::ResultUI* result = nullptr;
        lanefront::RoguelikeCardsSelectorUI* choice = nullptr;
        lanefront::InGameCardContainer* hand = nullptr;
        lanefront::PlayerActionButton* strike = nullptr;
    };
    void See();
    void Look();
    bool ResumePause();
    bool FollowTutorial();
    bool PlayMenu();
    bool LeaveResult();
    // Whether the menu has a card the soft currency pays for or a level-up the copies pay for.
    static bool UpgradesAreWaiting();
    bool PlayCards();
    bool ChooseUpgrade();
    int KindsInHand() const;
    bool CallAirStrike();

    engine::App* game_ = nullptr;
    Sight sight_;
    engine::App::HookId hook_ = 0;
    std::uint64_t frame_ = 0;
    int nextSlot_ = 0; // the card the bot saves for, in hand order
    int taps_ = 0;
    int resultLooks_ = 0; // looks at the result screen shown now
    DeployPolicy deployPolicy_;
    bool deploys_ = true;
};

} // namespace app
