// The JSON shape every catalogue file shares: an object (or array) whose values are JSON texts that
// in turn hold the records, and the record reader that fills fields by name and keeps the
// default for a missing one. Keeps the JSON library out of the catalogue headers.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lanebound {

class CatalogueJson {
public:
    // What is wrong, for the loader to log with the file and member names.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // One JSON object of a record. Read… leave the field as it is when the member is missing, and
    // throw Error when it is present with the wrong kind of value.
    class Object {
    public:
        // Throws Error when the text is not a JSON object.
        static Object Parse(std::string_view text);

        void Read(const char* name, int& out) const;
        void Read(const char* name, float& out) const;
        void Read(const char* name, std::string& out) const;
        void Read(const char* name, std::vector<int>& out) const;
        void Read(const char* name, std::vector<float>& out) const;
        // An enumeration stored as its number, which must lie in [0, last].
        template <typename E>
        void ReadEnum(const char* name, E& out, E last) const {
            int value = static_cast<int>(out);
            Read(name, value);
            if (value < 0 || value > static_cast<int>(last)) throw Error(std::string("\"") + name + "\" is out of range");
            out = static_cast<E>(value);
        }
        // The objects of an array member; empty when the member is missing.
        std::vector<Object> Objects(const char* name) const;
        bool Has(const char* name) const;
        // A member object (e.g. a colour); throws when missing or not an object.
        Object Child(const char* name) const;

    private:
        Object(std::shared_ptr<const nlohmann::ordered_json> root, const nlohmann::ordered_json* node)
            : _root(std::move(root)), _node(node) {}
        const nlohmann::ordered_json* Member(const char* name) const;

        std::shared_ptr<const nlohmann::ordered_json> _root;
        const nlohmann::ordered_json* _node;
    };

    // (member name, embedded text) of a JSON object whose member values are all strings, in file
    // order. Throws Error when the text is not such an object or it has no members.
    static std::vector<std::pair<std::string, std::string>> EmbeddedMembers(std::string_view text);
    // The elements of a JSON array of strings; throws Error when the text is anything else.
    static std::vector<std::string> StringArray(std::string_view text);
    // True when the text parses as a JSON array.
    static bool IsArray(std::string_view text);
};

} // namespace lanebound
