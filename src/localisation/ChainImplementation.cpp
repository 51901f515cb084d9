/*
 * Keeps a duplicate-free list of objects and refreshes them in order, tolerating changes made
 * during the walk.
 */
#include "localisation/ChainImplementation.h"

#include <algorithm>

namespace portiqa {

void ChainImplementation::triggerChain() {
    // Walking a copy keeps the iteration valid when a refresh changes the list; the lookup below
    // skips removed objects.
    const std::vector<iRefresh*> snapshot = refreshables;
    for (iRefresh* refreshable : snapshot) {
        if (std::ranges::find(refreshables, refreshable) != refreshables.end()) {
            refreshable->refresh();
        }
    }
}

void ChainImplementation::registerToChain(iRefresh& refreshable) {
    if (std::ranges::find(refreshables, &refreshable) == refreshables.end()) {
        refreshables.push_back(&refreshable);
    }
}

void ChainImplementation::unregisterFromChain(iRefresh& refreshable) {
    std::erase(refreshables, &refreshable);
}

} // namespace portiqa
