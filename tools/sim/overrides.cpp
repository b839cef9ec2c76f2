/*
 * Turns a designer's FILE.KEY=VALUE text into a key path and a JSON value, and patches that value
 * into a JSON tree. Patching a folder of assets copies it first and edits the copy, so the source
 * data stays as it was. Each data file is parsed once, takes its overrides in the order given, and
 * is written back only after all of them have fitted.
 */
#include "sim/overrides.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace slime::sim {

namespace fs = std::filesystem;

std::optional<Override> ParseOverride(const std::string& text, std::string& error) {
    size_t eq = text.find('=');
    size_t dot = text.find('.');
    // Only the first dot and the first equals sign count, so the value may hold more of either. In
    // farm=0.5 the only dot comes after the equals sign, which is refused because no key is left.
    if (eq == std::string::npos || dot == std::string::npos || dot == 0 || dot > eq || eq == dot + 1) {
        error = "--set " + text + ": expected FILE.KEY=VALUE, for example farm.worker._timeMoveToPoint=0.5";
        return std::nullopt;
    }
    Override o;
    o.text = text;
    o.file = text.substr(0, dot);
    std::string key = text.substr(dot + 1, eq - dot - 1);
    for (size_t start = 0;;) {
        size_t next = key.find('.', start);
        // At the last part next is npos, and the oversized count makes substr stop at the end of
        // the key.
        std::string part = key.substr(start, next - start);
        if (part.empty()) {
            error = "--set " + text + ": the key has an empty part";
            return std::nullopt;
        }
        o.key.push_back(part);
        if (next == std::string::npos) break;
        start = next + 1;
    }
    std::string value = text.substr(eq + 1);
    o.value = nlohmann::ordered_json::parse(value, nullptr, false);
    // Parsing runs without exceptions, so a bare word such as fast comes back discarded and is
    // kept as a string.
    if (o.value.is_discarded()) o.value = value;
    return o;
}

namespace {

bool SameKind(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
    // Integers and floats count as one kind, so a field holding 1 can take 0.5.
    if (a.is_number() && b.is_number()) return !(a.is_number_float() && !b.is_number());
    return a.type() == b.type();
}

std::string KindName(const nlohmann::ordered_json& j) {
    if (j.is_number()) return "a number";
    if (j.is_boolean()) return "true or false";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    if (j.is_object()) return "an object";
    return "null";
}

}  // namespace

bool ApplyOverride(const Override& o, nlohmann::ordered_json& json, const std::string& fileName, std::string& error) {
    nlohmann::ordered_json* at = &json;
    std::string path;
    for (const std::string& part : o.key) {
        path += "/" + part;
        nlohmann::ordered_json* next = nullptr;
        // The contains test must come before the indexing, because operator[] on an object would
        // create the missing key.
        if (at->is_object() && at->contains(part)) {
            next = &(*at)[part];
        } else if (at->is_array() && !part.empty() && part.find_first_not_of("0123456789") == std::string::npos &&
                   part.size() < 9 && std::stoul(part) < at->size()) {
            next = &(*at)[std::stoul(part)];
        }
        if (!next) {
            error = "--set " + o.text + ": " + fileName + " has no key " + path;
            return false;
        }
        at = next;
    }
    // Amounts in the save tree are decimal strings; a number given for one is meant as one.
    nlohmann::ordered_json value = o.value;
    if (at->is_string() && value.is_number_integer()) value = value.dump();
    // Checked before the assignment, so a refused override leaves the tree unchanged.
    if (!SameKind(*at, value)) {
        error = "--set " + o.text + ": " + fileName + " " + path + " holds " + KindName(*at) + ", not " + KindName(value);
        return false;
    }
    *at = value;
    return true;
}

bool WritePatchedAssets(const std::string& assetsDir, const std::vector<Override>& overrides, const std::string& into,
                        std::string& error) {
    std::error_code ec;
    fs::copy(assetsDir, into, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot copy the assets folder: " + ec.message();
        return false;
    }
    std::map<std::string, nlohmann::ordered_json> files;
    for (const Override& o : overrides) {
        // Overrides of the save record have no data file here.
        if (o.file == "save") continue;
        std::string name = o.file + ".json";
        // A second override for the same file works on the tree already patched by the first, so
        // both survive.
        if (!files.count(o.file)) {
            std::ifstream in(fs::path(into) / name);
            if (!in) {
                error = "--set " + o.text + ": there is no data file " + name;
                return false;
            }
            auto parsed = nlohmann::ordered_json::parse(in, nullptr, false);
            if (parsed.is_discarded()) {
                error = "--set " + o.text + ": " + name + " is not JSON";
                return false;
            }
            files[o.file] = std::move(parsed);
        }
        if (!ApplyOverride(o, files[o.file], name, error)) return false;
    }
    // Reached only when every override has fitted; an earlier failure leaves the copied files
    // unpatched.
    for (auto& [file, json] : files) {
        std::ofstream out(fs::path(into) / (file + ".json"), std::ios::trunc);
        out << json.dump(2) << "\n";
        if (!out) {
            error = "cannot write the patched " + file + ".json";
            return false;
        }
    }
    return true;
}

}  // namespace slime::sim
