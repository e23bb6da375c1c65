// JSON access for the catalogue loaders (nlohmann-json, order-preserving objects).
#include "profile/CatalogueJson.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace lanebound {

using Json = nlohmann::ordered_json;

namespace {

std::shared_ptr<const Json> ParseText(std::string_view text) {
    // With exceptions turned off, the parser returns a discarded value for bad text. It becomes an
    // Error here, so loaders need to catch only one exception type for malformed data.
    auto root = std::make_shared<Json>(Json::parse(text.begin(), text.end(), nullptr, false));
    if (root->is_discarded()) throw CatalogueJson::Error("not valid JSON");
    return root;
}

std::string Quoted(const char* name) { return std::string("\"") + name + "\""; }

// An array member whose every element passes `accepts`; a missing member leaves `out` alone.
template <typename T, typename Accepts>
void ReadNumbers(const Json* value, const char* name, std::vector<T>& out, Accepts accepts, const char* kind) {
    // T is the stored type, and `accepts` checks the JSON type before get<T>() converts, so whole
    // numbers are accepted into a float list but 1.5 is refused in an int list.
    if (!value) return;
    if (!value->is_array()) throw CatalogueJson::Error(Quoted(name) + " must be an array");
    // Elements are gathered in a local list so that a bad one throws before `out` is touched. An
    // array that is present but empty does replace the defaults with an empty list.
    std::vector<T> numbers;
    for (const Json& element : *value) {
        if (!accepts(element)) throw CatalogueJson::Error(Quoted(name) + " must hold " + kind);
        numbers.push_back(element.get<T>());
    }
    out = std::move(numbers);
}

} // namespace

CatalogueJson::Object CatalogueJson::Object::Parse(std::string_view text) {
    std::shared_ptr<const Json> root = ParseText(text);
    if (!root->is_object()) throw Error("a record must be a JSON object");
    // Taken before `root` is moved from. Moving the shared_ptr does not move the document, so the
    // pointer stays good for as long as the new Object holds the root.
    const Json* node = root.get();
    return Object(std::move(root), node);
}

// Null means absent only. A member written as JSON null is found and returned, so Has is true for
// it and the Read overloads throw instead of keeping the default.
const Json* CatalogueJson::Object::Member(const char* name) const {
    auto it = _node->find(name);
    return it == _node->end() ? nullptr : &*it;
}

bool CatalogueJson::Object::Has(const char* name) const { return Member(name) != nullptr; }

void CatalogueJson::Object::Read(const char* name, int& out) const {
    const Json* value = Member(name);
    if (!value) return;
    // A number written with a decimal point, even 3.0, is stored as floating point and refused
    // here.
    if (!value->is_number_integer()) throw Error(Quoted(name) + " must be a whole number");
    // Fetched wide so that 3000000000 fails the range check instead of being narrowed to some
    // other int.
    const auto number = value->get<long long>();
    if (number < INT32_MIN || number > INT32_MAX) throw Error(Quoted(name) + " is out of range");
    out = static_cast<int>(number);
}

void CatalogueJson::Object::Read(const char* name, float& out) const {
    const Json* value = Member(name);
    if (!value) return;
    if (!value->is_number()) throw Error(Quoted(name) + " must be a number");
    out = value->get<float>();
}

void CatalogueJson::Object::Read(const char* name, std::string& out) const {
    const Json* value = Member(name);
    if (!value) return;
    if (!value->is_string()) throw Error(Quoted(name) + " must be a text");
    out = value->get<std::string>();
}

void CatalogueJson::Object::Read(const char* name, std::vector<int>& out) const {
    ReadNumbers(Member(name), name, out, [](const Json& element) { return element.is_number_integer(); }, "whole numbers");
}

void CatalogueJson::Object::Read(const char* name, std::vector<float>& out) const {
    ReadNumbers(Member(name), name, out, [](const Json& element) { return element.is_number(); }, "numbers");
}

std::vector<CatalogueJson::Object> CatalogueJson::Object::Objects(const char* name) const {
    std::vector<Object> objects;
    const Json* value = Member(name);
    if (!value) return objects;
    if (!value->is_array()) throw Error(Quoted(name) + " must be an array");
    for (const Json& element : *value) {
        if (!element.is_object()) throw Error(Quoted(name) + " must hold objects");
        // Each element shares ownership of the whole document and points into it, so it may
        // outlive the Object it came from. This relies on the tree never being modified after
        // parsing.
        objects.push_back(Object(_root, &element));
    }
    return objects;
}

CatalogueJson::Object CatalogueJson::Object::Child(const char* name) const {
    const Json* value = Member(name);
    // Unlike Objects, a missing member is an error here, so a caller with an optional child must
    // ask Has first, as ReadColor does for theme colours.
    if (!value || !value->is_object()) throw Error(Quoted(name) + " must be an object");
    return Object(_root, value);
}

std::vector<std::pair<std::string, std::string>> CatalogueJson::EmbeddedMembers(std::string_view text) {
    std::shared_ptr<const Json> root = ParseText(text);
    if (!root->is_object() || root->empty()) throw Error("the file must be a JSON object with at least one member");
    std::vector<std::pair<std::string, std::string>> members;
    // The ordered JSON type keeps members in the order of the text; the default nlohmann object
    // type would sort them by name.
    for (auto it = root->begin(); it != root->end(); ++it) {
        if (!it.value().is_string()) throw Error("member \"" + it.key() + "\" must be a JSON text");
        members.emplace_back(it.key(), it.value().get<std::string>());
    }
    return members;
}

std::vector<std::string> CatalogueJson::StringArray(std::string_view text) {
    std::shared_ptr<const Json> root = ParseText(text);
    if (!root->is_array()) throw Error("must be a JSON array");
    std::vector<std::string> strings;
    for (const Json& element : *root) {
        if (!element.is_string()) throw Error("the array must hold texts");
        strings.push_back(element.get<std::string>());
    }
    return strings;
}

// Malformed text gives false rather than an Error, so a caller cannot tell it from valid JSON of
// another kind. Nothing of the parse is kept; StringArray parses the text again.
bool CatalogueJson::IsArray(std::string_view text) {
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    return !root.is_discarded() && root.is_array();
}

} // namespace lanebound
