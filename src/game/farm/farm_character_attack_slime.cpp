#include "game/farm/farm_character_attack_slime.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/tween.h"
#include "game/farm/farm_slime_to_character.h"

namespace slime {

namespace {
constexpr float kTimeMoveSlimeToBag = 1.5f;
constexpr float kShareMoveSlimeToPaddock = 0.25f;
constexpr size_t kInFlightKept = 64;
}  // namespace

void FarmCharacterAttackSlime::AttackToPortal(float timeAttackCharacter, const std::string& spriteSlime) {
    if (!IsActiveAndEnabled()) return;
    _countSlimeDrawn = engine().random().Range(_countSlimeMin, _countSlimeMax);
    // A worker far off the screen as its strike begins sends none in it.
    if (InView()) StartRoutine(IAttackToPortal(timeAttackCharacter, spriteSlime));
}

void FarmCharacterAttackSlime::AttackToPaddock(float timeAttackCharacter, const std::string& spriteSlime) {
    if (!IsActiveAndEnabled()) return;
    // Integer division toward zero, as the counts are whole slimes.
    _countSlimeDrawn = engine().random().Range(_countSlimeMin / 2, _countSlimeMax / 4);
    if (InView()) StartRoutine(IAttackToPaddock(timeAttackCharacter, spriteSlime));
}

size_t FarmCharacterAttackSlime::CountSlimesInFlight() const {
    return size_t(std::count_if(_inFlight.begin(), _inFlight.end(), [](const Ref<GameObject>& slime) {
        const GameObject* o = slime.Get();
        return o && !o->IsDestroyed();
    }));
}

// The strike or drop clock: one slime per interval, the first one interval
// after the start, while slimes of the drawn count are left.
struct FarmCharacterAttackSlime::SpawnClock {
    float duration;
    int rangeSlime;
    float timerCreateSlime;
    float timer = 0, timeCreateSlime = 0;

    SpawnClock(float duration_, int rangeSlime_)
        // With no slime to send the interval would be a division by zero; nothing is sent.
        : duration(duration_), rangeSlime(rangeSlime_), timerCreateSlime(rangeSlime_ > 0 ? duration_ / float(rangeSlime_) : 0) {}
    bool Running() const { return rangeSlime > 0 && timer < duration; }
    // Adds one frame; true when a slime leaves in it.
    bool Tick(float frame) {
        timer += frame;
        timeCreateSlime += frame;
        if (timeCreateSlime < timerCreateSlime) return false;
        timeCreateSlime = 0;
        if (rangeSlime <= 0) return false;
        --rangeSlime;
        return true;
    }
    // How many frames of `frame` from now would pass with the clock running and no slime leaving.
    uint64_t QuietTicks(float frame) const {
        constexpr uint64_t kMostFrames = (1 << 14) - 1;  // a clock that hardly moves is looked at again
        uint64_t quiet = 0;
        for (SpawnClock ahead = *this; quiet < kMostFrames && ahead.Running() && !ahead.Tick(frame);) ++quiet;
        return quiet;
    }
};

// Waits for the next frame in which a slime may leave or the clock stop,
// and ticks the clock through the frames before it, as a wait of one frame
// at a time would.
struct FarmCharacterAttackSlime::QuietFrames {
    SpawnClock& clock;
    float frame;
    WaitFrames wait;
    QuietFrames(SpawnClock& clock_, float frame_) : clock(clock_), frame(frame_), wait(clock_.QuietTicks(frame_) + 1) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { wait.await_suspend(h); }
    void await_resume() {
        // The frames between were all of the same length: the wait ends at the first that is not.
        for (uint64_t passed = wait.await_resume(); passed > 1; --passed) clock.Tick(frame);
    }
};

Routine FarmCharacterAttackSlime::IAttackToPortal(float timeAttackCharacter, std::string spriteSlime) {
    SpawnClock clock(timeAttackCharacter, _countSlimeDrawn);
    const SpriteName sprite(spriteSlime);  // looked up once for the strike's slimes
    const float& frameTime = engine().clock().deltaTime;
    while (clock.Running()) {
        if (clock.Tick(frameTime)) SendToBag(sprite);
        co_await QuietFrames(clock, frameTime);
    }
}

Routine FarmCharacterAttackSlime::IAttackToPaddock(float timeAttackCharacter, std::string spriteSlime) {
    SpawnClock clock(timeAttackCharacter, _countSlimeDrawn);
    const float timeMoveSlime = timeAttackCharacter * kShareMoveSlimeToPaddock;
    const SpriteName sprite(spriteSlime);  // looked up once for the drop's slimes
    const float& frameTime = engine().clock().deltaTime;
    while (clock.Running()) {
        if (clock.Tick(frameTime)) SendFromBag(sprite, timeMoveSlime);
        co_await QuietFrames(clock, frameTime);
    }
}

Vec3 FarmCharacterAttackSlime::Facing(Vec3 local) const {
    // The worker turns about its vertical axis to walk back; its points turn
    // with it, so the portal side is then the paddock side.
    if (std::fabs(std::remainder(gameObject().localEuler.y, 360.f)) > 90.f) local.x = -local.x;
    return local;
}

bool FarmCharacterAttackSlime::InView() const {
    // The flying slimes are only a sight: a worker far off the screen sends
    // none, so a long column costs no more per frame than the part in view.
    return !engine().IsFarFromView(gameObject().Position().xy());
}

void FarmCharacterAttackSlime::SendToBag(SpriteName spriteSlime) {
    if (!InView()) return;
    const GameObject* from = RandomStartPoint();
    const GameObject* bag = _positionEndSlime.Get();
    if (!from || !bag) return;
    GameObject& slime = CloneSlime(gameObject().TransformPoint(Facing(from->localPosition)), spriteSlime);
    Tweens& tweens = engine().tweens();
    tweens.LocalMove(slime, Facing(bag->localPosition), kTimeMoveSlimeToBag);
    Ref<GameObject> handle = slime.Handle();
    tweens.Scale(slime, {0, 0, 0}, kTimeMoveSlimeToBag).OnComplete([handle] {
        if (GameObject* o = handle.Get()) o->engine().Destroy(*o);
    });
}

void FarmCharacterAttackSlime::SendFromBag(SpriteName spriteSlime, float timeMoveSlime) {
    if (!InView()) return;
    const GameObject* to = RandomStartPoint();
    const GameObject* bag = _positionEndSlime.Get();
    if (!to || !bag) return;
    GameObject& slime = CloneSlime(gameObject().TransformPoint(Facing(bag->localPosition)), spriteSlime);
    Vec3 scale = slime.localScale;
    Tweens& tweens = engine().tweens();
    tweens.LocalMove(slime, Facing(to->localPosition), timeMoveSlime);
    Ref<GameObject> handle = slime.Handle();
    tweens.Scale(slime, scale, timeMoveSlime).From({0, 0, 0}).OnComplete([handle] {
        if (GameObject* o = handle.Get()) o->engine().Destroy(*o);
    });
}

GameObject& FarmCharacterAttackSlime::CloneSlime(Vec3 worldPosition, SpriteName spriteSlime) {
    // The handles of slimes gone are dropped now and then, not at every clone:
    // looking at each one's object would cost a cache miss apiece.
    if (_inFlight.size() >= kInFlightKept) std::erase_if(_inFlight, [](const Ref<GameObject>& slime) { return !slime.Get(); });
    GameObject& slime = engine().Instantiate(_farmSlimeToCharacter, &gameObject(), worldPosition);
    slime.localEuler = {};
    if (auto* look = slime.GetComponent<FarmSlimeToCharacter>()) look->SetSpriteSlime(spriteSlime);
    _inFlight.push_back(slime.Handle());
    return slime;
}

const GameObject* FarmCharacterAttackSlime::RandomStartPoint() {
    // An empty list gives no point to fly from or to: that slime is not sent.
    if (_positionStartSlime.empty()) return nullptr;
    int index = engine().random().Range(0, int(_positionStartSlime.size()));
    return _positionStartSlime[size_t(index)].Get();
}

}  // namespace slime
