#pragma once
// Editor values: the timings, distances, colours and names a designer tunes,
// kept in the data files under assets/. A component lists its editor fields
// once, each under its own name, which is also its key in the data file; the
// default is where the field is declared:
//
//   float _timeUnload = 2;
//   template <class V> void EditorFields(V& v) {
//       v("_timeUnload", _timeUnload, kSecondsOrZero);
//   }
//
// and the scene builder hands the component its data node:
//
//   ReadEditorFields(elevator, data["car"]);
//
// A key the node does not hold keeps the default. A malformed value, or one
// that breaks the rule given with the field, stops the start with one
// DataError naming the file and the key.
//
// A component that a template makes again and again (a transporter, a
// worker) has its node read once, when the scene is built, into an
// EditorValues<T>; each new copy then takes those values.
//
// Light to include (no JSON library): a component's header includes it for
// the rules, the builder's source adds engine/resources.h for DataNode.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math.h"

namespace slime {

class DataNode;

// What a number read from the data must be, and how the message says so.
struct FieldRule {
    bool (*holds)(double) = nullptr;
    const char* expected = nullptr;
};

inline constexpr FieldRule kAboveZero{[](double x) { return x > 0; }, "expected a number above 0"};
inline constexpr FieldRule kBelowZero{[](double x) { return x < 0; }, "expected a number below 0"};
inline constexpr FieldRule kAtLeastOne{[](double x) { return x >= 1; }, "expected a whole number of at least 1"};
inline constexpr FieldRule kSeconds{[](double x) { return x > 0; }, "expected a number of seconds above 0"};
inline constexpr FieldRule kSecondsOrZero{[](double x) { return x >= 0; }, "expected a number of seconds, 0 or more"};

// Reads each field from a data node: the visitor ReadEditorFields uses.
class EditorFieldReader {
public:
    explicit EditorFieldReader(const DataNode& node) : node_(node) {}

    void operator()(std::string_view key, float& value, FieldRule rule = {}) const;
    void operator()(std::string_view key, int& value, FieldRule rule = {}) const;
    void operator()(std::string_view key, bool& value) const;
    void operator()(std::string_view key, std::string& value) const;
    void operator()(std::string_view key, Vec2& value) const;
    void operator()(std::string_view key, Vec3& value) const;
    void operator()(std::string_view key, Color& value) const;

private:
    void Check(std::string_view key, double value, FieldRule rule) const;
    const DataNode& node_;
};

template <class C>
C& ReadEditorFields(C& component, const DataNode& node) {
    EditorFieldReader reader(node);
    component.EditorFields(reader);
    return component;
}

using EditorValue = std::variant<float, int, bool, std::string, Vec2, Vec3, Color>;

// A component's editor values read once, for every copy a template makes.
template <class C>
class EditorValues {
public:
    EditorValues() = default;
    // Reads and checks `node` now, so a broken value stops the start.
    explicit EditorValues(const DataNode& node) {
        C defaults;
        ReadEditorFields(defaults, node);
        Record record{values_};
        defaults.EditorFields(record);
    }
    void ApplyTo(C& component) const {
        if (values_.empty()) return;  // never read: the declared defaults stand
        Apply apply{values_};
        component.EditorFields(apply);
    }

private:
    struct Record {
        std::vector<EditorValue>& values;
        template <class T, class... Rule>
        void operator()(std::string_view, T& value, Rule...) { values.emplace_back(value); }
    };
    struct Apply {
        const std::vector<EditorValue>& values;
        size_t next = 0;
        template <class T, class... Rule>
        void operator()(std::string_view, T& value, Rule...) { value = std::get<T>(values[next++]); }
    };
    std::vector<EditorValue> values_;
};

}  // namespace slime
