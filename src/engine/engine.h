#pragma once
// The Engine: the one object that owns a running game's world.
//
// It owns the clocks, the scheduler of routines, the tweens, input, the service
// registry, the data assets, the random source and the objects of the current
// scene (plus those kept alive across scene loads). The front end (a window
// or the headless driver) pushes time and input in and calls Step() once per
// frame; a frame is
//   1. apply the input pushed since the last frame (controls, then colliders)
//   2. OnStart of components that have not started
//   3. OnUpdate of every active, enabled component, in creation order (only
//      those that update are visited: they sit in a list of their own, which
//      they join when they start or are enabled again and leave when they are
//      disabled or destroyed, so a frame costs what updates, not what exists)
//   4. routines that are due, then tweens
//   5. destroy what was destroyed this frame; load the scene that was asked for
// Nothing in here knows about SDL or about the game.

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/clipboard.h"
#include "engine/clock.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/name_pool.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/scheduler.h"

namespace slime {

class Tweens;
class Canvas;
class Collider;

struct Screen {
    int width = 720;
    int height = 1280;
    Rect safeArea{0, 0, 720, 1280};  // pixels, y down from the top
};

// The world camera: orthographic, centred on `position`, showing
// 2 x orthographicSize world units of height.
struct CameraView {
    Vec2 position;
    float orthographicSize = 5;
};

// A template builds an object tree on the fresh object it is given.
struct Template {
    std::string name;
    std::function<void(GameObject&)> build;
};

struct SceneDefinition {
    // Builds the scene's objects below the scene root.
    std::function<void(Engine&, GameObject& root)> build;
    // Binds the scene's shared services (the composition root); may be empty.
    std::function<void(Engine&, ServiceRegistry&, GameObject& root)> install;
};

class Engine {
public:
    struct Options {
        std::string assetsDir = "assets";
        std::string dataDir = ".";
        uint64_t seed = 1;
        std::unique_ptr<DateTimeSource> dateTime;  // the system's when empty
    };
    explicit Engine(Options options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // One frame; `realSeconds` is the real time since the last frame.
    void Step(float realSeconds);
    void SetAppPaused(bool paused);
    bool appPaused() const { return paused_; }

    // Scenes.
    void RegisterScene(std::string name, SceneDefinition definition);
    // Loads at the end of the current frame (at once when no frame is running).
    void LoadScene(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    GameObject& sceneRoot() { return *sceneRoot_; }
    // The objects kept alive across scene loads hang below this root.
    // A component below it that takes Inject fields stops the start
    // (StartError): those point into the scene, which a load replaces.
    GameObject& keptRoot() { return *keptRoot_; }
    // Moves an object from the top of the scene below the kept root; one whose
    // components take Inject fields is refused the same way.
    void DontDestroyOnLoad(GameObject& object);

    // Objects.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& tmpl, GameObject* parent, Vec3 worldPosition);
    void Destroy(GameObject& object);
    // By path from the scene root ("UI/Wallet/Gold"), then among the kept objects.
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindComponent() const {
        if (auto* t = sceneRoot_->GetComponentInChildren<T>()) return t;
        return keptRoot_->GetComponentInChildren<T>();
    }

    // Services and data.
    ServiceRegistry& registry() { return registry_; }
    Resources& resources() { return resources_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return *tweens_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    const GameClock& clock() const { return clock_; }
    void SetTimeScale(float scale) { clock_.timeScale = scale; }
    DateTimeSource& dateTime() { return *dateTime_; }

    // Platform settings.
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    void SetScreen(int width, int height, Rect safeArea);
    // After the screen's size or safe area changed (a resized window, a turned phone).
    Event<> onScreenChanged;
    CameraView& camera() { return camera_; }
    const CameraView& camera() const { return camera_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    const std::string& persistentDataPath() const { return dataDir_; }
    Clipboard& clipboard() { return *clipboard_; }
    void SetClipboard(std::unique_ptr<Clipboard> clipboard) { clipboard_ = std::move(clipboard); }

    // World and screen (pixels, y down).
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    float PixelsPerWorldUnit() const;
    // Whether a world point lies in the camera's view, or within `margin` of it.
    bool IsNearView(Vec2 world, float margin) const { return NearViewBox(margin).Contains(world); }
    // What IsNearView tests a point against, made once for many points.
    struct NearBox {
        Vec2 centre;
        float halfWidth, halfHeight;  // the view's, grown by the margin
        bool Contains(Vec2 world) const {
            return std::fabs(world.x - centre.x) <= halfWidth && std::fabs(world.y - centre.y) <= halfHeight;
        }
    };
    NearBox NearViewBox(float margin) const;
    // Beyond the view's edges by more than this (world units), an object is
    // out of sight with all it carries: a farm's slimes, paddock and figures
    // reach less than half of it from the farm, and the renderer leaves a
    // subtree unwalked only once its box is 1.5 units off the view.
    static constexpr float kFarFromViewMargin = 3.f;
    // The engine's one notion of far: sights that only show (endless tweens,
    // flying slimes, jumping slimes) rest there.
    bool IsFarFromView(Vec2 world) const { return !IsNearView(world, kFarFromViewMargin); }

    // A routine may move an object only in the frames it is resumed in (a walk
    // that waits for its last frame at once, see WaitFrames) and leave the
    // frames between to be worked out when someone looks. Settle() has every
    // such object brought to where frame by frame stepping would have put it;
    // the hit test of a tap and the live state do it themselves, and so must
    // whatever else reads the scene's transforms from outside the frame (the
    // renderer, a script's tap point). Handlers work out their own objects.
    // Objects only go stale while routines run, so a second Settle() before
    // the routines next run does nothing.
    Event<> onSettle;
    void Settle() const {
        if (Settled()) return;
        settledAt_ = scheduler_.ticks();
        onSettle.Invoke();
    }

    // Every object hit at a screen point on the control layer, topmost first.
    std::vector<GameObject*> RaycastUI(Vec2 screenPoint) const;
    // The topmost collider's object at a screen point, or null.
    GameObject* HitCollider(Vec2 screenPoint) const;
    // HitCollider at several points at once, each box worked out only once; `hits` as long as the points.
    void HitColliders(std::span<const Vec2> screenPoints, std::span<GameObject*> hits) const;
    // All canvases, in drawing order (for the render layer).
    std::vector<Canvas*> Canvases() const;

    // Each subsystem adds its part to the live state (the headless `state`).
    Event<nlohmann::json&> onReportState;
    nlohmann::json ReportState();

private:
    friend class GameObject;
    friend class Component;
    friend class Canvas;

    void OnComponentAdded(Component& component);
    void RefreshLive(GameObject& object);
    void RefreshLive(Component& component);
    void BeginDeferHooks() { ++deferDepth_; }
    void EndDeferHooks();
    bool IsKept(const GameObject& object) const;
    void RefuseKeptInjection(const Component& component) const;
    void ApplyInput();
    void PointerDown(Vec2 position);
    void PointerUp(Vec2 position);
    void RunStarts();
    void JoinUpdates(Component& component);
    void LeaveUpdates(Component& component);
    void RunUpdates(float deltaTime);
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void PerformSceneLoad(const std::string& name);

    Resources resources_;
    std::string dataDir_;
    Random random_;
    std::unique_ptr<DateTimeSource> dateTime_;
    GameClock clock_;
    Scheduler scheduler_;
    std::unique_ptr<Tweens> tweens_;
    Input input_;
    ServiceRegistry registry_;
    Screen screen_;
    CameraView camera_;
    std::unique_ptr<Clipboard> clipboard_ = std::make_unique<Clipboard>();
    int targetFrameRate_ = -1;
    bool paused_ = false;
    bool inFrame_ = false;
    mutable uint64_t settledAt_ = UINT64_MAX;  // the scheduler's tick count at the last Settle()
    // Nothing has gone stale since the last Settle(): no routine has run since, nor runs now.
    bool Settled() const { return settledAt_ == scheduler_.ticks() && settledAt_ % 2 == 0; }

    std::map<std::string, SceneDefinition, std::less<>> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    NamePool names_;  // before the roots: every object's name lives here
    std::unique_ptr<GameObject> sceneRoot_;
    std::unique_ptr<GameObject> keptRoot_;

    std::vector<Canvas*> canvases_;       // live ones, in the order they were enabled
    std::vector<Component*> components_;  // creation order; null once destroyed
    // Every box made, grouped by their chains of parents: the hit test walks
    // them in that order (which decides nothing, ties go by the place in the
    // scene). Beside its handle each keeps where it and its object lie, read
    // only while no box has died since the dead were last dropped.
    struct ColliderEntry {
        Ref<Collider> ref;
        const Collider* collider;
        const GameObject* owner;
    };
    mutable std::vector<ColliderEntry> colliders_;
    mutable bool collidersGrouped_ = true;  // since the last one came
    mutable bool colliderDied_ = false;     // since the dead were dropped
    struct Updater {
        uint64_t order;  // the component's creation index
        Component* component;  // null once it has left
    };
    std::vector<Updater> updaters_;       // started, live and updating; by creation index
    size_t updaterHoles_ = 0;
    size_t updateWalkAt_ = SIZE_MAX;      // the entry being updated, during the walk
    std::vector<Component*> created_;     // waiting for injection and OnCreate
    std::vector<Component*> toStart_;
    std::vector<Ref<GameObject>> toDestroy_;
    // A batch is swapped out of its list above and worked through while the
    // next one gathers; its emptied buffer waits here to be swapped in next
    // time, so the flying slimes made and destroyed every frame grow no list.
    std::vector<Component*> createdSpare_;
    std::vector<Component*> toStartSpare_;
    std::vector<Ref<GameObject>> toDestroySpare_;
    int deferDepth_ = 0;
    uint64_t nextCreationIndex_ = 0;
    size_t emptySlots_ = 0;  // destroyed components' slots in components_

    Ref<GameObject> pressedObject_;
    Ref<GameObject> pressedControl_;
    // A press that ran no game code after its hit test (no screen control, only
    // the base's hooks): its point and frame. Its release at the same point in
    // the same frame meets the very scene that test saw.
    bool quietPress_ = false;
    Vec2 quietPressAt_;
    uint64_t quietPressFrame_ = 0;
    uint64_t quietPointerHooks_ = 0;  // the base's press and release hooks run so far
};

}  // namespace slime
