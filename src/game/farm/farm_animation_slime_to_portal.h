#pragma once
// The slimes waiting at a farm's portal jump one after another.
//
// One run: each slime in list order puffs up to 1.3 times its size while it
// rises half a unit over _timeJump, then sinks back and shrinks over another
// _timeJump; the next slime starts _timeJump / n later. After the last one a
// pause of 2 x _timeJump, then the next run: a run lasts 3 x _timeJump, and
// every jump of it has landed before the next run begins. The routine runs
// from the farm's start until the scene ends; while the farm is far off the
// view, runs are left out.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace slime {

class SpriteRenderer;

class FarmAnimationSlimeToPortal : public Component {
public:
    // Set when the farm's template is built; on the farm's own tree.
    std::vector<Ref<SpriteRenderer>> _spriteRenderers;
    float _timeJump = 1.5f;

    template <class V>
    void EditorFields(V& v) {
        v("_timeJump", _timeJump);
    }

    void UpdateSpriteSlime(const std::string& sprite);

protected:
    void OnStart() override;

private:
    Routine JumpSlime();
};

}  // namespace slime
