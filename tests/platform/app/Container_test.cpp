/*
 * Checks the container's bindings: lazy singletons, aliases, ready instances with and without a
 * key, and injection through a constructor or an Inject method. The small managers write their
 * construction and destruction into g_events, so the tests can tell when something was built, how
 * often and in what order it went away. Errors that do not throw are checked through a log
 * capture.
 */
#include "platform/app/Container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Log.h"

namespace {

using App::Container;
using Core::LogCapture;
using Core::LogLevel;

// Global, since constructors called by the container have no other way to reach the test; the
// fixture clears it before each test.
std::vector<std::string> g_events;  // construction and destruction, in order

struct IPersist {
    virtual ~IPersist() = default;
    virtual int Value() const = 0;
};
struct IPersistInternal {
    virtual ~IPersistInternal() = default;
    virtual void StartInternal() = 0;
};
// Has two unrelated interfaces as bases, so one instance can be asked for as either. The alias
// test depends on this.
struct PersistManager : IPersist, IPersistInternal {
    PersistManager() { g_events.push_back("PersistManager"); }
    ~PersistManager() override { g_events.push_back("~PersistManager"); }
    int Value() const override { return 7; }
    void StartInternal() override {}
};

struct IFX {
    virtual ~IFX() = default;
};
struct FXManager : IFX {
    FXManager() { g_events.push_back("FXManager"); }
    ~FXManager() override { g_events.push_back("~FXManager"); }
};

// Constructor injection: its dependencies are resolved (and so built) before it.
struct ILevel {
    virtual ~ILevel() = default;
};
// Members are initialised in declaration order, so persist is resolved before fx, and the entry is
// written once both exist. The shared pointers keep both alive for as long as the controller
// lives.
struct LevelController : ILevel {
    explicit LevelController(Container& c) : persist(c.Resolve<IPersist>()), fx(c.Resolve<IFX>()) {
        g_events.push_back("LevelController");
    }
    ~LevelController() override { g_events.push_back("~LevelController"); }
    std::shared_ptr<IPersist> persist;
    std::shared_ptr<IFX> fx;
};

// A wiring fault: A needs B, B needs A.
struct ICycleA {
    virtual ~ICycleA() = default;
};
struct ICycleB {
    virtual ~ICycleB() = default;
};
// Building this one resolves ICycleB, whose constructor resolves ICycleA again while this
// constructor is still running.
struct CycleA : ICycleA {
    explicit CycleA(Container& c) : b(c.Resolve<ICycleB>()) {}
    std::shared_ptr<ICycleB> b;
};
struct CycleB : ICycleB {
    explicit CycleB(Container& c) : a(c.Resolve<ICycleA>()) {}
    std::shared_ptr<ICycleA> a;
};

struct Camera {
    std::string name;
};

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
};

TEST_F(ContainerTest, SingletonIsLazyAndShared) {
    Container c;
    c.Singleton<IPersist, PersistManager>();
    EXPECT_TRUE(c.Has<IPersist>());
    // Binding, and asking with Has, must not build anything.
    EXPECT_TRUE(g_events.empty());
    auto first = c.Resolve<IPersist>();
    auto second = c.GetService<IPersist>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Value(), 7);
    // Two lookups through two differently named calls, one construction.
    EXPECT_EQ(g_events, (std::vector<std::string>{"PersistManager"}));
}

TEST_F(ContainerTest, ConstructorInjectionBuildsDependenciesFirstAndTeardownReversesIt) {
    {
        Container c;
        // Bound before the things it depends on: the dependencies are looked up when the
        // controller is built, not when it is bound.
        c.Singleton<ILevel, LevelController>();
        c.Singleton<IPersist, PersistManager>();
        c.Singleton<IFX, FXManager>();
        auto level = std::static_pointer_cast<LevelController>(c.Resolve<ILevel>());
        EXPECT_EQ(level->persist, c.Resolve<IPersist>());
        EXPECT_EQ(level->fx, c.Resolve<IFX>());
        EXPECT_EQ(g_events, (std::vector<std::string>{"PersistManager", "FXManager", "LevelController"}));
        // Leaves just the teardown entries for the check after the scope.
        g_events.clear();
    }
    // level is declared after c and goes first, giving up its reference; the managers are then
    // destroyed with the container, dependents before what they depend on.
    EXPECT_EQ(g_events, (std::vector<std::string>{"~LevelController", "~FXManager", "~PersistManager"}));
}

TEST_F(ContainerTest, AliasResolvesTheSameInstance) {
    Container c;
    c.Alias<IPersistInternal, IPersist>();  // before the target's binding: resolved when asked
    c.Singleton<IPersist, PersistManager>();
    auto internal = c.Resolve<IPersistInternal>();
    auto persist = c.Resolve<IPersist>();
    ASSERT_NE(internal, nullptr);
    // The two pointers lead to different base parts of one object and cannot be compared directly,
    // so the cast brings one over to the other's type.
    EXPECT_EQ(dynamic_cast<IPersistInternal*>(persist.get()), internal.get());
    // One construction, although the manager was asked for under two interfaces.
    EXPECT_EQ(g_events.size(), 1u);

    // An alias to an instance that is not of the alias type is an error, not a bad pointer.
    c.Alias<IPersistInternal, IFX>();
    c.Singleton<IFX, FXManager>();
    LogCapture log;
    EXPECT_EQ(c.Resolve<IPersistInternal>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a"));
}

TEST_F(ContainerTest, KeyedInstances) {
    Container c;
    auto effect = std::make_shared<Camera>(Camera{"effect"});
    c.Instance<Camera>("EffectCamera", effect);
    c.Instance<Camera>("UICamera", std::make_shared<Camera>(Camera{"ui"}));
    EXPECT_EQ(c.Resolve<Camera>("EffectCamera"), effect);
    EXPECT_EQ(c.Resolve<Camera>("UICamera")->name, "ui");
    // Keyed instances are kept apart from the plain binding of the type: with two cameras stored,
    // the type itself counts as unbound and is not listed.
    EXPECT_FALSE(c.Has<Camera>());
    EXPECT_TRUE(c.BoundTypes().empty());

    LogCapture log;
    EXPECT_EQ(c.Resolve<Camera>("MainCamera"), nullptr);
    EXPECT_EQ(c.Resolve<Camera>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MainCamera"));

    // A keyed instance that may be absent: found, or nullptr without a log.
    LogCapture quiet;
    EXPECT_EQ(c.TryResolve<Camera>("EffectCamera"), effect);
    EXPECT_EQ(c.TryResolve<Camera>("MainCamera"), nullptr);
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST_F(ContainerTest, UnboundOrNullIsAClearError) {
    Container c;
    LogCapture log;
    EXPECT_EQ(c.Resolve<IFX>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "IFX"));

    // A null instance is refused when it is bound: the type stays unbound, and the error is logged
    // at once rather than at a later lookup.
    c.Instance<IFX>(nullptr);
    EXPECT_FALSE(c.Has<IFX>());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "null instance"));
}

TEST_F(ContainerTest, CyclicConstructionThrowsAndBuildsNothing) {
    Container c;
    c.Singleton<ICycleA, CycleA>();
    c.Singleton<ICycleB, CycleB>();
    EXPECT_THROW(c.Resolve<ICycleA>(), App::ResolveError);
    // Still unbuilt: the same fault again, not a half-wired instance.
    EXPECT_THROW(c.Resolve<ICycleB>(), App::ResolveError);
    // The type's name is made only for the message, and must still be readable there.
    try {
        c.Resolve<ICycleA>();
    } catch (const App::ResolveError& e) {
        // Looks for the part that both names share, as either type may be the one named in the
        // message.
        EXPECT_NE(std::string(e.what()).find("ICycle"), std::string::npos) << e.what();
    }
}

// An object the container does not own. Inject is called by the container and pulls in what the
// fields need.
struct Screen {
    std::shared_ptr<IPersist> persist;
    std::shared_ptr<IFX> fx;
    void Inject(Container& c) {
        persist = c.Resolve<IPersist>();
        fx = c.Resolve<IFX>();
    }
};

TEST_F(ContainerTest, FieldInjection) {
    Container c;
    c.Singleton<IPersist, PersistManager>();
    auto fx = std::make_shared<FXManager>();
    // One dependency is a lazy singleton and the other a ready instance; injection must treat them
    // alike.
    c.Instance<IFX>(fx);
    Screen screen;
    c.Inject(screen);
    EXPECT_EQ(screen.persist, c.Resolve<IPersist>());
    EXPECT_EQ(screen.fx, fx);
}

TEST_F(ContainerTest, BoundTypesKeepFirstBindOrder) {
    Container c;
    c.Singleton<ILevel, LevelController>();
    c.Instance<IFX>(std::make_shared<FXManager>());
    c.Singleton<IPersist, PersistManager>();
    c.Alias<IPersistInternal, IPersist>();
    // IFX stays second although it is bound again after two other types.
    c.Singleton<IFX, FXManager>();  // rebinding replaces, keeps its place
    c.Instance<Camera>("EffectCamera", std::make_shared<Camera>());
    // An alias is listed under its own type, while the keyed Camera is not listed at all.
    const std::vector<std::type_index> expected{typeid(ILevel), typeid(IFX), typeid(IPersist),
                                                typeid(IPersistInternal)};
    EXPECT_EQ(c.BoundTypes(), expected);
}

}  // namespace
