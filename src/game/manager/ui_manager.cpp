/*
 * Runs the panel where managers are hired, assigned, released and activated for one area at a
 * time. Opening it connects to the director's two signals, fills the block of the assigned manager
 * and builds a card for each unassigned one. After that, ActivateEffectManager redraws states and
 * ChangeTimerManager redraws progress, both from the save records looked up by key. Player actions
 * re-check their conditions, change the record, rebuild what depends on it and then commit through
 * the save director. The _openings counter lets a late video reward notice that the panel has
 * moved on.
 */
#include "game/manager/ui_manager.h"

#include "game/tutor/ui_manager_tutorial_director.h"
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "game/ads/iron_source_new.h"
#include "game/analytics/base_analytics_service.h"
#include "game/analytics/game_events.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/manager/manager_config.h"
#include "game/manager/manager_container.h"
#include "game/manager/manager_director.h"
#include "game/manager/manager_hire.h"
#include "game/save/save_director.h"
#include "game/ui/panel/panel_bar.h"
#include "game/ui/panel/panel_button.h"
#include "game/ui/panel/panel_rows.h"
#include "game/ui/panel/price_label.h"
#include "game/ui/panel/ui_panel_root.h"

namespace slime {

namespace {
// These three helpers skip a missing widget, so a panel built without some of its parts can still
// be filled.
void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}
void SetText(const Ref<UIText>& text, const std::string& value) {
    if (UIText* t = text.Get()) t->text = value;
}
void SetSprite(const Ref<UIImage>& image, const std::string& sprite) {
    if (UIImage* i = image.Get()) i->sprite = sprite;
}
}  // namespace

// The callback captures a bare `this`, which is why the subscription is given this component's
// alive token.
void UIManager::OnCreate() {
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) { ReportState(state); });
}

// _saveDirector is used unchecked and must be set before the panel is opened. The tree is asked
// for at each use, since a reset replaces it.
SaveData& UIManager::Save() const { return _saveDirector->GetSaveDate(); }

bool UIManager::IsOpen() const {
    UIPanelRoot* root = _panelRoot.Get();
    return root && root->IsOpen();
}

// The steps depend on each other: the area and the empty view are set first, the block and the
// cards are filled next, and the redraws come last because they work on what was just built.
void UIManager::OpenManagerPanel(TypeManager type) {
    ManagerDirector* director = ManagerDirector::Instance.Get();
    // A new number for each opening; BuyManagerBadge compares it to drop a reward that was asked
    // for in an earlier one.
    ++_openings;
    // 1. Once per opening.
    if (director) {
        _stateRefresh = director->onChangeManagerEffect.Connect([this] { ActivateEffectManager(); });
        _progressRefresh = director->onChangeTimer.Connect([this] { ChangeTimerManager(); });
    }
    // 2.
    if (UIPanelRoot* root = _panelRoot.Get()) root->Open();
    // 3.-4.
    _currentTypeManager = type;
    // The empty view is the starting point. CalculateCurrentManager turns it round only if an
    // assigned manager is found, so a manager from the previous area cannot linger.
    _currentManager.reset();
    Show(_objectCurrentManager, false);
    Show(_objectNoManager, true);
    // 5.-6.
    UpdateTitle();
    UpdateTextPriceNextManager(PoolPrice(Save(), type));
    // 7. The first assigned manager of this area, as its seat shows it.
    const auto& pool = PoolManagers(Save(), type);
    // The position in the pool is the key's index, so the loop counts instead of iterating over
    // records. Only the first match fills the block.
    for (size_t i = 0; i < pool.size(); ++i)
        if (pool[i].isSelectManager && ShowsInBlock(pool[i])) {
            CalculateCurrentManager({type, static_cast<int32_t>(i)});
            break;
        }
    // Comes before step 8, which looks at the number of cards made here.
    CalculateBuyManagers();
    // 8. A lone spare manager takes the seat at once, as if its assign button were pressed.
    if (_managerContainers.size() == 1)
        if (ManagerContainer* card = _managerContainers.front().Get())
            if (PanelButton* assign = card->_transformAssing.Get()) assign->Press();
    // 9.
    ActivateEffectManager();
    // State first, progress second: the state redraw decides which bar is visible, and this one
    // then sets its length.
    ChangeTimerManager();
}

void UIManager::UpdateTitle() {
    const char* title = _currentTypeManager == TypeManager::ElevatorManager ? "Manager Elevator"
                        : _currentTypeManager == TypeManager::FarmManager   ? "Manager Farm"
                                                                            : "Manager Storage";
    SetText(_textTitle, title);
}

// Remembers the price as well as showing it: a press on either hire button later charges from
// _currentPriceManager.
void UIManager::UpdateTextPriceNextManager(const BigInteger& price) {
    _currentPriceManager = price;
    const BigInteger& gold = Save().allGold;
    if (PriceLabel* label = _textPriceNextManager.Get()) label->Show(price, gold);
    // The badge hire costs half: at a price of 100 its label shows 50, the same division that
    // BuyManagerBadge charges.
    if (PriceLabel* label = _textPriceNextManagerBadge.Get()) label->Show(price / 2, gold);
    // Done after the labels, so that a price refresh while a video is awaited still leaves the
    // badge button off.
    if (_badgeHireWaiting)
        if (PanelButton* badge = _buttonBuyManagerBadge.Get()) badge->SetInteractable(false);
}

// With no farm set, every manager passes.
bool UIManager::ShowsInBlock(const Manager& m) const {
    // Assigned managers of other farms appear neither in the block nor as cards.
    return !_currentFarmSaveData || m.indexFarm == *_currentFarmSaveData;
}

// Gives the director a record that the save marks as running, so that it is counted while it is on
// display. A working one goes through the same call as a fresh activation, a cooling one only has
// its cool-down tracked, and a ready one is left alone.
void UIManager::TrackIfRunning(ManagerKey key) {
    ManagerDirector* director = ManagerDirector::Instance.Get();
    const Manager* m = director ? director->Resolve(key) : nullptr;
    if (!m) return;
    if (IsWorking(*m))
        director->SetManagerActivateEffect(key);
    else if (IsCoolingDown(*m))
        director->TrackCoolDown(key);
}

// Fills the block for one manager and makes it the current one. On a missing record or one of
// another farm it returns before touching anything, so the earlier view stays.
void UIManager::CalculateCurrentManager(ManagerKey key) {
    const Manager* m = FindManager(Save(), key);
    // 1.
    if (!m || !ShowsInBlock(*m)) return;
    // 2.
    TrackIfRunning(key);
    // Looked up again, because a pointer into the list is not carried across the call to the
    // director.
    m = FindManager(Save(), key);
    // 3.-6.
    Show(_objectCurrentManager, true);
    Show(_objectNoManager, false);
    // From here on this key is what the unassign and activate buttons act on and what the redraws
    // follow.
    _currentManager = key;
    SetText(_textNameCurrentManager, m->nameManager.value_or(""));
    SetText(_textTypeContainerManager, GradeName(m->typeContainerManager));
    if (_managerConfig) {
        if (auto* colour = _managerConfig->GetColorTypeManagerToVisual(m->typeContainerManager))
            if (UIText* t = _textTypeContainerManager.Get()) t->color = colour->_colorType;
        if (auto* ui = _managerConfig->GetTypeManagerToVisualUI(m->typeContainerManager)) {
            SetSprite(_imageBgCurrentManager, ui->_spriteManagerBG);
            SetSprite(_imageIconCurrentManager, ui->_spriteManagerIcon);
        }
        // The same effect icon serves the plain view and both indicators, working and cooling
        // down.
        std::string icon = _managerConfig->GetSpriteIconToEffect(m->typeContainerManagerEffect);
        SetSprite(_imageIconEffect, icon);
        SetSprite(_imageIconEffectWorking, icon);
        SetSprite(_imageIconEffectRepeat, icon);
    }
    SetText(_textTimeEffect, "Effect: " + DurationText(m->timeEffect));
    SetText(_textEffect, FactorText(m->typeContainerManagerEffect, m->countFactorEffect) + " " +
                             m->nameFactorEffect.value_or(""));
}

// Rebuilds the cards from nothing: the handles are dropped first, then the rows, then one card is
// made for each record that is not assigned. It must run after a change of isSelectManager, as
// that flag alone decides who gets a card.
void UIManager::CalculateBuyManagers() {
    _managerContainers.clear();
    PanelRows* rows = _parentManagerContainer.Get();
    if (!rows) return;
    rows->Clear();
    // The card callbacks hold this handle instead of `this`, so a call that arrives after the
    // panel has gone finds null and does nothing.
    Ref<UIManager> self = Handle<UIManager>();
    const auto& pool = PoolManagers(Save(), _currentTypeManager);
    for (size_t i = 0; i < pool.size(); ++i) {
        if (pool[i].isSelectManager) continue;
        ManagerKey key{_currentTypeManager, static_cast<int32_t>(i)};
        TrackIfRunning(key);
        GameObject& row = rows->Add();
        auto* card = row.GetComponent<ManagerContainer>();
        if (!card) continue;
        // The record is fetched afresh because TrackIfRunning has called the director since the
        // loop read it.
        card->CalculateContainer(key, PoolManagers(Save(), _currentTypeManager)[i], _managerConfig.get());
        card->SelectChangeThisManager([self](ManagerContainer&, ManagerKey chosen) {
            if (UIManager* panel = self.Get()) panel->SelectManager(chosen);
        });
        card->_onActivated = [self] {
            if (UIManager* panel = self.Get()) panel->AfterActivation();
        };
        _managerContainers.push_back(card->Handle<ManagerContainer>());
    }
    // Many spare managers: the list shrinks to stay above the hire buttons.
    float height = static_cast<float>(rows->Count()) * rows->_spacing;
    // Shrinks only when the rows are taller than the room: with a _cardsHeight of 300, six rows at
    // a spacing of 100 need 600 and are scaled by 0.5, while three rows keep scale 1.
    float scale = height > _cardsHeight && height > 0 ? _cardsHeight / height : 1.f;
    rows->gameObject().localScale = {scale, scale, 1};
}

// Puts a manager in the seat and sends the previous one back to the cards. The previous one must
// be released before CalculateCurrentManager runs, since that overwrites _currentManager, the only
// note of who it was.
void UIManager::SelectManager(ManagerKey key) {
    Manager* m = FindManager(Save(), key);
    // Re-checked when it acts: the card's manager may have been taken meanwhile.
    if (!IsOpen() || !m || m->isSelectManager || key.pool != _currentTypeManager) return;
    // 1.
    m->isSelectManager = true;
    // Set before the block is filled: ShowsInBlock would otherwise turn away a manager that still
    // carries another farm's number.
    if (_currentFarmSaveData) m->indexFarm = *_currentFarmSaveData;
    // 2.
    if (_currentManager)
        if (Manager* previous = FindManager(Save(), *_currentManager)) previous->isSelectManager = false;
    // 3.-4.
    CalculateCurrentManager(key);
    // Both flags have changed by now, so the new manager loses its card and the previous one gains
    // one.
    CalculateBuyManagers();
    // 5.-6.
    _saveDirector->ChangeUpdateSaveData();
    ActivateEffectManager();
    ChangeTimerManager();
}

// Empties the seat. With nobody seated there is nothing to save, and only the two redraws run.
void UIManager::ClickToButtonUnassign() {
    if (!IsOpen()) return;
    if (_currentManager) {
        Show(_objectCurrentManager, false);
        Show(_objectNoManager, true);
        if (Manager* m = FindManager(Save(), *_currentManager)) m->isSelectManager = false;
        _currentManager.reset();
        // The flag is already cleared here, so the released manager gets a card in the rebuilt
        // list.
        CalculateBuyManagers();
        _saveDirector->ChangeUpdateSaveData();
    }
    ActivateEffectManager();
    ChangeTimerManager();
}

// Starts the effect of the seated manager, only from Ready: a press while it works or cools down
// is ignored.
void UIManager::ActivateManagerEffect() {
    ManagerDirector* director = ManagerDirector::Instance.Get();
    if (!IsOpen() || !director || !_currentManager) return;
    Manager* m = director->Resolve(*_currentManager);
    if (!m || !IsReady(*m)) return;
    director->SetManagerActivateEffect(*_currentManager);
    // The registration may not have taken; the record is then left as it was, and nothing is
    // committed.
    if (!director->IsActive(*_currentManager)) return;
    // The ready flag may stay set beside this one, as StateOf tests isWorking first.
    m->isWorking = true;
    AfterActivation();
}

void UIManager::AfterActivation() {
    // The flag is set after the registration's own refresh: refresh again, and
    // commit, so that the seat's icon runs at once and the state reaches the file.
    ActivateEffectManager();
    _saveDirector->ChangeUpdateSaveData();
}

// Redraws the block and the cards from the records' states. The director's effect signal also
// leads here, so it may run at times the panel did not choose and relies only on keys it resolves
// again.
void UIManager::ActivateEffectManager() {
    ManagerDirector* director = ManagerDirector::Instance.Get();
    if (!director) return;
    // The block is redrawn only while it is shown; the cards below are handled in either case.
    if (_currentManager && _objectCurrentManager.Get() && _objectCurrentManager->activeSelf()) {
        const Manager* m = director->Resolve(*_currentManager);
        ManagerState state = m ? StateOf(*m) : ManagerState::None;
        PanelButton* activate = _activateManagerEffect.Get();
        if (state == ManagerState::Working) {
            Show(_mainObjectFillingProgress, true);
            if (auto* bar = _imageFillingWorking.Get()) bar->gameObject().SetActive(true);
            if (auto* bar = _imageFillingNotWorking.Get()) bar->gameObject().SetActive(false);
            Show(_objetcIndicatorWorking, true);
            if (activate) activate->SetInteractable(false);
        } else if (state == ManagerState::CoolingDown) {
            Show(_mainObjectFillingProgress, true);
            if (auto* bar = _imageFillingWorking.Get()) bar->gameObject().SetActive(false);
            if (auto* bar = _imageFillingNotWorking.Get()) bar->gameObject().SetActive(true);
            Show(_objetcIndicatorWorking, false);
            Show(_objetcIndicatorRepeat, true);
            if (activate) activate->SetInteractable(false);
        } else {
            Show(_mainObjectFillingProgress, false);
            Show(_objetcIndicatorWorking, false);
            Show(_objetcIndicatorRepeat, false);
            // Only Ready enables the button. A record that has gone counts as None and leaves it
            // off.
            if (activate) activate->SetInteractable(state == ManagerState::Ready);
        }
    }
    for (const Ref<ManagerContainer>& ref : _managerContainers) {
        ManagerContainer* card = ref.Get();
        if (!card || !card->GetCurrentSaveManager()) continue;
        const Manager* m = director->Resolve(*card->GetCurrentSaveManager());
        ManagerState state = m ? StateOf(*m) : ManagerState::None;
        if (state == ManagerState::Working)
            card->Working();
        else if (state == ManagerState::CoolingDown)
            card->RepeatWorking();
        else
            card->NotRepeatNotWorking();
    }
}

// Moves the progress bars, on the director's timer signal and after each state redraw in this
// class's own actions. It never shows or hides a bar, so a change of state needs
// ActivateEffectManager first.
void UIManager::ChangeTimerManager() {
    ManagerDirector* director = ManagerDirector::Instance.Get();
    if (!director) return;
    if (_currentManager) {
        if (const Manager* m = director->Resolve(*_currentManager)) {
            if (IsWorking(*m)) {
                // The bar fills as the time runs down: when the director answers 0.25, it stands
                // at 0.75.
                if (auto* bar = _imageFillingWorking.Get()) bar->SetFraction(1 - director->GetNormalizeTimerManagerWork(*_currentManager));
            } else if (IsCoolingDown(*m)) {
                if (auto* bar = _imageFillingNotWorking.Get())
                    bar->SetFraction(1 - director->GetNormalizeTimerManagerRepeat(*_currentManager));
            }
        }
    }
    for (const Ref<ManagerContainer>& ref : _managerContainers) {
        ManagerContainer* card = ref.Get();
        if (!card || !card->GetCurrentSaveManager()) continue;
        ManagerKey key = *card->GetCurrentSaveManager();
        const Manager* m = director->Resolve(key);
        if (!m) continue;
        if (IsWorking(*m))
            card->SetFillingWorking(1 - director->GetNormalizeTimerManagerWork(key));
        else if (IsCoolingDown(*m))
            card->SetFillingRepeatWorking(1 - director->GetNormalizeTimerManagerRepeat(key));
    }
}

// Disconnects from the director first, so no redraw arrives while the cards are taken away. The
// chosen farm is forgotten here too, which is why Reopen does not go through this method.
void UIManager::Closed() {
    _stateRefresh.Reset();
    _progressRefresh.Reset();
    if (UIPanelRoot* root = _panelRoot.Get()) root->Close();
    if (PanelRows* rows = _parentManagerContainer.Get()) rows->Clear();
    _managerContainers.clear();
    _currentManager.reset();
    _currentFarmSaveData.reset();
    // Counts as moving on: a video reward asked for before the closing no longer matches and is
    // dropped.
    ++_openings;
}

// The shared core of both hires. A charge of 0 or less is refused, as is one above the gold held,
// and false means that no gold was taken.
bool UIManager::Hire(TypeManager pool, const BigInteger& charge, bool forGold) {
    SaveData& data = Save();
    // One action per press, re-checked when it acts: the gold must cover the charge now.
    if (charge.Sign() <= 0 || data.allGold < charge) return false;
    // Loaded at the first hire and kept for the later ones.
    if (!_randomTimeToTypeManagerConfig) _randomTimeToTypeManagerConfig = RandomTimeToTypeManagerConfig::Load(engine().resources());
    DateTime now = engine().dateTime().Now();
    std::optional<ManagerKey> hired =
        HireManager(data, pool, *_randomTimeToTypeManagerConfig, engine().random(), forGold ? &now : nullptr);
    if (!hired) return false;
    // Only the plain gold purchase sends this event; the hire after a video does not.
    if (forGold) {
        const Manager* m = FindManager(data, *hired);
        BaseAnalyticsService().GameInterfaceLogEvents(ManagerPurchaseParams(
            EventName::kManagerPurchase, MathVuruzIzad::GetInCash(charge), MathVuruzIzad::GetSuffix(charge),
            GradeName(m->typeContainerManager), PoolName(pool)));
    }
    // Taken only after HireManager has succeeded, so a failed hire costs nothing.
    data.allGold -= charge;
    _saveDirector->ChangeUpdateSaveData();
    return true;
}

// Runs the whole opening again after a hire, for the new price and the new card, with the old
// connections released first. It also raises _openings, so a gold hire made while a video is
// awaited makes that video's reward lapse.
void UIManager::Reopen() {
    _stateRefresh.Reset();
    _progressRefresh.Reset();
    OpenManagerPanel(_currentTypeManager);
}

void UIManager::BuyManager() {
    if (!IsOpen()) return;
    // The tutorial hears of the press before the hire is tried, whether or not it succeeds.
    if (auto* tutor = gameObject().GetComponent<UIManagerTutorialDirector>()) tutor->ClickToUpgrade();
    if (Hire(_currentTypeManager, _currentPriceManager, true)) Reopen();
}

// Hires at half price after a reward video. Pool, charge and opening number are fixed at the
// press, and the hire happens in the callback, which may come much later. One request can wait at
// a time; further presses are turned away.
void UIManager::BuyManagerBadge() {
    if (!IsOpen() || _badgeHireWaiting) return;
    // The reward is what was asked for now: this pool at half this price.
    TypeManager pool = _currentTypeManager;
    BigInteger charge = _currentPriceManager / 2;
    uint64_t opening = _openings;
    Ref<UIManager> self = Handle<UIManager>();
    _badgeHireWaiting = true;
    if (PanelButton* badge = _buttonBuyManagerBadge.Get()) badge->SetInteractable(false);
    IronSourceNew& ads = IronSourceNew::Instance(engine());
    ads.ShowRewardVideo(*this, [self, pool, charge, opening] {
        UIManager* panel = self.Get();
        if (!panel) return;
        // Cleared before the checks, so that a dropped reward still frees the badge for another
        // try.
        panel->_badgeHireWaiting = false;
        // Dropped when its panel was closed or moved on while the video played.
        if (!panel->IsOpen() || panel->_openings != opening || panel->_currentTypeManager != pool) return;
        if (panel->Hire(pool, charge, false)) panel->Reopen();
        else panel->UpdateTextPriceNextManager(panel->_currentPriceManager);
    });
    // No video available: nothing happens and the panel stays as it is.
    if (!ads.HasPendingReward()) {
        // Left set, this flag would turn away later presses at the top of this method. It is
        // cleared before the price refresh, which would otherwise switch the button off again.
        _badgeHireWaiting = false;
        UpdateTextPriceNextManager(_currentPriceManager);
    }
}

// Writes what the panel shows into the state report, or null while it is closed. Texts, buttons
// and bars are read from the widgets themselves, while the state names come from the records, so
// the two can be compared.
void UIManager::ReportState(nlohmann::json& state) const {
    if (!IsOpen()) {
        state["managerPanel"] = nullptr;
        return;
    }
    ManagerDirector* director = ManagerDirector::Instance.Get();
    // A missing button reports false, the same as one that cannot be pressed.
    auto button = [](const Ref<PanelButton>& ref) { return ref.Get() && ref->interactable(); };
    auto text = [](const Ref<UIText>& ref) { return ref.Get() ? ref->text : std::string(); };
    nlohmann::json panel = {{"type", PoolName(_currentTypeManager)},
                            {"title", text(_textTitle)},
                            {"price", _currentPriceManager.ToString()},
                            {"badgePrice", (_currentPriceManager / 2).ToString()},
                            {"hire", button(_buttonBuyManager)},
                            {"badge", button(_buttonBuyManagerBadge)},
                            {"farm", _currentFarmSaveData ? nlohmann::json(*_currentFarmSaveData) : nlohmann::json()}};
    // The filled share of a bar: a width of 30 out of 120 gives 0.25. A bar hidden by itself or by
    // a parent reports 0, and so does one without a maximum width, which also avoids a division by
    // zero.
    auto fill = [](const Ref<PanelBar>& bar) {
        return bar.Get() && bar->gameObject().activeInHierarchy() && bar->_maxWidht > 0 ? bar->width() / bar->_maxWidht
                                                                                        : 0.f;
    };
    // Stays null when no manager is seated or the block is hidden.
    nlohmann::json block = nullptr;
    if (_currentManager && _objectCurrentManager.Get() && _objectCurrentManager->activeSelf()) {
        const Manager* m = director ? director->Resolve(*_currentManager) : nullptr;
        block = {{"name", text(_textNameCurrentManager)},
                 {"grade", text(_textTypeContainerManager)},
                 {"effect", text(_textEffect)},
                 {"time", text(_textTimeEffect)},
                 {"state", m ? StateName(StateOf(*m)) : "none"},
                 {"activate", button(_activateManagerEffect)},
                 {"working", fill(_imageFillingWorking)},
                 {"cooling", fill(_imageFillingNotWorking)}};
    }
    panel["block"] = std::move(block);
    nlohmann::json cards = nlohmann::json::array();
    for (const Ref<ManagerContainer>& ref : _managerContainers) {
        ManagerContainer* card = ref.Get();
        if (!card || !card->GetCurrentSaveManager()) continue;
        const Manager* m = director ? director->Resolve(*card->GetCurrentSaveManager()) : nullptr;
        cards.push_back({{"name", text(card->_textNameManager)},
                         {"grade", text(card->_textTypeManager)},
                         {"ready", text(card->_textTimeeffect)},
                         {"description", text(card->_textEffectDescription)},
                         {"factor", text(card->_textEffectFactor)},
                         {"state", m ? StateName(StateOf(*m)) : "none"},
                         {"activate", button(card->_activateEffect)},
                         {"working", fill(card->_imageFillingWorking)},
                         {"cooling", fill(card->_imageFillingRepeat)}});
    }
    panel["cards"] = std::move(cards);
    state["managerPanel"] = std::move(panel);
}

}  // namespace slime
