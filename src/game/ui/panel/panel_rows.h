#pragma once
// A column of rows made from one row template, under the object that carries
// this component: row i (from 0) is named "Row i+1" and placed `_spacing`
// canvas units below row i-1, top first. Clear() takes every row away at once:
// the rows are hidden and renamed right away (so a rebuild in the same frame
// finds only the new ones by path) and destroyed at the end of the frame.
//
//   rows._upgradeContainer = Template{"Row", [](GameObject& row) { ...build the row... }};
//   GameObject& row = rows.Add();

#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/handle.h"

namespace slime {

class PanelRows : public Component {
public:
    Template _rowTemplate;
    float _spacing = 100;

    GameObject& Add();
    void Clear();
    size_t Count() const { return rows_.size(); }
    // Null once the row is gone.
    GameObject* Row(size_t index) const { return index < rows_.size() ? rows_[index].Get() : nullptr; }

protected:
    void OnDestroy() override { rows_.clear(); }

private:
    std::vector<Ref<GameObject>> rows_;
};

}  // namespace slime
