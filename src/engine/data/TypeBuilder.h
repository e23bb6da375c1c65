// Registers a component type and its fields for scene data:
//
//   TypeBuilder<Camera>(registry, "Camera")
//       .Field("fieldOfView", &Camera::fieldOfView)
//       .Field("backgroundColor", &Camera::backgroundColor)
//       .Ref("target", &Camera::target);
//
// Field types: bool, integers, float, double, std::string, enums (as numbers, or as member names
// through EnumNames), glm::vec2/3/4 (arrays), glm::quat (Euler degrees array), and std::vector
// of any of these. Ref fields: pointers to GameObject, Transform or any Component type, and
// std::vector of such pointers; a component reference may leave out its "component" name when the
// pointer's type says which one it means. TemplateRef fields take a template name ("Templates/Coin").
// Include this header only from .cpp files: it pulls in JSON.
#pragma once

#include "engine/data/ComponentRegistry.h"
#include "engine/data/TemplateRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

namespace data_detail {

// Turns member pointers into readers that fill those members from JSON, and stores each with its
// name in a component type's entry. The constructor adds the entry to the registry, and the
// chained calls append to it. Plain fields go through ReadValue, which picks its branch from the
// C++ type at compile time; references go through ReadRef, which asks a ReferenceResolver for the
// object or component. No JSON is read while registering: the stored lambdas run later, on the
// component handed to them. A reader reports failure by returning false with a message in error.
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Needs exactly n elements, so [1, 2] for a vec3 is refused, not padded with zeros. n must also
// match the size of V, since out is indexed up to n - 1.
template <typename V>
bool ReadVec(const nlohmann::json& j, V& out, int n, std::string& error) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        error = "expected an array of " + std::to_string(n) + " numbers";
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[static_cast<std::size_t>(i)].is_number()) {
            error = "expected numbers";
            return false;
        }
        out[i] = j[static_cast<std::size_t>(i)].get<float>();
    }
    return true;
}

// The branch order matters: bool counts as integral in C++, so it must be tested before the
// integers, or true and false would be refused as not being whole numbers. In the short failing
// returns the comma operator sets the message and then yields false, before out is touched.
template <typename T>
bool ReadValue(const nlohmann::json& j, T& out, std::string& error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return (error = "expected true or false", false);
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        if (!j.is_number_integer()) return (error = "expected an enumeration number", false);
        out = static_cast<T>(j.get<long long>());
    } else if constexpr (std::is_integral_v<T>) {
        // A number written with a fraction, such as 3.0, is held as a float by the JSON library
        // and refused here; the floating-point branch takes both 3 and 3.5.
        if (!j.is_number_integer()) return (error = "expected a whole number", false);
        out = j.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return (error = "expected a number", false);
        out = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return (error = "expected a text", false);
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        // null is a valid way to say "no template": it succeeds and leaves a reference whose
        // Empty() is true.
        if (j.is_null()) return (out = TemplateRef{}, true);
        if (!j.is_string()) return (error = "expected a template name", false);
        out = TemplateRef{j.get<std::string>()};
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return ReadVec(j, out, 2, error);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return ReadVec(j, out, 3, error);
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        return ReadVec(j, out, 4, error);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        glm::vec3 euler;
        if (!ReadVec(j, euler, 3, error)) return false;
        const glm::vec3 r = glm::radians(euler);
        // The product turns a vector about Z first, then X, then Y; swapping factors would change
        // what stored angles mean. [0, 90, 0] gives r.y = pi/2 and two identity factors, a quarter
        // turn about Y.
        out = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
              glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return (error = "expected an array", false);
        // Collected aside and moved in at the end, so one bad item leaves the field's old list
        // whole. Items go through ReadValue again, which also makes vectors of vectors work.
        T values;
        for (const auto& item : j) {
            typename T::value_type v{};
            if (!ReadValue(item, v, error)) return false;
            values.push_back(std::move(v));
        }
        out = std::move(values);
    } else {
        // The condition depends on T, so it fails only when a field of an unsupported type is
        // really used, not whenever the header is included.
        static_assert(sizeof(T) == 0, "field type not supported by scene data");
    }
    return true;
}

// A JSON null clears the pointer and succeeds; a reference that resolves to nothing is an error.
// An empty typeName means that the registration named no component type.
template <typename P>
bool ReadRef(const nlohmann::json& j, P*& out, ReferenceResolver& resolver, std::string& error,
             std::string_view typeName) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if constexpr (std::is_same_v<P, GameObject>) {
        out = resolver.ResolveObject(j);
    } else if constexpr (std::is_same_v<P, Transform>) {
        GameObject* o = resolver.ResolveObject(j);
        out = o ? &o->transform() : nullptr;
    } else {
        static_assert(std::is_base_of_v<Component, P>, "references must point at objects or components");
        // A name from the registration or from the JSON itself sends the look-up through the
        // resolver by name; with neither, only the object is resolved and P decides.
        const bool named = !typeName.empty() || (j.is_object() && j.contains("component"));
        if (!named) {
            // The pointer's own type picks the component.
            GameObject* o = resolver.ResolveObject(j);
            if (!o) return (error = "the reference names nothing: " + j.dump(), false);
            out = o->template GetComponent<P>();
            if (!out) return (error = "the referenced object has no component of the wanted type: " + j.dump(), false);
            return true;
        }
        Component* c = resolver.ResolveComponent(j, typeName);
        // The cast yields null both for a missing component and for one of another type. Testing c
        // as well tells them apart, and a null c falls through to the shared "names nothing" error
        // below.
        out = dynamic_cast<P*>(c);
        if (c && !out) return (error = "the referenced component has the wrong type", false);
    }
    if (!out) return (error = "the reference names nothing: " + j.dump(), false);
    return true;
}

} // namespace data_detail

// T must derive from Component for the casts in the readers, and needs a default constructor for
// the factory.
template <typename T>
class TypeBuilder {
public:
    // The entry starts with no bases and no fields. The builder keeps the address of what Add
    // returned, so that entry must stay in place until the chain ends.
    TypeBuilder(ComponentRegistry& registry, std::string name)
        : _type(&registry.Add(ComponentType{name, [] { return std::make_unique<T>(); }, {}, {}})) {}

    // Inherit the fields registered for a base type (register the base first).
    TypeBuilder& Base(std::string baseName) {
        _type->bases.push_back(std::move(baseName));
        return *this;
    }

    template <typename M>
    TypeBuilder& Field(std::string name, M T::*member) {
        // The flag is false for plain values and true for references. The cast to T is unchecked,
        // so the reader may only be run on a component that really is a T.
        _type->fields.push_back(FieldInfo{
            std::move(name), false,
            [member](Component& c, const nlohmann::json& j, ReferenceResolver&, std::string& error) {
                return data_detail::ReadValue(j, static_cast<T&>(c).*member, error);
            }});
        return *this;
    }

    // A field read by a custom function (enumerations by name, nested records, ...).
    TypeBuilder& Custom(std::string name, std::function<bool(T&, const nlohmann::json&, std::string&)> read) {
        // The custom function gets no resolver, so it cannot follow references, and it has to fill
        // in error itself when it returns false.
        _type->fields.push_back(FieldInfo{
            std::move(name), false,
            [read](Component& c, const nlohmann::json& j, ReferenceResolver&, std::string& error) {
                return read(static_cast<T&>(c), j, error);
            }});
        return *this;
    }

    template <typename P>
    TypeBuilder& Ref(std::string name, P* T::*member, std::string wantedType = {}) {
        // The member pointer and wantedType are captured by value because the lambda outlives this
        // call.
        _type->fields.push_back(FieldInfo{
            std::move(name), true,
            [member, wantedType](Component& c, const nlohmann::json& j, ReferenceResolver& r, std::string& error) {
                return data_detail::ReadRef(j, static_cast<T&>(c).*member, r, error, wantedType);
            }});
        return *this;
    }

    template <typename P>
    TypeBuilder& Refs(std::string name, std::vector<P*> T::*member, std::string wantedType = {}) {
        _type->fields.push_back(FieldInfo{
            std::move(name), true,
            [member, wantedType](Component& c, const nlohmann::json& j, ReferenceResolver& r, std::string& error) {
                if (!j.is_array()) return (error = "expected an array of references", false);
                // Null entries are kept, so positions match the JSON: three references with null
                // in the middle give three pointers, the second nullptr. As the member is set only
                // after the loop, a bad entry leaves it unchanged.
                std::vector<P*> out;
                for (const auto& item : j) {
                    P* p = nullptr;
                    if (!data_detail::ReadRef(item, p, r, error, wantedType)) return false;
                    out.push_back(p);
                }
                static_cast<T&>(c).*member = std::move(out);
                return true;
            }});
        return *this;
    }

private:
    ComponentType* _type;
};

} // namespace engine
