/*
 * Instantiates rows and keeps their handles in order. The list's length gives the next name and
 * offset, so a row destroyed elsewhere keeps its slot until Clear().
 */
#include "game/ui/panel/panel_rows.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui.h"

namespace slime {

GameObject& PanelRows::Add() {
    size_t index = rows_.size();
    GameObject& row = engine().Instantiate(_rowTemplate, &gameObject(), gameObject().Position());
    row.SetName("Row " + std::to_string(index + 1));
    // With a spacing of 100 the third row, index 2, lands at y = -200.
    if (auto* rect = row.GetComponent<UIRect>()) rect->anchoredPosition.y = -_spacing * float(index);
    rows_.push_back(row.Handle());
    return row;
}

void PanelRows::Clear() {
    for (auto& ref : rows_) {
        if (GameObject* row = ref.Get()) {
            row->SetActive(false);
            row->SetName("");
            engine().Destroy(*row);
        }
    }
    rows_.clear();
}

}  // namespace slime
