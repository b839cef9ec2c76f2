/*
 * Fills a component's fields from one data node, the overload chosen by each field's type. Numbers
 * are looked up and checked against a rule here; the other types pass the field's current value to
 * the node as the fallback.
 */
#include "engine/editor_fields.h"

#include "engine/resources.h"

namespace slime {

void EditorFieldReader::Check(std::string_view key, double value, FieldRule rule) const {
    // A default FieldRule has a null `holds`, so a field listed without a rule accepts any number.
    if (rule.holds && !rule.holds(value)) node_[key].Fail(rule.expected);
}

void EditorFieldReader::operator()(std::string_view key, float& value, FieldRule rule) const {
    // Returning here also skips the check: a declared default is not tested against the rule.
    if (!node_.Has(key)) return;
    value = node_[key].Float();
    Check(key, value, rule);
}

void EditorFieldReader::operator()(std::string_view key, int& value, FieldRule rule) const {
    if (!node_.Has(key)) return;
    value = node_[key].Int();
    Check(key, value, rule);
}

void EditorFieldReader::operator()(std::string_view key, bool& value) const { value = node_.Bool(key, value); }

void EditorFieldReader::operator()(std::string_view key, std::string& value) const {
    value = node_.String(key, value);
}

void EditorFieldReader::operator()(std::string_view key, Vec2& value) const {
    // The node's vectors have three parts, so z goes in as 0 and xy() drops it again.
    value = node_.Vector(key, {value.x, value.y, 0}).xy();
}

void EditorFieldReader::operator()(std::string_view key, Vec3& value) const { value = node_.Vector(key, value); }

void EditorFieldReader::operator()(std::string_view key, Color& value) const { value = node_.Colour(key, value); }

}  // namespace slime
