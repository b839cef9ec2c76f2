/*
 * Turns two assets into shared, constant configs: the looks for each grade and effect kind, and
 * the possible effect times for each kind. Both loaders check the values as they read them and
 * then check that the needed grades and kinds are covered, so a gap is reported at loading and not
 * during play. Looks are found by first match in file order, whereas an effect time is drawn at
 * random among the entries of its kind.
 */
#include "game/manager/manager_config.h"

#include "engine/resources.h"

namespace slime {

namespace {
TypeContainerManager ReadGrade(const DataNode& node) {
    // Holds no value until a name matches, so the return below relies on Fail not coming back.
    TypeContainerManager grade;
    if (!GradeFromName(node.String(), grade)) node.Fail("a grade: Junior, Senior, Executive or Super");
    return grade;
}
TypeContainerManagerEffect ReadKind(const DataNode& node) {
    TypeContainerManagerEffect kind;
    if (!EffectKindFromName(node.String(), kind)) node.Fail("an effect kind such as StorageSpeedLoading");
    return kind;
}
std::string ReadSprite(const DataNode& node) {
    std::string sprite = node.String();
    // An empty name is refused because GetSpriteIconToEffect answers with an empty string when
    // there is no entry.
    if (sprite.empty()) node.Fail("a sprite name");
    return sprite;
}
// Searches by whichever member the caller names; with two entries for one key the earlier wins.
// The result points into the list itself, so it is valid only while the config that owns the list
// lives and the list is unchanged.
template <class Entry, class Key>
const Entry* First(const std::vector<Entry>& list, Key Entry::*member, Key key) {
    for (const Entry& e : list)
        if (e.*member == key) return &e;
    return nullptr;
}
}  // namespace

std::shared_ptr<const ManagerConfig> ManagerConfig::Load(Resources& resources) {
    DataNode data = resources.Load("ManagerConfig");
    auto config = std::make_shared<ManagerConfig>();
    // Kept in a variable because the coverage check further down reports a missing grade against
    // this same list.
    DataNode visuals = data["_typeManagerToVisuals"];
    for (size_t i = 0; i < visuals.Size(); ++i) {
        DataNode e = visuals.At(i);
        config->_typeManagerToVisuals.push_back(
            {ReadGrade(e["_typeContainerManager"]), ReadSprite(e["_spritetManager"]), ReadSprite(e["_skeletonDataAsset"])});
    }
    DataNode uis = data["_typeManagerToVisualUis"];
    for (size_t i = 0; i < uis.Size(); ++i) {
        DataNode e = uis.At(i);
        config->_typeManagerToVisualUis.push_back(
            {ReadGrade(e["_typeContainerManager"]), ReadSprite(e["_spriteManagerBG"]), ReadSprite(e["_spriteManagerIcon"])});
    }
    DataNode colours = data["_getColorTypeManagerToVisuals"];
    for (size_t i = 0; i < colours.Size(); ++i) {
        DataNode e = colours.At(i);
        config->_getColorTypeManagerToVisuals.push_back({ReadGrade(e["_typeContainerManager"]), e["_colorType"].Colour()});
    }
    DataNode icons = data["_getIconToEffects"];
    for (size_t i = 0; i < icons.Size(); ++i) {
        DataNode e = icons.At(i);
        config->_getIconToEffects.push_back({ReadKind(e["_typeContainerManagerEffect"]), ReadSprite(e["_spriteIcon"])});
    }
    // Hiring hands out the first three grades and every kind: each needs its looks.
    for (int g = 0; g < 3; ++g) {
        auto grade = static_cast<TypeContainerManager>(g);
        if (!config->GetTypeManagerToVisual(grade)) visuals.Fail(std::string("an entry for ") + GradeName(grade));
        if (!config->GetTypeManagerToVisualUI(grade)) uis.Fail(std::string("an entry for ") + GradeName(grade));
        if (!config->GetColorTypeManagerToVisual(grade)) colours.Fail(std::string("an entry for ") + GradeName(grade));
    }
    for (int k = 0; k < kEffectKindCount; ++k) {
        // The cast relies on the kinds being numbered from 0 without gaps.
        auto kind = static_cast<TypeContainerManagerEffect>(k);
        if (config->GetSpriteIconToEffect(kind).empty()) icons.Fail(std::string("an entry for ") + EffectKindName(kind));
    }
    return config;
}

const TypeManagerToVisual* ManagerConfig::GetTypeManagerToVisual(TypeContainerManager grade) const {
    return First(_typeManagerToVisuals, &TypeManagerToVisual::_typeContainerManager, grade);
}
const TypeManagerToVisualUI* ManagerConfig::GetTypeManagerToVisualUI(TypeContainerManager grade) const {
    return First(_typeManagerToVisualUis, &TypeManagerToVisualUI::_typeContainerManager, grade);
}
const ColorTypeManagerToVisual* ManagerConfig::GetColorTypeManagerToVisual(TypeContainerManager grade) const {
    return First(_getColorTypeManagerToVisuals, &ColorTypeManagerToVisual::_typeContainerManager, grade);
}
const std::string& ManagerConfig::GetSpriteIconToEffect(TypeContainerManagerEffect kind) const {
    // Static because the function returns a reference: the fallback has to outlive the call.
    static const std::string none;
    const GetIconToEffect* e = First(_getIconToEffects, &GetIconToEffect::_typeContainerManagerEffect, kind);
    return e ? e->_spriteIcon : none;
}

std::shared_ptr<const RandomTimeToTypeManagerConfig> RandomTimeToTypeManagerConfig::Load(Resources& resources) {
    DataNode data = resources.Load("RandomTimeToTypeManagerConfig");
    auto config = std::make_shared<RandomTimeToTypeManagerConfig>();
    DataNode list = data["_randomTimeToTypeManagers"];
    for (size_t i = 0; i < list.Size(); ++i) {
        DataNode e = list.At(i);
        // In this asset the field _typeContainerManager holds an effect kind, not a grade as it
        // does in ManagerConfig.
        RandomTimeToTypeManager entry{ReadKind(e["_typeContainerManager"]), e["_seconTime"].Float()};
        // Whole seconds count; a period that ends before it starts is a broken asset.
        if (!(entry._seconTime >= 1) || entry._seconTime > 86400) e["_seconTime"].Fail("seconds from 1 to 86400");
        config->_randomTimeToTypeManagers.push_back(entry);
    }
    // Each kind needs an entry, or GetRandomTimeEffect would answer -1 for it.
    for (int k = 0; k < kEffectKindCount; ++k) {
        auto kind = static_cast<TypeContainerManagerEffect>(k);
        bool found = false;
        for (const auto& e : config->_randomTimeToTypeManagers) found |= e._typeContainerManager == kind;
        if (!found) list.Fail(std::string("at least one entry for ") + EffectKindName(kind));
    }
    return config;
}

// Gathers the entries of the kind and draws one by its place among them, so a time listed twice
// has two places: of 60, 60 and 120, two of the three places give 60. A kind without entries gives
// -1, which the caller must not take for a time.
int32_t RandomTimeToTypeManagerConfig::GetRandomTimeEffect(TypeContainerManagerEffect kind, Random& random) const {
    std::vector<const RandomTimeToTypeManager*> ofKind;
    for (const auto& e : _randomTimeToTypeManagers)
        if (e.GetTypeContainerManagerEffect() == kind) ofKind.push_back(&e);
    if (ofKind.empty()) return -1;
    // The upper bound is the count itself, which relies on Range leaving it out: three entries
    // give the places 0, 1 and 2.
    return ofKind[static_cast<size_t>(random.Range(0, static_cast<int>(ofKind.size())))]->GetSecond();
}

}  // namespace slime
