/*
 * Reads JSON assets and walks them through DataNode, a light cursor that carries its file and path
 * so that a failed read can name the exact place. Resources::Load parses a file once and gives its
 * root; operator[] and At step down, and the typed readers check the JSON kind before converting.
 * Nodes point into the cached document, so they must not outlive it.
 */
#include "engine/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace slime {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Escapes a key as JSON Pointer does, so a slash inside a key cannot pass for a step in the path:
// "a/b~c" becomes "a~1b~0c".
std::string EscapeKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}
}  // namespace

void DataNode::Fail(std::string_view expected) const {
    throw DataError(file_ + ": " + (path_.empty() ? "/" : path_) + ": " + std::string(expected));
}

// False for a node that is no object, where operator[] would throw.
bool DataNode::Has(std::string_view key) const {
    return value_->is_object() && value_->find(key) != value_->end();
}

DataNode DataNode::operator[](std::string_view key) const {
    if (!value_->is_object()) Fail("expected an object");
    auto it = value_->find(key);
    std::string childPath = path_ + "/" + EscapeKey(key);
    // The temporary node exists only to report the child's path instead of the parent's; Fail
    // throws, so the end iterator is never dereferenced.
    if (it == value_->end()) DataNode(value_, file_, childPath).Fail("missing");
    return DataNode(&*it, file_, childPath);
}

DataNode DataNode::At(size_t index) const {
    if (!value_->is_array()) Fail("expected an array");
    std::string childPath = path_ + "/" + std::to_string(index);
    if (index >= value_->size()) DataNode(value_, file_, childPath).Fail("missing");
    return DataNode(&(*value_)[index], file_, childPath);
}

size_t DataNode::Size() const {
    if (!value_->is_array()) Fail("expected an array");
    return value_->size();
}

std::vector<std::string> DataNode::Keys() const {
    if (!value_->is_object()) Fail("expected an object");
    std::vector<std::string> keys;
    for (auto it = value_->begin(); it != value_->end(); ++it) keys.push_back(it.key());
    return keys;
}

float DataNode::Float() const {
    // Integers pass too: 7 reads as 7.0.
    if (!value_->is_number()) Fail("expected a number");
    return value_->get<float>();
}

int DataNode::Int() const {
    // A number written 3.0 is a float to the parser and is refused here.
    if (!value_->is_number_integer()) Fail("expected an integer");
    auto v = value_->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) Fail("expected a 32-bit integer");
    return static_cast<int>(v);
}

bool DataNode::Bool() const {
    if (!value_->is_boolean()) Fail("expected true or false");
    return value_->get<bool>();
}

std::string DataNode::String() const {
    if (!value_->is_string()) Fail("expected a string");
    return value_->get<std::string>();
}

Vec3 DataNode::Vector() const {
    if (!value_->is_array() || value_->size() < 2 || value_->size() > 3) Fail("expected [x, y] or [x, y, z]");
    // Two elements leave z at 0: [3, 4] gives (3, 4, 0).
    Vec3 v{At(0).Float(), At(1).Float(), 0};
    if (value_->size() == 3) v.z = At(2).Float();
    return v;
}

Color DataNode::Colour() const {
    if (value_->is_string()) {
        std::string s = value_->get<std::string>();
        // Every character after '#' is checked here, so stoi below meets only hex digits.
        // "#ff8000" gives 1, 128/255 (about 0.502), 0 and alpha 1.
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.f; };
        return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
    }
    if (!value_->is_array() || value_->size() != 4) Fail("expected a colour");
    return {At(0).Float(), At(1).Float(), At(2).Float(), At(3).Float()};
}

// The fallback covers an absent key only; a key present with the wrong kind of value, null
// included, still throws.
float DataNode::Float(std::string_view key, float fallback) const { return Has(key) ? (*this)[key].Float() : fallback; }
int DataNode::Int(std::string_view key, int fallback) const { return Has(key) ? (*this)[key].Int() : fallback; }
bool DataNode::Bool(std::string_view key, bool fallback) const { return Has(key) ? (*this)[key].Bool() : fallback; }
std::string DataNode::String(std::string_view key, std::string fallback) const {
    return Has(key) ? (*this)[key].String() : fallback;
}
Vec3 DataNode::Vector(std::string_view key, Vec3 fallback) const {
    return Has(key) ? (*this)[key].Vector() : fallback;
}

Color DataNode::Colour(std::string_view key, Color fallback) const {
    return Has(key) ? (*this)[key].Colour() : fallback;
}

Resources::Resources(std::string assetsDir) : dir_(std::move(assetsDir)) {}
Resources::~Resources() = default;

DataNode Resources::Load(std::string_view name) {
    std::string file = "assets/" + std::string(name) + ".json";
    auto it = cache_.find(name);
    if (it == cache_.end()) {
        std::ifstream in(fs::path(dir_) / (std::string(name) + ".json"), std::ios::binary);
        if (!in) throw DataError(file + ": cannot be read");
        std::stringstream text;
        text << in.rdbuf();
        std::unique_ptr<json> parsed;
        try {
            parsed = std::make_unique<json>(json::parse(text.str()));
        } catch (const json::parse_error& e) {
            throw DataError(file + ": not valid JSON at byte " + std::to_string(e.byte));
        }
        // Stored only once parsed, so a failed load leaves no entry and the next call reads the
        // file again.
        it = cache_.emplace(std::string(name), std::move(parsed)).first;
    }
    return DataNode(it->second.get(), file, "");
}

std::string Resources::PathOf(std::string_view file) const { return (fs::path(dir_) / file).string(); }

std::string FindAssetsDirectory(std::string_view programPath) {
    // A non-empty variable wins and is returned without checking that the directory exists.
    if (const char* env = std::getenv("SLIMEMINE_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(fs::path(programPath), ec).parent_path();
    // Tries the program's own directory and up to five above it: /game/build/app looks in
    // /game/build, /game, then /. The root is its own parent, which ends the climb early.
    for (int up = 0; up < 6 && !dir.empty(); ++up) {
        if (fs::is_directory(dir / "assets", ec) && fs::exists(dir / "assets" / "scene.json", ec))
            return (dir / "assets").string();
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    // Nothing found: a path relative to the working directory.
    return "assets";
}

}  // namespace slime
