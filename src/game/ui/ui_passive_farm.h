#pragma once
// Offline income: what the farms earned while the game was away, worked out
// when the scene starts and each time the app comes back, and claimed once:
// as it is, twice for a rewarded video, or three times for 300 super cash.
//
// The time away runs from the last commit's stamp as it was when the player
// left: read at creation, before anything of the new run commits, and at
// the pause notification. A stamp that was never set or lies in the future
// (the clock set back) counts as no time away. An amount not yet claimed is
// kept, and a later return adds its own period to it. Absences of a minute
// or less are credited at once, without the panel; nothing at all opens for
// an amount of 0.

#include <string>

#include "engine/date_time.h"
#include "engine/handle.h"
#include "engine/registry.h"
#include "game/core/numbers/big_integer.h"
#include "game/core/base/setup_change_game_state.h"

namespace slime {

class PanelButton;
class PriceLabel;
class SaveDirector;
class UIPanelRoot;
class UIText;

class UIPassiveFarm : public UIAbstractBase {
public:
    static constexpr int kTripleClaimPrice = 300;
    static constexpr double kPanelAfterSeconds = 60;

    struct Parts {
        UIPanelRoot* panel = nullptr;
        UIText* textCountFarm = nullptr;
        UIText* textAway = nullptr;
        PriceLabel* textSuperCash = nullptr;
        PanelButton* normal = nullptr;
        PanelButton* x2 = nullptr;
        PanelButton* x3 = nullptr;
    };
    void SetParts(const Parts& parts);

    // The three claims (after their buttons' press animations).
    void ClosedNormal();
    void Closed_X_2();
    void Closed_X_3();

    const BigInteger& amount() const { return _countFarmToPassive; }
    double awaySeconds() const { return awaySeconds_; }
    bool IsOpen() const;
    bool CanClaimX2() const;
    bool CanClaimX3() const;

    // "Away 3h 12m", also "Away 0h 5m" and "Away 27h 0m"
    static std::string FormatAway(double seconds);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnAppPause(bool paused) override;

private:
    Routine CalculatePassive(DateTime leftAt);
    void ShowPanel();
    void HidePanel();
    void RefreshButtons();
    bool TutorialAllowsOfflineIncome() const;  // asks the panel's tutorial step

    Ref<UIPanelRoot> _objectPanel;
    Ref<UIText> _textCountFarm;
    Ref<UIText> textAway_;
    Ref<PriceLabel> _textSuperCash;
    Ref<PanelButton> normal_, x2_, x3_;
    Inject<SaveDirector> _saveDirector{this};

    BigInteger _countFarmToPassive;
    double awaySeconds_ = 0;
    bool claimable_ = false;
    DateTime leftAt_;        // the commit stamp when the player left
    DateTime countedUntil_;  // the end of the last period already counted
};

}  // namespace slime
