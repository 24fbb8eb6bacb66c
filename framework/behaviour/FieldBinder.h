#pragma once
// FieldBinder: how a class hands its bindable fields to the named-variable binder. Each class lists its
// fields once, in declaration order, in its BindFields override (calling its base's first):
//
//   void BindFields(Casual::FieldBinder& b) override {
//       CUIBehaviour::BindFields(b);
//       b.Field("m_BtnClose", m_BtnClose);                       // public
//       b.Field("_title", _title, Casual::FieldAccess::Protected);
//   }
//
// Only fields of a component class (not the component base itself) or of the scene-object type bind;
// private fields never do, protected ones only where the binder allows them. A variable of that name
// that the field cannot hold throws std::invalid_argument: the walk stops there.
#include <stdexcept>
#include <type_traits>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/VariableArray.h"

namespace Casual {

enum class FieldAccess {
    Public,
    Protected,
    Private,  // listed for completeness; never bound
};

class FieldBinder {
public:
    FieldBinder(const Scene::VariableArray& variables, bool bindProtected)
        : variables_(variables), bindProtected_(bindProtected) {}

    template <class T>
    void Field(std::string_view name, T*& field, FieldAccess access = FieldAccess::Public) {
        constexpr bool bindable =
            std::is_same_v<T, Scene::GameObject> ||
            (std::is_base_of_v<Scene::Component, T> && !std::is_same_v<T, Scene::Component>);
        if constexpr (bindable) {
            if (access == FieldAccess::Private || (access == FieldAccess::Protected && !bindProtected_)) {
                return;
            }
            if (auto error = variables_.Bind(name, field)) {
                throw std::invalid_argument(error->message);
            }
        }
    }

private:
    const Scene::VariableArray& variables_;
    bool bindProtected_;
};

}  // namespace Casual
