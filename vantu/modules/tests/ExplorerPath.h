#pragma once

// The node of an explorer's tree at the end of a path of captions below its top node
// ("Users/Anna/Print"); null when a caption of the path is not there.
#include "vantu/modules/MModuleExplorer.h"

#include <QString>

namespace vantu::modules::testing {

inline TViewNode* nodeAtPath(const TModuleExplorer& Explorer, const QString& Path) {
    TViewNode* node = Explorer.Top();
    for (const QString& caption : Path.split(u'/')) {
        TViewNode* next = nullptr;
        if (node != nullptr)
            for (const auto& child : node->Children)
                if (child->Caption == caption)
                    next = child.get();
        node = next;
    }
    return node;
}

} // namespace vantu::modules::testing
