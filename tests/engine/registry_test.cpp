/*
 * Checks how services reach components through Inject fields, using small scenes whose bindings
 * are a new Wallet and the one Bank found under the scene root. Loading builds the objects, binds
 * the services and fills the fields before creation hooks run, and anything that cannot be
 * satisfied ends the load with a StartError. The messages are compared as text, since they are
 * what tells a user which type is at fault. The last test covers the rule that objects kept across
 * loads may not hold such fields.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine_fixture.h"

namespace slime {
namespace {

struct Wallet {
    int gold = 5;
};
struct Bank : Component {};
struct Plain : Component {};
// Copies what it sees into plain members during OnCreate, because a check made after the load
// could not tell whether the fields were filled before the hook or after it. The initial -1 and
// false remain if the hook never ran.
struct Teller : Component {
    Inject<Wallet> wallet{this};
    Inject<Bank> bank{this};
    int goldSeenAtCreation = -1;
    bool bankSeenAtCreation = false;
    void OnCreate() override {
        goldSeenAtCreation = wallet->gold;
        bankSeenAtCreation = bank.get() != nullptr;
    }
};

struct RegistryTest : ::testing::Test, testing::EngineFixture {
    // Registers and loads a scene named S with the given objects. A test may call it repeatedly:
    // the latest registration is the one loaded. The scene must contain exactly one Bank, even
    // when the test is about something else.
    void Load(std::function<void(Engine&, GameObject&)> build) {
        engine.RegisterScene("S", {std::move(build), [](Engine&, ServiceRegistry& r, GameObject& root) {
                                       r.BindNew<Wallet>();
                                       r.BindFromScene<Bank>(root);
                                   }});
        engine.LoadScene("S");
    }
};

TEST_F(RegistryTest, FieldsAreFilledBeforeAnyCreationHook) {
    Load([](Engine& e, GameObject& root) {
        // The teller comes before the bank in the scene, and still sees it.
        e.CreateObject("teller", &root).AddComponent<Teller>();
        e.CreateObject("bank", &root).AddComponent<Bank>();
    });
    auto* teller = engine.FindComponent<Teller>();
    EXPECT_EQ(teller->goldSeenAtCreation, 5);
    EXPECT_TRUE(teller->bankSeenAtCreation);
    // The field points to the registry's own Wallet, not to a copy.
    EXPECT_EQ(teller->wallet.get(), engine.registry().Resolve<Wallet>());
    // Objects instantiated later get their fields too.
    auto& late = engine.CreateObject("late").AddComponent<Teller>();
    EXPECT_EQ(late.goldSeenAtCreation, 5);
}

TEST_F(RegistryTest, MissingDoubledOrUnboundServicesStopTheStartNamingTheType) {
    // Loads a scene and returns the error text, or "started" if nothing was thrown. Other
    // exception types pass through and fail the test.
    auto message = [&](std::function<void(Engine&, GameObject&)> build) {
        try {
            Load(std::move(build));
        } catch (const StartError& e) {
            return std::string(e.what());
        }
        return std::string("started");
    };
    EXPECT_EQ(message([](Engine&, GameObject&) {}), "Service Bank: the scene must hold exactly one, found 0");
    EXPECT_EQ(message([](Engine& e, GameObject& root) {
                  e.CreateObject("b1", &root).AddComponent<Bank>();
                  e.CreateObject("b2", &root).AddComponent<Bank>();
              }),
              "Service Bank: the scene must hold exactly one, found 2");
    ServiceRegistry r;
    r.BindNew<Wallet>();
    EXPECT_THROW(r.BindNew<Wallet>(), StartError);
    struct NeedsInt : Component {
        Inject<int> missing{this};
    };
    EXPECT_EQ(message([](Engine& e, GameObject& root) {
                  // The Bank is there so that its own check passes and the unbound int is what
                  // stops the load.
                  e.CreateObject("bank", &root).AddComponent<Bank>();
                  e.CreateObject("n", &root).AddComponent<NeedsInt>();
              }).rfind("Service int: no binding (needed by ", 0),
              0u);
}

// The rule is enforced from both sides: when a component is added anywhere below the kept root,
// and when an object already in a scene is moved there. Components without Inject fields are
// accepted either way.
TEST_F(RegistryTest, NothingKeptAcrossSceneLoadsTakesInjectFields) {
    auto message = [](std::function<void()> act) {
        try {
            act();
        } catch (const StartError& e) {
            return std::string(e.what());
        }
        return std::string("allowed");
    };
    const std::string refused = "Teller is kept across scene loads and cannot take Inject fields: they point into "
                                "the scene that a load replaces";
    EXPECT_EQ(message([&] { engine.keptRoot().AddChild("kept").AddComponent<Teller>(); }), refused);
    EXPECT_EQ(message([&] { engine.keptRoot().AddChild("a").AddChild("b").AddComponent<Teller>(); }), refused);
    EXPECT_EQ(message([&] { engine.keptRoot().AddChild("plain").AddComponent<Plain>(); }), "allowed");

    Load([](Engine& e, GameObject& root) {
        e.CreateObject("bank", &root).AddComponent<Bank>();
        // The Teller sits on a child, so the check has to search the whole subtree and not just
        // the object being kept.
        e.CreateObject("teller", &root).AddChild("inside").AddComponent<Teller>();
        e.CreateObject("plain", &root).AddComponent<Plain>();
    });
    EXPECT_EQ(message([&] { engine.DontDestroyOnLoad(*engine.Find("teller")); }),
              "Teller cannot be kept across scene loads: it takes Inject fields, which point into the scene that a "
              "load replaces");
    EXPECT_NE(engine.Find("teller"), nullptr);  // still in the scene
    EXPECT_EQ(message([&] { engine.DontDestroyOnLoad(*engine.Find("plain")); }), "allowed");
}

}  // namespace
}  // namespace slime
