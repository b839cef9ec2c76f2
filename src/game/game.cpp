#include "game/game.h"

#include "engine/editor_fields.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "game/camera/camera_scene.h"
#include "game/ads/iron_source_new.h"
#include "game/analytics/analytics_providers.h"
#include "game/core/game_controller.h"
#include "game/core/untitled_installer.h"
#include "game/elevator/elevator_scene.h"
#include "game/ground/ground_scene.h"
#include "game/ground/world_expansion_scene.h"
#include "game/farm/farm_scene.h"
#include "game/manager/manager_scene.h"
#include "game/save/check_to_save_data.h"
#include "game/save/save_director.h"
#include "game/save/save_transfer_controller.h"
#include "game/ui/save/ui_save_backups.h"
#include "game/scene_data.h"
#include "game/settings/settings_director.h"
#include "game/storage/storage_scene.h"
#include "game/ui/income_feedback.h"
#include "game/ui/reward_scene.h"
#include "game/ui/settings/ui_settings.h"
#include "game/ui/upgrade/upgrade_scene.h"
#include "game/sound/game_sounds.h"
#include "game/tutor/tutor_scene.h"

namespace slime {

namespace {

void BuildLoadingScene(Engine& engine, GameObject& root) {
    DataNode data = engine.resources().Load("scene")["loading"];
    ReadEditorFields(engine.CreateObject("CheckToSaveData", &root).AddComponent<CheckToSaveData>(), data);
    BuildLoadingScreen(engine, root);
}

void BuildMainScene(Engine& engine, GameObject& root) {
    DataNode data = engine.resources().Load("scene");
    engine.CreateObject("GameController", &root).AddComponent<GameController>();
    engine.CreateObject("SaveDirector", &root).AddComponent<SaveDirector>();
    engine.CreateObject("SaveTransfer", &root).AddComponent<SaveTransferController>();
    // Near the top of the scene, so the areas find it at once.
    engine.CreateObject("Feedback", &root).AddComponent<IncomeFeedback>();
    ApplyCamera(engine, data["camera"]);
    BuildManagerScene(engine, root);
    GameObject& canvas = BuildMainCanvas(engine, root);
    BuildGroundScene(engine, root);
    BuildFarmScene(engine, root);
    BuildElevatorScene(engine, root);
    BuildStorageScene(engine, root);
    BuildCameraScene(engine, root);
    BuildWorldExpansionScene(engine, root);
    BuildUpgradePanel(engine, canvas);
    BuildSettingsPanel(engine, canvas);
    // Last: it is opened over the other panels, and draws over them.
    BuildSaveBackupsPanel(engine, *canvas.Find("SafeArea"));
    // Over every other panel: the ad overlay and the test store's question come last.
    BuildRewardScene(engine, root);
    // Last: its steps sit on every area and panel.
    BuildTutorScene(engine, root);
    IronSourceNew::Instance(engine);
}

}  // namespace

void InstallGame(Engine& engine, const OutsideServicesOptions& options) {
    // The settings outlive the scenes: the loading screen already knows them.
    engine.keptRoot().AddChild("Settings").AddComponent<SettingsDirector>();
    engine.keptRoot().AddChild("Sounds").AddComponent<GameSounds>();
    OutsideServices& services = OutsideServices::InstallLocal(engine, options);
    services.tenjin->Connect(services.tenjinKey);
    services.tiedToLifetime.push_back(
        InstallGameAnalyticsProviders(services.firebase, services.tenjin, services.appMetrica));
    engine.RegisterScene(kLoadingSceneName, {BuildLoadingScene, {}});
    // The check's editor values name the scene it loads.
    CheckToSaveData loading;
    ReadEditorFields(loading, engine.resources().Load("scene")["loading"]);
    engine.RegisterScene(loading._nameSceneLoading, {BuildMainScene, [](Engine&, ServiceRegistry& registry, GameObject& root) {
                                        UntitledInstaller::InstallBindings(registry, root);
                                    }});
    engine.LoadScene(kLoadingSceneName);
}

}  // namespace slime
