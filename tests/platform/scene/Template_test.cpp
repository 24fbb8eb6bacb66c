/*
 * Follows a prefab from JSON text to live objects: parsing, instantiating, binding variables,
 * copying, and loading from files. Parse checks the structure of the JSON, while component types,
 * field values, object paths and sprites are resolved by Instantiate, so an error belongs to one
 * stage or the other. Failures are reported in different ways: Parse and LoadTemplate return a
 * Result, Instantiate returns null and logs an error, and an exception from Awake is logged while
 * the object survives. Two small components defined here, TileView and Follower, show what
 * variables and fields deliver. They must be registered by name before a template that uses them
 * is instantiated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "SceneFixture.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SortingGroup.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "platform/scene/VariableArray.h"

using Scene::GameObject;

namespace {

// A behaviour that binds its fields by name from the named variables on its object, as the framework's
// behaviour base does, and fails its Awake on the first mismatch.
class TileView : public Scene::Component {
public:
    // The four targets start as null, so a test can tell a variable that was never declared from
    // one that was bound.
    Scene::SpriteRenderer* _bkg = nullptr;
    Scene::SpriteRenderer* _outline = nullptr;
    GameObject* title = nullptr;
    Scene::Transform* anchor = nullptr;
    // True only once all the binds have passed. It stays false if Awake has not run, if the object
    // has no VariableArray, or if a bind reported an error.
    bool awoke = false;

    void Awake() override {
        auto* vars = gameObject().GetComponent<Scene::VariableArray>();
        if (vars == nullptr) {
            return;
        }
        // The braced list is built in full before the loop looks at it, so all four binds run even
        // when the first one fails. The error thrown is the first in list order, and fields after
        // it may already be set.
        for (auto error : {vars->Bind("_bkg", _bkg), vars->Bind("_outline", _outline),
                           vars->Bind("title", title), vars->Bind("anchor", anchor)}) {
            if (error) {
                throw std::invalid_argument(error->message);
            }
        }
        awoke = true;
    }
};

// Reads an object reference and a number from its fields.
class Follower : public Scene::Component {
public:
    // Points at a transform owned by its scene object. The path in the template is resolved from
    // the object that holds this component.
    Scene::Transform* target = nullptr;
    float speed = 0;
    // The key check comes first so that a misspelt key such as "sped" fails the instantiation
    // instead of being silently passed over.
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override {
        Scene::Fields::RequireOnly(fields, {"target", "speed"}, "Follower");
        target = context.ReadComponent<Scene::Transform>(fields, "target");
        speed = Scene::Fields::ReadFloat(fields, "speed", 1);
    }
};

// Uses EXPECT because gtest's ASSERT macros cannot return from a function that has a result. On a
// parse error the test is marked as failed but carries on with a null template.
std::shared_ptr<const Scene::Template> MustParse(const std::string& json) {
    Core::Result<std::shared_ptr<const Scene::Template>> r = Scene::Template::Parse(json, "test.prefab");
    EXPECT_TRUE(r.ok()) << r.status().message();
    return r.value_or(nullptr);
}

}  // namespace

class Templates : public SceneFixture {
protected:
    // Instantiate looks component types up by these names. Since gtest calls SetUp for each test,
    // the same names are registered again every time.
    void SetUp() override {
        Scene::ComponentRegistry::Register<TileView>("TileView");
        Scene::ComponentRegistry::Register<Follower>("Follower");
    }
    // Asset paths in the loading tests are relative to this folder.
    App::VirtualFileSystem vfs{TILECHAIN_SOURCE_DIR "/tests/platform/scene/fixtures"};
    // Declared after vfs and so destroyed before it, and before the loop and scene of the base
    // class. Tasks started here hold a reference to vfs, so this order matters.
    Async::TaskScope tasks;
};

// Covers what Parse alone can reject. An unknown component type is not among these cases: it
// parses and fails only when the template is instantiated.
TEST_F(Templates, ParseErrorsNameTheProblem) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"active": true})", "\"name\" must be a non-empty text"},
        {R"({"name": "A", "colour": 1})", "unknown key 'colour'"},
        {R"({"name": "A", "layer": "Nope"})", "A: unknown layer 'Nope'"},
        {R"({"name": "A", "transform": {}, "rect": {}})", "not both"},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"fields": {}}]}]})",
         "A/B: a component needs a \"type\""},
        {R"({"name": "A", "components": [{"type": "X", "fields": []}]})", "\"fields\" must be an object"},
    };
    for (const Case& c : cases) {
        Core::Result<std::shared_ptr<const Scene::Template>> r = Scene::Template::Parse(c.json, "bad.prefab");
        EXPECT_FALSE(r.ok()) << c.json;
        EXPECT_THAT(r.status().message(), ::testing::HasSubstr(c.error)) << c.json;
        // The name given to Parse leads the message, so a failure in a real prefab can be traced
        // to its file.
        EXPECT_THAT(r.status().message(), ::testing::StartsWith("bad.prefab: ")) << c.json;
    }
}

// The target path "Content/Item" names an object that is a grandchild of the component's owner and
// lies under an inactive parent. Neither fact may keep the reference from being resolved.
TEST_F(Templates, InstantiateKeepsLocalPlacementAndAppliesFields) {
    auto t = MustParse(R"({
        "name": "Panel", "layer": "UI", "rect": {"anchoredPosition": [0, 50], "sizeDelta": [300, 200]},
        "components": [{"type": "Follower", "fields": {"target": "Content/Item", "speed": 2.5}}],
        "children": [
            {"name": "Content", "active": false, "transform": {"position": [1, 2, 3], "scale": [2, 2, 2]},
             "children": [{"name": "Item"}]}
        ]})");
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetLocalPosition({100, 0, 0});
    GameObject* panel = Scene::Instantiate(t, &parent.transform());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform().parent(), &parent.transform());
    // The layer is given by name in the template and kept as a number on the object; "UI" is 5.
    EXPECT_EQ(panel->layer(), 5);
    ASSERT_NE(panel->rectTransform(), nullptr);
    EXPECT_EQ(panel->rectTransform()->rect().size(), (Core::Vector2{300, 200}));
    // The template's placement is taken as local to the new parent: the parent's x of 100 plus the
    // anchored position (0, 50) gives (100, 50, 0). If the world position were kept instead, x
    // would be 0.
    EXPECT_EQ(panel->transform().position(), (Core::Vector3{100, 50, 0}));
    Scene::Transform* content = panel->transform().Find("Content");
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->gameObject().activeSelf());
    EXPECT_EQ(content->localScale(), (Core::Vector3{2, 2, 2}));
    auto* follower = panel->GetComponent<Follower>();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->target, panel->transform().Find("Content/Item"));
    EXPECT_FLOAT_EQ(follower->speed, 2.5f);
    EXPECT_EQ(follower->TypeName(), "Follower");
}

// Every case here parses, then breaks at a different step of instantiation: finding the type,
// reading fields, resolving a path, checking a variable or loading a sprite. In the first case the
// root already has a child when the error occurs, so the cleanup has to cover the whole partial
// tree.
TEST_F(Templates, FailedInstantiationLeavesNothingBehind) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "NoSuchThing"}]}]})",
         "object 'A/B': unknown component type 'NoSuchThing'"},
        {R"({"name": "A", "components": [{"type": "Follower", "fields": {"target": "Missing"}}]})",
         "object 'A': Follower: no object at path 'Missing'"},
        {R"({"name": "A", "components": [{"type": "Follower", "fields": {"sped": 1}}]})",
         "unknown key 'sped'"},
        {R"({"name": "A", "components": [{"type": "Camera", "fields": {"orthographicSize": "big"}}]})",
         "Camera: field 'orthographicSize': expected numbers"},
        {R"({"name": "A", "variables": [{"name": "v", "path": "", "component": "Camera"}]})",
         "VariableArray: variable 'v': object '' has no Camera"},
        {R"({"name": "A", "variables": [{"name": "v", "kind": 11}]})", "kind 11 is not supported"},
        {R"({"name": "A", "components": [{"type": "TileView", "fields": {"speed": 1}}]})",
         "TileView: takes no fields, but the template gives 'speed'"},
        {R"({"name": "A", "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"atlas": "x", "name": "1"}}}]})",
         "no file system"},
    };
    for (const Case& c : cases) {
        Core::LogCapture log;
        auto t = MustParse(c.json);
        // Counts are compared with the state just before the call, and no frame is run in between,
        // so the cleanup must be finished by the time Instantiate returns.
        const size_t objects = scene.objectCount();
        const size_t components = scene.componentCount();
        EXPECT_EQ(Scene::Instantiate(t), nullptr) << c.json;
        // The log must carry both the cause and, as checked below, the template's name. The extra
        // output shows the first captured line when the text does not match.
        EXPECT_TRUE(log.Contains(Core::LogLevel::Error, c.error))
            << c.json << "\n"
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "Instantiate test.prefab: ")) << c.json;
        EXPECT_EQ(scene.objectCount(), objects) << c.json;
        EXPECT_EQ(scene.componentCount(), components) << c.json;
        EXPECT_EQ(GameObject::Find("A"), nullptr) << c.json;
    }
}

// A mismatch between a variable and its field is an error, while an absent or empty variable is
// not. An empty path means the object that owns the variables, so in the "another class" case
// '_outline' holds the TileView on 'Tile' itself and the bind to a SpriteRenderer fails.
TEST_F(Templates, BindingByNamedVariables) {
    struct Case {
        const char* name;
        const char* variables;
        const char* error;  // nullptr: binds
    };
    // In the duplicate-name case the later "_bkg" and the "_BKG" entry both hold a TileView. Had
    // either been used for the field, the bind would have failed, so a clean Awake proves that
    // both were passed over.
    const Case cases[] = {
        {"all bound",
         R"([{"name": "_bkg", "path": "", "component": "SpriteRenderer"},
             {"name": "_outline", "path": "Outline", "component": "SpriteRenderer"},
             {"name": "title", "path": "Title"},
             {"name": "anchor", "path": "Title", "component": "Transform"}])",
         nullptr},
        {"missing variables leave fields alone", R"([{"name": "unrelated", "path": "Title"}])", nullptr},
        {"first of two names wins, case matters",
         R"([{"name": "_bkg", "path": "", "component": "SpriteRenderer"},
             {"name": "_bkg", "path": "", "component": "TileView"},
             {"name": "_BKG", "path": "", "component": "TileView"}])",
         nullptr},
        {"declared but empty", R"([{"name": "title", "kind": "SceneObject"}])", nullptr},
        {"component of another class", R"([{"name": "_outline", "path": "", "component": "TileView"}])",
         "variable '_outline' holds a TileView on 'Tile', but the field needs a SpriteRenderer"},
        {"object where a component is wanted", R"([{"name": "_bkg", "path": "Title"}])",
         "variable '_bkg' holds the object 'Title', but the field needs a SpriteRenderer"},
        {"data kind named like a field", R"([{"name": "title", "kind": "Integer", "data": "AQAAAA=="}])",
         "variable 'title' holds data of kind Integer, but the field needs a GameObject"},
        {"component where an object is wanted",
         R"([{"name": "title", "path": "Title", "component": "Transform"}])",
         "variable 'title' holds a Transform on 'Title', but the field needs a GameObject"},
    };
    for (const Case& c : cases) {
        // The object tree is the same for every case and only the variables are spliced in, so a
        // different outcome can come only from the binding.
        const std::string json = std::string(R"({"name": "Tile",
            "components": [{"type": "SpriteRenderer"}, {"type": "TileView"}],
            "variables": )") + c.variables +
                                 R"(,
            "children": [{"name": "Title"}, {"name": "Outline", "components": [{"type": "SpriteRenderer"}]}]})";
        auto t = MustParse(json);
        Core::LogCapture log;
        GameObject* tile = Scene::Instantiate(t);
        // This holds for the failing cases too: an exception in Awake is logged at Exception level
        // and does not undo the instantiation or reach the caller.
        ASSERT_NE(tile, nullptr) << c.name;
        auto* view = tile->GetComponent<TileView>();
        if (c.error == nullptr) {
            EXPECT_TRUE(view->awoke) << c.name;
            // Missing and empty variables must pass silently, without even a warning, since views
            // may leave optional fields unbound.
            EXPECT_FALSE(log.Any(Core::LogLevel::Warning)) << c.name;
        } else {
            EXPECT_FALSE(view->awoke) << c.name;
            EXPECT_TRUE(log.Contains(Core::LogLevel::Exception, c.error))
                << c.name << "\n"
                << (log.Lines().empty() ? "(no log)" : log.Lines()[0].text);
        }
        // The frame after Destroy lets the removal complete before the next case builds another
        // object named "Tile".
        GameObject::Destroy(tile);
        loop.RunFrame();
    }
    // The full case once more, checking what was bound.
    auto t = MustParse(R"({"name": "Tile", "components": [{"type": "SpriteRenderer"}, {"type": "TileView"}],
        "variables": [{"name": "_bkg", "path": "", "component": "SpriteRenderer"}, {"name": "title", "path": "Title"},
                      {"name": "anchor", "path": "/Title", "component": "Transform"}],
        "children": [{"name": "Title"}]})");
    GameObject* tile = Scene::Instantiate(t);
    auto* view = tile->GetComponent<TileView>();
    EXPECT_EQ(view->_bkg, tile->GetComponent<Scene::SpriteRenderer>());
    // No variable has this name, so the field keeps its initial null.
    EXPECT_EQ(view->_outline, nullptr);
    EXPECT_EQ(view->title, &tile->transform().Find("Title")->gameObject());
    // The variable's path was "/Title". The leading slash makes no difference: it is still
    // resolved from the object itself and finds the same child.
    EXPECT_EQ(view->anchor, tile->transform().Find("Title"));
}

// If Awake ran as soon as TileView was added to the root, "A/B/Outline" would not exist yet and
// the outline could not be bound.
TEST_F(Templates, AwakeRunsAfterTheWholeInstanceIsBuilt) {
    // TileView sits on the root, its variables name a child built after it.
    auto t = MustParse(R"({"name": "Tile", "components": [{"type": "TileView"}],
        "variables": [{"name": "_outline", "path": "A/B/Outline", "component": "SpriteRenderer"}],
        "children": [{"name": "A", "children": [{"name": "B", "children": [
            {"name": "Outline", "components": [{"type": "SpriteRenderer"}]}]}]}]})");
    GameObject* tile = Scene::Instantiate(t);
    ASSERT_NE(tile, nullptr);
    auto* view = tile->GetComponent<TileView>();
    EXPECT_TRUE(view->awoke);
    EXPECT_EQ(view->_outline,
              tile->transform().Find("A/B/Outline")->gameObject().GetComponent<Scene::SpriteRenderer>());
}

// A screen holds a row template among its own objects and copies it once per row.
TEST_F(Templates, CopyOfAnObjectRebuildsItFromItsTemplate) {
    // Row lies under an inactive parent, as a row kept only for copying would. Its own active flag
    // is still true, and that is what the copy takes over.
    auto t = MustParse(R"({"name": "Screen", "children": [{"name": "Hidden", "active": false, "children": [
        {"name": "Row", "components": [{"type": "TileView"}, {"type": "Follower", "fields": {"target": "Title", "speed": 3}}],
         "variables": [{"name": "title", "path": "Title"}],
         "children": [{"name": "Title", "components": [{"type": "SpriteRenderer"}]}]}]}]})");
    GameObject* screen = Scene::Instantiate(t);
    ASSERT_NE(screen, nullptr);
    GameObject& row = screen->transform().Find("Hidden/Row")->gameObject();
    row.transform().Find("Title")->gameObject().SetActive(false);  // a change made after instantiation

    // The copy is made from the template data Row came from, not from Row's current state, so the
    // Title switched off above is on again in the copy. The new parent is the active screen, which
    // lets the copy awake at once.
    GameObject* copy = Scene::Instantiate(row, &screen->transform());
    ASSERT_NE(copy, nullptr);
    // The name is taken over unchanged, with no suffix to mark a copy.
    EXPECT_EQ(copy->name(), "Row");
    EXPECT_EQ(&copy->transform().parent()->gameObject(), screen);
    EXPECT_TRUE(copy->activeInHierarchy()) << "the template's own active flag is kept";
    Scene::Transform* title = copy->transform().Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->gameObject().activeSelf()) << "later changes of the original are not copied";
    auto* view = copy->GetComponent<TileView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->awoke);
    // Both references were given as the path "Title". They have to be resolved again from the
    // copy's root; pointers taken over from the original would lead to the original's Title.
    EXPECT_EQ(view->title, &title->gameObject()) << "variables bind inside the copy";
    auto* follower = copy->GetComponent<Follower>();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->target, title) << "object fields point inside the copy";
    EXPECT_EQ(follower->speed, 3);

    // A copy of a copy is made the same way.
    EXPECT_NE(Scene::Instantiate(*copy, &screen->transform()), nullptr);

    // An object built with GameObject::Create has no template to rebuild it from, so copying it
    // gives null and a logged error instead of a partial copy.
    Core::LogCapture log;
    GameObject& plain = GameObject::Create("Plain");
    EXPECT_EQ(Scene::Instantiate(plain), nullptr);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "'Plain' was not made from a template"));
}

TEST_F(Templates, LoadsThroughTheFileSystemWithSpritesAndCache) {
    Core::Result<std::shared_ptr<const Scene::Template>> r =
        Scene::Assets::LoadTemplate(vfs, "Assets/Asset/Prefabs/Game/Node.prefab");
    ASSERT_TRUE(r.ok()) << r.status().message();
    EXPECT_EQ((*r)->objectCount(), 2);
    Core::Result<std::shared_ptr<const Scene::Template>> again =
        Scene::Assets::LoadTemplate(vfs, "Assets/Asset/Prefabs/Game/Node.prefab");
    // Comparing the shared pointers tests for the same object, not for equal content: the second
    // load must come from the cache.
    EXPECT_EQ(again.value_or(nullptr), *r) << "one parsed template per path";

    GameObject& pool = GameObject::Create("[Node]");
    GameObject* a = Scene::Instantiate(*r, &pool.transform());
    GameObject* b = Scene::Instantiate(*r, &pool.transform());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    auto* bkg = a->GetComponent<Scene::SpriteRenderer>();
    ASSERT_NE(bkg->sprite(), nullptr);
    EXPECT_EQ(bkg->sprite()->fullName(), "GameNode/1");
    // The two instances share one sprite object, which would not hold if each instantiation parsed
    // the atlas again.
    EXPECT_EQ(bkg->sprite(), b->GetComponent<Scene::SpriteRenderer>()->sprite()) << "atlas loaded once";
    EXPECT_EQ(bkg->size(), (Core::Vector2{1.8f, 1.8f}));
    EXPECT_EQ(a->GetComponent<Scene::SortingGroup>()->sortingOrder(), 5);
    // The pool object stands at the origin, so the world position equals the local one stored in
    // the prefab.
    EXPECT_EQ(a->transform().position(), (Core::Vector3{0, 0, 10}));
    auto* vars = a->GetComponent<Scene::VariableArray>();
    ASSERT_NE(vars, nullptr);
    EXPECT_EQ(vars->Get("_outline"),
              a->transform().Find("Outline")->gameObject().GetComponent<Scene::SpriteRenderer>());
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
}

// A missing file fails at the load, with the path in the message. A prefab that names an absent
// sprite loads normally and fails only on Instantiate, so callers have to check both results.
TEST_F(Templates, LoadFailuresAreValues) {
    Core::LogCapture log;
    Core::Result<std::shared_ptr<const Scene::Template>> missing =
        Scene::Assets::LoadTemplate(vfs, "Assets/Asset/Prefabs/Game/Nope.prefab");
    EXPECT_FALSE(missing.ok());
    EXPECT_THAT(missing.status().message(), ::testing::HasSubstr("Nope.prefab"));

    Core::Result<std::shared_ptr<const Scene::Template>> broken =
        Scene::Assets::LoadTemplate(vfs, "Assets/Asset/Prefabs/Game/Broken.prefab");
    ASSERT_TRUE(broken.ok()) << "the file parses; the sprite is looked up when instantiating";
    EXPECT_EQ(Scene::Instantiate(*broken), nullptr);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "sprite 'missing' is not in the atlas"));
}

// The path is taken by value because the coroutine can outlive the expression that starts it, and
// a reference to the temporary string would dangle. The vfs and both output pointers must stay
// alive until the task ends. On an AssetError only the error text is written and the template
// output is left as it was; other exceptions pass through.
Async::Task<> LoadAsync(App::VirtualFileSystem& vfs, std::string path,
                        std::shared_ptr<const Scene::Template>* out, std::string* error) {
    try {
        *out = co_await Scene::Assets::LoadTemplateAsync(vfs, std::move(path));
    } catch (const Scene::AssetError& e) {
        *error = e.what();
    }
}

TEST_F(Templates, AsyncLoadCompletesOrThrowsAssetError) {
    std::shared_ptr<const Scene::Template> loaded;
    std::string error;
    tasks.Start(LoadAsync(vfs, "Assets/Asset/Prefabs/Game/Node.prefab", &loaded, &error));
    // The task is driven by the loop, and two frames must be enough for it to finish.
    loop.RunFrames(2);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(loaded->root().name, "Node");

    std::shared_ptr<const Scene::Template> none;
    // The error string is shared with the first load, which leaves it empty on success, so the
    // text checked below comes from this one.
    tasks.Start(LoadAsync(vfs, "Assets/Asset/Prefabs/Game/Nope.prefab", &none, &error));
    loop.RunFrames(2);
    EXPECT_EQ(none, nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("Nope.prefab"));
}
