/*
 * Turns JSON text into an immutable tree of nodes, and such a tree, or one node of it, into live
 * objects. Parsing checks the structure and keeps the fields of transforms and components as JSON,
 * which the live components read later. Instantiation first builds the whole object tree, then
 * deserializes it, and only then attaches it to the scene and refreshes it. Failures travel as
 * exceptions inside and leave as an error Result or as a logged nullptr. The objects made remember
 * their template and node, which is what lets a single object be copied later.
 */
#include "platform/scene/Template.h"

#include "platform/core/Log.h"
#include "platform/io/Json.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/SceneManagerImpl.h"
#include "platform/scene/Transform.h"
#include "platform/scene/VariableArray.h"

namespace Scene {

// ---------------------------------------------------------------------------------------------------
// Parsing

namespace {

// Fills node from j and recurses into the children. path is the parent's path, empty for the root,
// and count is shared by the whole recursion, so it ends as the number of nodes.
void ParseNode(const nlohmann::json& j, Template::Node& node, const std::string& path, int& count) {
    if (!j.is_object()) {
        throw TemplateError(path + ": an object node must be a JSON object");
    }
    Fields::RequireOnly(
        j, {"name", "active", "layer", "tag", "transform", "rect", "components", "variables", "children"},
        path.empty() ? "root" : path);
    // The name is checked before the other values because the path in later messages is built from
    // it. Until then an error can only give the parent's path, or "root".
    auto nameIt = j.find("name");
    if (nameIt == j.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
        throw TemplateError((path.empty() ? std::string("root") : path) +
                            ": \"name\" must be a non-empty text");
    }
    node.name = nameIt->get<std::string>();
    // For example, path "Panel" and name "Title" give "Panel/Title"; the root's path is just its
    // name.
    const std::string here = path.empty() ? node.name : path + "/" + node.name;
    ++count;
    // Covers this node's own settings but not its children. A child's error already carries its
    // full path, so catching it here too would give "Panel: Panel/Title: ..." with one more prefix
    // per level.
    try {
        node.active = Fields::ReadBool(j, "active", true);
        node.tag = Fields::ReadString(j, "tag", "Untagged");
        const std::string layer = Fields::ReadString(j, "layer", "Default");
        node.layer = LayerMask::NameToLayer(layer);
        if (node.layer < 0) {
            throw TemplateError("unknown layer '" + layer + "'");
        }
        if (j.contains("transform") && j.contains("rect")) {
            throw TemplateError("give either \"transform\" or \"rect\", not both");
        }
        node.rect = j.contains("rect");
        // A node with neither key gets an empty object, so the pointer is never null and
        // instantiation can dereference it unchecked.
        auto transform = std::make_shared<const nlohmann::json>(
            node.rect ? j["rect"] : (j.contains("transform") ? j["transform"] : nlohmann::json::object()));
        if (!transform->is_object()) {
            throw TemplateError(std::string(node.rect ? "\"rect\"" : "\"transform\"") + " must be an object");
        }
        node.transform = std::move(transform);
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) {
                throw TemplateError("\"components\" must be an array");
            }
            for (const nlohmann::json& c : *it) {
                Fields::RequireOnly(c, {"type", "enabled", "fields"}, "component");
                Template::ComponentNode cn;
                cn.type = Fields::ReadString(c, "type", "");
                if (cn.type.empty()) {
                    throw TemplateError("a component needs a \"type\"");
                }
                cn.enabled = Fields::ReadBool(c, "enabled", true);
                cn.fields = std::make_shared<const nlohmann::json>(c.contains("fields") ? c["fields"]
                                                                                        : nlohmann::json::object());
                if (!cn.fields->is_object()) {
                    throw TemplateError("component " + cn.type + ": \"fields\" must be an object");
                }
                node.components.push_back(std::move(cn));
            }
        }
        if (auto it = j.find("variables"); it != j.end()) {
            if (!it->is_array()) {
                throw TemplateError("\"variables\" must be an array");
            }
            // An empty list leaves variables null, and the object then gets no VariableArray.
            // Otherwise the array is wrapped in an object again, since a component's Deserialize
            // takes an object of named fields.
            if (!it->empty()) {
                node.variables = std::make_shared<const nlohmann::json>(nlohmann::json{{"variables", *it}});
            }
        }
    } catch (const TemplateError& e) {
        throw TemplateError(here + ": " + e.what());
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            throw TemplateError(here + ": \"children\" must be an array");
        }
        for (const nlohmann::json& c : *it) {
            // The child is created in place and filled through a reference. That reference is used
            // only during this call, so it does not matter that adding the next sibling may move
            // the earlier ones.
            node.children.emplace_back();
            ParseNode(c, node.children.back(), here, count);
        }
    }
}

}  // namespace

Core::Result<std::shared_ptr<const Template>> Template::Parse(std::string_view jsonText, std::string source,
                                                              App::VirtualFileSystem* fileSystem) {
    Core::Result<Io::Json::Value> parsed = Io::Json::Parse(jsonText);
    if (!parsed.ok()) {
        return Core::InvalidArgumentError(source + ": not valid JSON: " + parsed.status().message());
    }
    auto t = std::make_shared<Template>();
    t->source_ = std::move(source);
    t->fileSystem_ = fileSystem;
    // A throw while parsing drops the half-filled template, and the caller sees only the status.
    // The message uses source_ because source has been moved from by now.
    try {
        ParseNode(*parsed, t->root_, "", t->objectCount_);
    } catch (const std::exception& e) {
        return Core::InvalidArgumentError(t->source_ + ": " + e.what());
    }
    return std::shared_ptr<const Template>(std::move(t));
}

// ---------------------------------------------------------------------------------------------------
// Instantiation

class TemplateInstantiator {
public:
    // owner_ comes from the template's own weak pointer, so it is null when no shared_ptr holds
    // the template. The objects are still made then, but without an origin to copy them from.
    TemplateInstantiator(const Template& t, SceneManager::Impl& impl)
        : template_(t), impl_(impl), owner_(t.weak_from_this().lock()) {}

    GameObject* Run(Transform* parent) { return Run(template_.root(), parent); }

    // Makes one instance of rootNode's subtree. built_ and rootObject_ belong to that one run, so
    // a new instantiator is needed for each instance.
    GameObject* Run(const Template::Node& rootNode, Transform* parent) {
        std::unique_ptr<GameObject> root;
        try {
            root = Build(rootNode, nullptr, "");
            // Must be set before the loop, since Deserialize dereferences it for the context. The
            // loop starts only when the whole tree exists, so that fields can refer to objects
            // that come later in the hierarchy.
            rootObject_ = root.get();
            for (Built& b : built_) {
                Deserialize(b);
            }
        } catch (const std::exception& e) {
            Core::Log::Error("Instantiate " + template_.source() + ": " + e.what());
            return nullptr;  // root (never attached, never awoken) goes with its subtree
        }
        // Taken before root is moved into its owner's list. The move hands over the pointer and
        // the object stays where it is, so this reference and those in built_ remain valid.
        GameObject& o = *root;
        if (parent != nullptr) {
            o.parent_ = &parent->gameObject();
            o.parent_->children_.push_back(std::move(root));
        } else {
            impl_.roots.push_back(std::move(root));
        }
        // The marks are cleared on the whole instance before RefreshTree, so that no object in it
        // still counts as being built when the refresh reaches its neighbours.
        for (Built& b : built_) {
            b.object->building_ = false;
            for (auto& c : b.object->components_) {
                c->building_ = false;
            }
        }
        impl_.RefreshTree(o);
        return &o;
    }

private:
    struct Built {
        GameObject* object;
        const Template::Node* node;
        std::string path;
    };

    // Creates the object for node with its components, then its children, and returns it to be
    // owned by the caller. Nothing is deserialized here. On a throw the unique_ptrs free what this
    // branch has built so far.
    std::unique_ptr<GameObject> Build(const Template::Node& node, GameObject* parent,
                                      const std::string& parentPath) {
        std::unique_ptr<GameObject> o(
            new GameObject(node.name, node.rect ? TransformKind::Rect : TransformKind::Plain));
        o->building_ = true;
        o->activeSelf_ = node.active;
        o->layer_ = node.layer;
        o->tag_ = node.tag;
        o->parent_ = parent;
        // originNode_ is a plain pointer into the template's node tree, so it is stored only
        // together with the shared pointer that keeps that tree alive.
        if (owner_ != nullptr) {
            o->originTemplate_ = owner_;
            o->originNode_ = &node;
        }
        const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
        // Recorded before the children are built, so built_ is in hierarchy order: A with children
        // B and D, and C under B, gives A, B, C, D. Run deserializes in this order.
        built_.push_back({o.get(), &node, path});
        for (const Template::ComponentNode& cn : node.components) {
            std::unique_ptr<Component> c = ComponentRegistry::Create(cn.type);
            if (c == nullptr) {
                throw TemplateError("object '" + path + "': unknown component type '" + cn.type + "'");
            }
            Add(*o, std::move(c), cn.enabled);
        }
        // The VariableArray goes after the listed components; Deserialize counts on finding it at
        // that place.
        if (node.variables != nullptr) {
            Add(*o, std::make_unique<VariableArray>(), true);
        }
        for (const Template::Node& child : node.children) {
            o->children_.push_back(Build(child, o.get(), path));
        }
        return o;
    }

    void Add(GameObject& o, std::unique_ptr<Component> c, bool enabled) {
        c->gameObject_ = &o;
        c->building_ = true;
        c->enabled_ = enabled;
        if (c->typeName_ == nullptr) {
            c->typeName_ = &ComponentRegistry::NameOf(typeid(*c));
        }
        // Taken before the move, as c is null afterwards while the component itself stays where it
        // is.
        Component& ref = *c;
        o.components_.push_back(std::move(c));
        ++impl_.componentCount;
        if (dynamic_cast<Transform*>(&ref) == nullptr) {
            impl_.AddLive(ref);
        }
    }

    // Gives the object's components their fields, pairing them with the node's entries by
    // position. This holds only while Build adds one component per entry, in the same order.
    void Deserialize(const Built& b) {
        GameObject& o = *b.object;
        InstanceContext context(*rootObject_, o, &template_);
        // Follows the component being read, so the handler can name the one that failed along with
        // the object's path.
        Component* current = o.transform_;
        try {
            o.transform_->Deserialize(*b.node->transform, context);
            // Index 0 is the object's transform, handled above, so the node's components start at
            // 1. With two of them they are at 1 and 2, and index ends at 3, where the
            // VariableArray is if the node has variables.
            size_t index = 1;
            for (const Template::ComponentNode& cn : b.node->components) {
                current = o.components_[index++].get();
                current->Deserialize(*cn.fields, context);
            }
            if (b.node->variables != nullptr) {
                current = o.components_[index].get();
                current->Deserialize(*b.node->variables, context);
            }
        } catch (const std::exception& e) {
            throw TemplateError("object '" + b.path + "': " + current->TypeName() + ": " + e.what());
        }
    }

    const Template& template_;
    SceneManager::Impl& impl_;
    // Kept by every object made, so that it can be copied (null for a template not held by a shared_ptr).
    std::shared_ptr<const Template> owner_;
    GameObject* rootObject_ = nullptr;
    std::vector<Built> built_;
};

GameObject* Instantiate(const Template& source, Transform* parent) {
    SceneManager* sm = SceneManager::Current();
    if (sm == nullptr) {
        Core::Log::Error("Instantiate " + source.source() + ": no scene manager");
        return nullptr;
    }
    TemplateInstantiator instantiator(source, sm->impl());
    return instantiator.Run(parent);
}

GameObject* Instantiate(const std::shared_ptr<const Template>& source, Transform* parent) {
    if (source == nullptr) {
        Core::Log::Error("Instantiate: no template");
        return nullptr;
    }
    return Instantiate(*source, parent);
}

// Builds again from the node original was made from, not from its present state. The node may lie
// deep in the template; it becomes the root of the copy, so paths in error messages start at its
// name.
GameObject* Instantiate(const GameObject& original, Transform* parent) {
    if (original.originTemplate() == nullptr || original.originNode() == nullptr) {
        Core::Log::Error("Instantiate: '" + original.name() + "' was not made from a template");
        return nullptr;
    }
    SceneManager* sm = SceneManager::Current();
    if (sm == nullptr) {
        Core::Log::Error("Instantiate " + original.originTemplate()->source() + ": no scene manager");
        return nullptr;
    }
    TemplateInstantiator instantiator(*original.originTemplate(), sm->impl());
    return instantiator.Run(*original.originNode(), parent);
}

}  // namespace Scene
