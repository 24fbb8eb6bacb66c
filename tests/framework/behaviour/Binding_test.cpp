/*
 * Sets named variables on a scene object and checks which of them reach the fields of a behaviour
 * attached to it. The variables have to be in place first: attaching a Fields object to a
 * CComponent, or adding a SceneFields component, runs the binding before control returns to the
 * test. BindFields supplies the name, target pointer and access of each field, and DoAwake follows
 * only if binding succeeded. The remaining tests cover the text form of variable data, the order
 * in which a pool hands objects back, and the links between a parent and a child behaviour.
 */
#include <gtest/gtest.h>

#include "framework/behaviour/CBehaviour.h"
#include "framework/behaviour/CComponent.h"
#include "framework/behaviour/CSceneBehaviour.h"
#include "framework/behaviour/DataConverter.h"
#include "framework/behaviour/Pool.h"
#include "framework/behaviour/Variables.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

// The pointers start as null, so a test can tell a bound field from one that was left alone. The
// order in BindFields matters too: m_Btn comes first and go_Target last, which lets the mismatch
// test see where binding stopped.
class Fields : public Casual::CBehaviour {
public:
    UI::Button* m_Btn = nullptr;
    UI::Image* m_Protected = nullptr;
    UI::Image* m_Private = nullptr;
    Scene::Component* m_Any = nullptr;
    Scene::GameObject* go_Target = nullptr;
    // Set in DoAwake alone, so it shows whether an attach got past binding.
    bool awoke = false;
    void BindFields(Casual::FieldBinder& b) override {
        b.Field("m_Btn", m_Btn);
        b.Field("m_Protected", m_Protected, Casual::FieldAccess::Protected);
        b.Field("m_Private", m_Private, Casual::FieldAccess::Private);
        b.Field("m_Any", m_Any);
        b.Field("go_Target", go_Target);
    }
    void DoAwake() override { awoke = true; }
};

// Here the behaviour is itself the component, with no CComponent between. m_Protected has the same
// access as in Fields, yet a different result is expected.
class SceneFields : public Casual::CSceneBehaviour {
public:
    UI::Image* m_Public = nullptr;
    UI::Image* m_Protected = nullptr;
    void BindFields(Casual::FieldBinder& b) override {
        b.Field("m_Public", m_Public);
        b.Field("m_Protected", m_Protected, Casual::FieldAccess::Protected);
    }
};

class Binding : public ::testing::Test {
protected:
    Binding() {
        object.AddComponent<UI::Image>();
        variables = object.AddComponent<Scene::VariableArray>();
        image = object.GetComponent<UI::Image>();
    }
    // Declaration order counts: scene is built from loop, and both objects are created once the
    // scene exists. The constructor body runs after all of these initialisers.
    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    Scene::GameObject& object = Scene::GameObject::Create("Host");
    Scene::GameObject& other = Scene::GameObject::Create("Other");
    Scene::VariableArray* variables = nullptr;
    UI::Image* image = nullptr;
};

}  // namespace

TEST_F(Binding, BindsByExactNameAndAccess) {
    // One image serves every component variable, so a field that stays null does so because of its
    // access or type and not because of the value.
    variables->Set("m_Protected", image, Casual::VariableType::Component);
    variables->Set("m_Private", image, Casual::VariableType::Component);
    variables->Set("m_Any", image, Casual::VariableType::Component);
    variables->Set("go_target", &other, Casual::VariableType::SceneObject);   // case differs
    variables->Set("go_Target", nullptr, Casual::VariableType::SceneObject);  // holds nothing
    variables->Set("go_Target", &other, Casual::VariableType::SceneObject);   // second of the name
    variables->Set("m_Public", image, Casual::VariableType::Component);
    auto* host = object.AddComponent<Casual::CComponent>();
    auto fields = std::make_shared<Fields>();
    host->AttachBehaviour(fields);
    EXPECT_TRUE(fields->awoke);
    EXPECT_EQ(fields->m_Protected, image);
    EXPECT_EQ(fields->m_Private, nullptr);
    EXPECT_EQ(fields->m_Any, nullptr);      // the component base type is not bound
    EXPECT_EQ(fields->go_Target, nullptr);  // the first of the name wins, and it holds nothing
    EXPECT_EQ(fields->m_Btn, nullptr);      // no variable: left as it was

    // This component reads the same VariableArray. The m_Protected variable that was bound on
    // Fields above is passed over for a scene behaviour.
    auto* sceneFields = object.AddComponent<SceneFields>();
    EXPECT_EQ(sceneFields->m_Public, image);
    EXPECT_EQ(sceneFields->m_Protected, nullptr);  // protected fields are skipped here
}

// Each case stores a variable for m_Btn that does not fit, followed by a good one for go_Target.
// Binding throws at m_Btn, so go_Target stays null and DoAwake is not reached.
TEST_F(Binding, MismatchStopsTheWakeUp) {
    struct Case {
        const char* what;
        std::function<void(Scene::VariableArray&)> add;
    };
    // A lambda cannot capture a member by its name, so the pointer is copied to a local first.
    UI::Image* img = image;
    const Case cases[] = {
        {"data kind",
         [](Scene::VariableArray& v) { v.SetData("m_Btn", Casual::VariableType::Integer, "BQAAAA=="); }},
        {"other component",
         [img](Scene::VariableArray& v) { v.Set("m_Btn", img, Casual::VariableType::Component); }},
    };
    for (const Case& c : cases) {
        // The first variable of a name wins, so an m_Btn left from the previous case would hide
        // the one added next.
        variables->Clear();
        c.add(*variables);
        variables->Set("go_Target", &other, Casual::VariableType::SceneObject);
        // A new host for each case keeps the component of the previous failed attach out of the
        // way. It needs its own VariableArray, hence the copy.
        Scene::GameObject& host = Scene::GameObject::Create("Host2");
        auto* copy = host.AddComponent<Scene::VariableArray>();
        for (const auto& v : variables->variables()) {
            // Object variables carry a pointer and data variables carry text, and each kind has
            // its own setter. The first case's Integer takes the SetData branch, while go_Target
            // takes Set.
            if (v.HoldsObject()) {
                copy->Set(v.name, v.objectValue.Get(), v.variableType);
            } else {
                copy->SetData(v.name, v.variableType, v.dataValue);
            }
        }
        auto fields = std::make_shared<Fields>();
        EXPECT_THROW(host.AddComponent<Casual::CComponent>()->AttachBehaviour(fields), std::invalid_argument)
            << c.what;
        EXPECT_FALSE(fields->awoke) << c.what;
        EXPECT_EQ(fields->go_Target, nullptr) << c.what;  // later fields stay unbound
    }
}

// Values go to text and back in the first half. In the second, text that is empty, too short or
// not base64 gives the type's default instead of an exception: white for a colour, 0 for an
// integer.
TEST(DataConverter, ReadsBackAndFallsBackToDefaults) {
    using Casual::DataConverter;
    EXPECT_TRUE(DataConverter::ToBoolean(DataConverter::GetString(true)));
    EXPECT_EQ(DataConverter::ToInt32(DataConverter::GetString(int32_t{-7})), -7);
    EXPECT_EQ(DataConverter::ToSingle(DataConverter::GetString(1.5f)), 1.5f);
    EXPECT_EQ(DataConverter::ToString(DataConverter::GetString(std::string_view("héllo"))), "héllo");
    EXPECT_EQ(DataConverter::ToVector3(DataConverter::GetString(Core::Vector3(1, 2, 3))),
              Core::Vector3(1, 2, 3));
    // A round trip would still pass if both directions changed together, so this pins the text
    // form itself.
    EXPECT_EQ(DataConverter::GetString(1.0f), "AACAPw==");

    EXPECT_EQ(DataConverter::ToColor(""), Core::Color::white());
    EXPECT_EQ(DataConverter::ToInt32("AQI="), 0);  // two bytes only
    EXPECT_EQ(DataConverter::ToInt32("not base64!"), 0);
    EXPECT_TRUE(DataConverter::ToBoolean("Ag=="));  // any non-zero byte
    EXPECT_EQ(DataConverter::ToRect(""), Core::Rect());

    Casual::Variable bad;
    // A type that GetValue does not accept raises an error, unlike unreadable data, which falls
    // back to a default.
    bad.variableType = static_cast<Casual::VariableType>(11);
    EXPECT_THROW(Casual::Variables::GetValue(bad), std::domain_error);
}

TEST(BehaviourTree, PoolIsFirstInFirstOutAndIdsAreConsecutive) {
    Casual::Pool<int> pool;
    auto a = pool.Fetch();
    auto b = pool.Fetch();
    // Recycle takes a and b by move, so their addresses are noted while they can still be read.
    int* pa = a.get();
    int* pb = b.get();
    pool.Recycle(std::move(a));
    pool.Recycle(std::move(b));
    EXPECT_EQ(pool.Fetch().get(), pa);
    EXPECT_EQ(pool.Fetch().get(), pb);

    const int64_t first = Casual::CBehaviour::GenerateID();
    EXPECT_EQ(Casual::CBehaviour::GenerateID(), first + 1);

    auto parent = Casual::CBehaviour::Create<Fields>();
    auto child = Casual::CBehaviour::Create<Fields>();
    // A null parent is refused. The valid call after it makes the link visible from both ends: the
    // parent finds the child by BehaviorId, and the child returns its parent.
    EXPECT_THROW(child->SetParent(nullptr), std::invalid_argument);
    child->SetParent(parent.get());
    EXPECT_EQ(parent->GetChild<Fields>(child->BehaviorId), child.get());
    EXPECT_EQ(child->GetParent<Fields>(), parent.get());
}
